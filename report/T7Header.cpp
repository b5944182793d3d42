/*
 * Moves the form's header fields between a T7Header value and QSettings. Load and Save go through
 * the same key constants, so a value saved by one is found by the other. A new field therefore
 * needs a key here and a line in both functions, or it is lost between sessions.
 */
#include "report/T7Header.h"

#include <QSettings>

namespace report {

namespace {

// Settings keys, under one group so that other settings never collide with them.
constexpr char kOrganization[] = "t7/organization";
constexpr char kOkpo[] = "t7/okpo";
constexpr char kDepartment[] = "t7/department";
constexpr char kDocumentNumber[] = "t7/documentNumber";
constexpr char kDocumentDate[] = "t7/documentDate";
constexpr char kYear[] = "t7/year";
constexpr char kHeadPosition[] = "t7/headPosition";
constexpr char kHeadName[] = "t7/headName";
constexpr char kApprovalDate[] = "t7/approvalDate";
constexpr char kUnionOpinionDate[] = "t7/unionOpinionDate";
constexpr char kUnionOpinionNumber[] = "t7/unionOpinionNumber";
constexpr char kHrPosition[] = "t7/hrPosition";
constexpr char kHrName[] = "t7/hrName";

}  // namespace

// Cannot fail: a key that was never saved gives an empty string, and the year falls back to 0, its
// "not chosen" value. toInt also gives 0 for text that is no number. The year's range is not
// checked here.
T7Header T7Header::Load(const QSettings& settings) {
    T7Header header;
    header.organization = settings.value(kOrganization).toString();
    header.okpo = settings.value(kOkpo).toString();
    header.department = settings.value(kDepartment).toString();
    header.documentNumber = settings.value(kDocumentNumber).toString();
    header.documentDate = settings.value(kDocumentDate).toString();
    header.year = settings.value(kYear, 0).toInt();
    header.headPosition = settings.value(kHeadPosition).toString();
    header.headName = settings.value(kHeadName).toString();
    header.approvalDate = settings.value(kApprovalDate).toString();
    header.unionOpinionDate = settings.value(kUnionOpinionDate).toString();
    header.unionOpinionNumber = settings.value(kUnionOpinionNumber).toString();
    header.hrPosition = settings.value(kHrPosition).toString();
    header.hrName = settings.value(kHrName).toString();
    return header;
}

// Writes every field, the empty ones too, so that a field the user has cleared replaces its old
// value instead of coming back at the next Load.
void T7Header::Save(QSettings& settings) const {
    settings.setValue(kOrganization, organization);
    settings.setValue(kOkpo, okpo);
    settings.setValue(kDepartment, department);
    settings.setValue(kDocumentNumber, documentNumber);
    settings.setValue(kDocumentDate, documentDate);
    settings.setValue(kYear, year);
    settings.setValue(kHeadPosition, headPosition);
    settings.setValue(kHeadName, headName);
    settings.setValue(kApprovalDate, approvalDate);
    settings.setValue(kUnionOpinionDate, unionOpinionDate);
    settings.setValue(kUnionOpinionNumber, unionOpinionNumber);
    settings.setValue(kHrPosition, hrPosition);
    settings.setValue(kHrName, hrName);
}

}  // namespace report
