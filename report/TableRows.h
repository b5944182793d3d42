#pragma once
// The rows of a table file (a CSV file, a workbook's first sheet) as read, before any column
// means anything: each row keeps its line number and its non-empty cells by column. Rows go to
// their reader one by one as the file is read, so a large file is never held whole, and what a
// file may make is bounded: its size, its filled cells and the text in them (a workbook's shared
// string counted at each cell that names it).
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "fileio/UniqueFd.h"

namespace report {

inline constexpr qint64 kMaxTableFileBytes = 64LL << 20;  // a staff list of 2,000 lines is some 200 KB
// Filled cells of one file: a staff list of 250,000 lines has some 1.3 million.
inline constexpr qint64 kMaxTableCells = 2'000'000;
inline constexpr qint64 kMaxTableTextChars = 64LL << 20;  // characters in filled cells, each use counted
// What a cell keeps of its text: more than a document shows (1,000 characters), so that a cut
// is still seen and named.
inline constexpr qsizetype kTableCellKept = 2000;

struct TableLimits {
    qint64 cells = kMaxTableCells;
    qint64 textChars = kMaxTableTextChars;
};

struct TableRow {
    int number = 0;                              // the line (CSV) or row (sheet), from 1
    std::vector<std::pair<int, QString>> cells;  // (column from 0, text), columns ascending
    QString At(int column) const;
};

using TableRows = std::vector<TableRow>;

// Takes the rows of a table file as they are read.
class TableRowSink {
public:
    virtual ~TableRowSink() = default;
    virtual void Row(const TableRow& row) = 0;
    // Whether the text of a column is needed; the others are counted, not kept.
    virtual bool Keeps(int column) const = 0;
    // The file is read once more from its start (in another code page): forget what came.
    virtual void Restart() = 0;
};

// Picks the separator of a CSV text from its first lines (the header line); throws as
// FailTableFile does when none fits.
using SeparatorChooser = std::function<QChar(const QString& firstLines)>;

// Throws core::FileError: the staff list at `path` cannot be read, for `reason`.
[[noreturn]] void FailTableFile(const QString& path, const std::string& reason);

// A table file opened for reading, checked to be a regular file of at most kMaxTableFileBytes.
struct TableFile {
    fileio::UniqueFd fd;
    qint64 size = 0;
};
// Throws as FailTableFile does.
TableFile OpenTableFile(const QString& path);

// Whether the file begins as a zip (an XLSX workbook) does.
bool IsZipFile(const TableFile& file);

// A CSV file's rows: UTF-8 (its byte order mark dropped) when the whole file is valid UTF-8,
// otherwise Windows-1251; the separator chosen by `choose` from at most the first 50 lines (and
// the first million characters); quoted fields as CsvRows reads them. Throws as FailTableFile
// does, also past `limits`.
void ReadCsvTable(const QString& path, const TableFile& file, const SeparatorChooser& choose, TableRowSink& sink,
                  const TableLimits& limits = {});

// The first sheet of an XLSX workbook, row by row. Throws as FailTableFile does: the file is no
// workbook, a part of it is larger than kMaxTableFileBytes, or it makes more than `limits`.
void ReadXlsxTable(const QString& path, const TableFile& file, TableRowSink& sink, const TableLimits& limits = {});

// The rows of a CSV text, at most `maxRows`: fields separated by `separator`; a quoted field
// may hold separators, doubled quotes and line breaks; lines end at LF or CR LF. Rows without
// any text are left out (their numbers are skipped).
TableRows CsvRows(const QString& text, QChar separator, int maxRows = -1);

// Counts what a file makes against its limits; throws as FailTableFile does past them.
class TableBudget {
public:
    TableBudget(const QString& path, const TableLimits& limits) : path_(path), limits_(limits) {}
    // One filled cell of `length` characters.
    void Take(qint64 length);

private:
    QString path_;
    TableLimits limits_;
    qint64 cells_ = 0;
    qint64 chars_ = 0;
};

}  // namespace report
