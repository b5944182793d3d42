#pragma once
// The rows of a table file (a CSV file, a workbook's first sheet) as read, before any column
// means anything: each row keeps its line number and its non-empty cells by column.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "fileio/UniqueFd.h"

namespace report {

inline constexpr qint64 kMaxTableFileBytes = 64LL << 20;  // a staff list of 2,000 lines is some 200 KB

struct TableRow {
    int number = 0;                              // the line (CSV) or row (sheet), from 1
    std::vector<std::pair<int, QString>> cells;  // (column from 0, text), columns ascending
    QString At(int column) const;
};

using TableRows = std::vector<TableRow>;

// Throws core::FileError: the staff list at `path` cannot be read, for `reason`.
[[noreturn]] void FailTableFile(const QString& path, const std::string& reason);

// A table file opened for reading, checked to be a regular file of at most kMaxTableFileBytes.
struct TableFile {
    fileio::UniqueFd fd;
    qint64 size = 0;
};
// Throws as FailTableFile does.
TableFile OpenTableFile(const QString& path);

// The text of a CSV file: UTF-8 (its byte order mark dropped) when the bytes are valid UTF-8,
// otherwise Windows-1251.
QString DecodeCsvText(const QByteArray& bytes);

// The rows of a CSV text, at most `maxRows`: fields separated by `separator`; a quoted field
// may hold separators, doubled quotes and line breaks; lines end at LF or CR LF. Rows without
// any text are left out (their numbers are skipped).
TableRows CsvRows(const QString& text, QChar separator, int maxRows = -1);

// The first sheet of an XLSX workbook. Throws core::FileError naming `path` when the file is no
// workbook or an entry is larger than kMaxTableFileBytes.
TableRows XlsxFirstSheetRows(const QString& path);

}  // namespace report
