#pragma once
// A workbook being written with the XLSX writer: the formats the forms share (Arial, borders,
// wrapped text, day dates), cells whose texts are cut to what a cell holds (each cut named), date
// cells, rows as tall as their wrapped texts, and the checks' sheet «Проверка». A form's writer
// derives from it; WriteXlsxFile puts the workbook together and saves it whole.
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <QString>

#include <xlsxwriter.h>

#include "report/Problem.h"

namespace report {

class XlsxLibrary;
struct XlsxCalls;

inline constexpr qsizetype kXlsxCellLimit = 32767;  // characters one cell holds
inline constexpr double kXlsxMinRowPoints = 15;

// Lines a text takes in a column `chars` wide, wrapped at spaces as a spreadsheet does (a
// slightly narrow guess, so rows come out rather too tall than too short).
int WrappedLines(const QString& text, double chars);
// The height of a row of that many lines, within what a sheet allows.
double RowPoints(int lines);
// The width a column needs so that its longest text fits the tallest row there is.
double ColumnFor(double chars, qsizetype longest);

class XlsxBook {
public:
    XlsxBook(const XlsxCalls& xlsx, lxw_workbook* book);
    virtual ~XlsxBook() = default;
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    // Writes the workbook's sheets.
    virtual void Write() = 0;
    // The texts cut to fit a cell, each named.
    const Problems& CutProblems() const { return cuts_; }

protected:
    // A writer's call that failed throws; a failed allocation too.
    static void Check(lxw_error error);
    lxw_worksheet* AddSheet(const char* name);

    lxw_format* Format(double points, bool bold, bool boxed, uint8_t align);
    std::string CellText(const QString& text, lxw_row_t row, lxw_col_t col);
    void Put(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format);
    void Put(lxw_row_t row, lxw_col_t col, const char* text, lxw_format* format);
    void Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const QString& text, lxw_format* format);
    void Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const char* text, lxw_format* format);
    void Number(lxw_row_t row, lxw_col_t col, double value);
    void Date(lxw_row_t row, lxw_col_t col, const std::chrono::year_month_day& date);
    // A date field of the header: a date cell when it is a date, its text otherwise.
    void DateOrText(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format);
    // A row as tall as the tallest of `texts`, each with the width it has.
    void FitRow(lxw_row_t row, std::initializer_list<std::pair<QString, double>> texts,
                double least = kXlsxMinRowPoints);
    // The sheet «Проверка»: the problems given, then the cuts made so far.
    void WriteChecks(const Problems& problems);
    // A4 landscape, narrow margins, one page wide, the rows [first, last] on every page.
    void PrintSetup(lxw_row_t repeatFirst, lxw_row_t repeatLast);

    const XlsxCalls& xlsx_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    Problems cuts_;
    lxw_format* small_;
    lxw_format* smallRight_;
    lxw_format* text_;
    lxw_format* textRight_;
    lxw_format* bold_;
    lxw_format* boldBoxed_;
    lxw_format* title_;
    lxw_format* boxed_;
    lxw_format* boxedLeft_;
    lxw_format* header_;
    lxw_format* underlined_;
    lxw_format* number_;
    lxw_format* date_;
};

// The workbook is put together beside `path`, in an unnamed file where the file system has them
// (a killed export leaves nothing), by the writer `make` gives, checked, then saved over `path`
// only when complete. Returns the writer's cut problems. Throws core::FileError naming the path
// and the reason, also when the writer's library cannot be loaded.
Problems WriteXlsxFile(const QString& path, const XlsxLibrary& library,
                       const std::function<std::unique_ptr<XlsxBook>(const XlsxCalls&, lxw_workbook*)>& make);

}  // namespace report
