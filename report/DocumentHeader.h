#pragma once
// The fields a vacation document's header and signatures need that no schedule holds, as the
// user last entered them (QSettings): the organisation, its codes, the document's number and
// date, the union's opinion and the signatories. Every document of the program shares them.
#include <chrono>
#include <optional>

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

// The day a date field names, written as the date edits take it (01.12.2026, 1.12.2026 too);
// nullopt for an empty field or one that names no day of the calendar.
std::optional<std::chrono::year_month_day> DayOfField(const QString& text);

}  // namespace report
