#pragma once
// The staff list the personnel office keeps: who holds which position under which personnel
// number, in which structural unit, since when and with what annual vacation. Read from a CSV
// file (UTF-8 or Windows-1251; ";", "," or a tab, as the header line shows) or the first sheet of
// an XLSX workbook, each with a header row naming its columns; the order of the columns is free
// and other columns are ignored. A list of one unit may leave «Подразделение» out.
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include <QString>

#include "report/Problem.h"
#include "report/TableRows.h"

namespace report {

// One line of the list. Its texts are kept in one string: a list of a quarter of a million
// lines stays small.
class StaffLine {
public:
    int line = 0;                    // of the file or sheet, from 1
    std::optional<int> entitlement;  // «Дней отпуска»: the whole annual vacation, when given
    std::optional<int> basic;        // «Основной отпуск»
    std::optional<int> additional;   // «Дополнительный отпуск»
    std::optional<std::chrono::year_month_day> hired;  // «Дата приёма»

    QString Name() const { return Text(kName); }
    QString Position() const { return Text(kPosition); }
    QString Number() const { return Text(kNumber); }  // the personnel number, as written
    QString Unit() const { return Text(kUnit); }      // empty when the list does not give it
    QString Note() const { return Text(kNote); }
    void SetTexts(const QString& name, const QString& position, const QString& number, const QString& unit,
                  const QString& note);

private:
    enum Field { kName, kPosition, kNumber, kUnit, kNote, kFields };
    QString Text(Field field) const;

    QString texts_;
    std::array<int, kFields> ends_{};
};

class StaffList {
public:
    StaffList() = default;

    // By its content: a zip (an XLSX workbook) or CSV text. Throws core::FileError naming the
    // file and the reason: it cannot be read, it is larger than 64 MB, it has more filled cells
    // or more text than `limits` allow, or it has no header row with the columns «ФИО»,
    // «Должность» and «Табельный номер».
    static StaffList Read(const QString& path, const TableLimits& limits = {});

    // The same from rows already read; `path` names the file in messages and problems.
    static StaffList FromRows(const QString& path, const TableRows& rows);

    const QString& Path() const { return path_; }
    const std::vector<StaffLine>& Lines() const { return lines_; }
    // Whether the list has the column «Подразделение», «Дата приёма».
    bool HasUnits() const { return hasUnits_; }
    bool HasHireDates() const { return hasHireDates_; }
    // What was read but cannot be used as written: a line without a name, a day count or a date
    // that is none, a text cut at 1,000 characters, a personnel number on two lines.
    const Problems& ReadProblems() const { return problems_; }

private:
    friend class StaffListBuilder;

    QString path_;
    std::vector<StaffLine> lines_;
    Problems problems_;
    bool hasUnits_ = false;
    bool hasHireDates_ = false;
};

// A header text made comparable: lower case, «ё» as «е», no spaces.
QString HeaderKey(const QString& text);

// A date as a staff list writes it: 01.02.2015 (1.2.2015 too), 2015-02-01, or a workbook's day
// number (42036); nullopt for anything else.
std::optional<std::chrono::year_month_day> StaffDate(const QString& text);

}  // namespace report
