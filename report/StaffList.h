#pragma once
// The staff list the personnel office keeps: who holds which position under which personnel
// number in which structural unit. Read from a CSV file (UTF-8 or Windows-1251, ";" or ",") or
// the first sheet of an XLSX workbook, each with a header row naming its columns; the order of
// the columns is free and other columns are ignored.
#include <optional>
#include <vector>

#include <QString>

#include "report/Problem.h"
#include "report/TableRows.h"

namespace report {

struct StaffLine {
    int line = 0;  // of the file or sheet, from 1
    QString name;
    QString position;
    QString number;  // the personnel number, as written
    QString unit;
    std::optional<int> entitlement;  // «Дней отпуска»: the annual vacation, when given
    QString note;
};

class StaffList {
public:
    StaffList() = default;

    // By its content: a zip (an XLSX workbook) or CSV text. Throws core::FileError naming the
    // file and the reason: it cannot be read, it is larger than 64 MB, or it has no header row
    // with the columns «ФИО», «Должность», «Табельный номер» and «Подразделение».
    static StaffList Read(const QString& path);

    // The same from rows already read; `path` names the file in messages and problems.
    static StaffList FromRows(const QString& path, const TableRows& rows);

    const QString& Path() const { return path_; }
    const std::vector<StaffLine>& Lines() const { return lines_; }
    // What was read but cannot be used as written: a line without a name, a «Дней отпуска»
    // that is no day count, a text cut at 1,000 characters.
    const Problems& ReadProblems() const { return problems_; }

private:
    QString path_;
    std::vector<StaffLine> lines_;
    Problems problems_;
};

// A header text made comparable: lower case, «ё» as «е», no spaces.
QString HeaderKey(const QString& text);

}  // namespace report
