#pragma once
// The fields a vacation document's header and signatures need that no schedule holds, as the
// user last entered them (QSettings): the organisation, its codes, the document's number and
// date, the union's opinion and the signatories. Every document of the program shares them.
#include <QString>

class QSettings;

namespace report {

struct DocumentHeader {
    QString organization;
    QString okpo;
    QString documentNumber;
    QString documentDate;  // dd.mm.yyyy, or empty for a blank to fill in by hand
    QString approvalDate;
    QString unionOpinionDate;
    QString unionOpinionNumber;
    QString headPosition;
    QString headName;
    QString hrPosition;
    QString hrName;
    bool operator==(const DocumentHeader&) const = default;

    static DocumentHeader Load(const QSettings& settings);
    void Save(QSettings& settings) const;
};

}  // namespace report
