/*
 * Writes form T-7 as a spreadsheet with the form on one sheet and the list of problems on another.
 * WriteT7Xlsx gives WriteXlsxFile a function that makes a T7Book for an open workbook, and
 * T7Book::Write then fills the sheets. sheet_ holds the sheet being written, so it has to be
 * switched before each part. The column widths are settled before any other content, since row
 * heights are worked out from them.
 */
#include "report/T7Xlsx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <xlsxwriter.h>

#include "core/Calendar.h"
#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "fileio/UniqueFd.h"
#include "report/ShownString.h"
#include "report/T7Form.h"
#include "report/XlsxBook.h"
#include "report/XlsxLibrary.h"

namespace report {

namespace {

constexpr char kSheetName[] = "Т-7";
constexpr char kChecksSheetName[] = "Проверка";
// Starting widths in characters, one per form column; WriteForm may widen them for long texts.
constexpr std::array<double, kT7Columns> kColumnChars = {18, 20, 28, 10, 11, 14, 14, 16, 14, 34};

// Rows of the sheet, from 0.
constexpr lxw_row_t kFormNameRow = 0;
constexpr lxw_row_t kCodeRow = 2;
constexpr lxw_row_t kOrganizationRow = 3;
constexpr lxw_row_t kDocumentRow = 6;
constexpr lxw_row_t kTitleRow = 9;
// Headings take rows 13 to 15 and the numbers row 16, so the first line lands on row 17. The
// header block above ends at row 11.
constexpr lxw_row_t kTableRow = 13;  // three header rows, then the numbers
constexpr lxw_row_t kFirstLineRow = kTableRow + 4;

// Form T-7 on its sheet, the checks on the next.
class T7Book final : public XlsxBook {
public:
    // Keeps references to the form and the problems, so both must outlive the book.
    T7Book(const XlsxCalls& xlsx, lxw_workbook* book, const T7Form& form, const Problems& problems)
        : XlsxBook(xlsx, book), form_(form), problems_(problems) {}

    // Both sheets are created before either is filled, which puts the form first in the workbook.
    void Write() override {
        lxw_worksheet* form = AddSheet(kSheetName);
        lxw_worksheet* checks = AddSheet(kChecksSheetName);
        sheet_ = form;
        WriteForm(form_);
        sheet_ = checks;
        WriteChecks(problems_);
    }

private:
    // Total width in characters of the columns first to last, both included. With the starting
    // widths, Width(8, 9) is 14 + 34 = 48. It is 0 until WriteForm has filled widths_.
    double Width(int first, int last) const {
        double chars = 0;
        for (int c = first; c <= last; ++c) {
            chars += widths_[static_cast<std::size_t>(c)];
        }
        return chars;
    }

    void WriteForm(const T7Form& form) {
        // Columns widen where a text would need a row taller than a sheet has.
        std::array<qsizetype, kT7Columns> longest{};
        for (const T7Line& line : form.Lines()) {
            for (std::size_t c = 0; c < longest.size(); ++c) {
                // Lengths are in UTF-16 units, and just the table's cells count; long header texts
                // are met by taller rows instead.
                longest[c] = std::max(longest[c], line.cells[c].size());
            }
        }
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            widths_[c] = ColumnFor(kColumnChars[c], longest[c]);
            Check(xlsx_.worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths_[c],
                                             nullptr));
        }
        // Has to follow the loop above, because the block's row heights are computed from Width.
        WriteHeaderBlock(form);
        WriteTableHeader();
        lxw_row_t row = kFirstLineRow;
        for (const T7Line& line : form.Lines()) {
            // The tallest text cell sets the row's height: a unit on 3 lines beside a name on 2
            // gives a row for 3. Number and date cells do not count, hence the start at 1.
            int lines = 1;
            for (lxw_col_t c = 0; c < kT7Columns; ++c) {
                const QString& text = line.cells[c];
                // Known days and dates go in as typed values rather than text. A count of 0 is
                // still a number; only the blank, -1, falls through to the text branch.
                if (static_cast<int>(c) == kDaysColumn && line.days >= 0) {
                    Number(row, c, line.days);
                } else if (static_cast<int>(c) == kPlannedColumn && line.planned) {
                    Date(row, c, *line.planned);
                } else {
                    const bool left = static_cast<int>(c) == kNameColumn || static_cast<int>(c) == kNoteColumn ||
                                      static_cast<int>(c) == kUnitColumn || static_cast<int>(c) == kPositionColumn;
                    Put(row, c, text, left ? boxedLeft_ : boxed_);
                    lines = std::max(lines, WrappedLines(text, widths_[c]));
                }
            }
            Check(xlsx_.worksheet_set_row(sheet_, row, RowPoints(lines), nullptr));
            ++row;
        }
        // row is now one past the last line, so one row stays empty before the signature. With 3
        // lines on rows 17 to 19 the footer starts at 21; with none it starts at 18.
        WriteFooter(form, row + 1);
        PrintSetup(kTableRow, kFirstLineRow - 1);
    }

    void WriteHeaderBlock(const T7Form& form) {
        const DocumentHeader& h = form.Header();
        Merge(kFormNameRow, 6, kFormNameRow, 9, t7text::kFormName, smallRight_);
        Merge(kFormNameRow + 1, 6, kFormNameRow + 1, 9, t7text::kFormApproval, smallRight_);
        Put(kCodeRow, 9, t7text::kCode, boxed_);
        Merge(kOrganizationRow, 0, kOrganizationRow, 6, h.organization, underlined_);
        // Spreadsheet programs do not fit a row's height to merged cells by themselves, so the
        // height is worked out from the text and the width of the merged columns.
        FitRow(kOrganizationRow, {{h.organization, Width(0, 6)}});
        Put(kOrganizationRow, 8, t7text::kOkudLabel, textRight_);
        Put(kOrganizationRow, 9, t7text::kOkudCode, boxed_);
        Merge(kOrganizationRow + 1, 0, kOrganizationRow + 1, 6, t7text::kOrganizationCaption, small_);
        Put(kOrganizationRow + 1, 8, t7text::kOkpoLabel, textRight_);
        Put(kOrganizationRow + 1, 9, h.okpo, boxed_);

        Merge(kDocumentRow, 0, kDocumentRow, 2, t7text::kUnionOpinion, text_);
        Merge(kDocumentRow + 1, 0, kDocumentRow + 1, 2, form.UnionOpinionTail(), text_);
        Put(kDocumentRow, 3, t7text::kDocumentNumber, header_);
        Merge(kDocumentRow, 4, kDocumentRow, 5, t7text::kDocumentDate, header_);
        Put(kDocumentRow, 6, t7text::kForYear, header_);
        Put(kDocumentRow + 1, 3, h.documentNumber, boxed_);
        // A merge can write only a string, so the range is merged empty first and its first cell
        // is then overwritten, which lets the date be something other than text. The order
        // matters: merging afterwards would blank the cell.
        Check(xlsx_.worksheet_merge_range(sheet_, kDocumentRow + 1, 4, kDocumentRow + 1, 5, "", boxed_));
        DateOrText(kDocumentRow + 1, 4, h.documentDate, boxed_);
        Check(xlsx_.worksheet_write_number(sheet_, kDocumentRow + 1, 6, form.Year(), number_));
        Merge(kTitleRow, 2, kTitleRow, 6, t7text::kTitle, title_);

        Put(kDocumentRow - 1, 8, t7text::kApprove, bold_);
        Put(kDocumentRow, 8, t7text::kHead, text_);
        Merge(kDocumentRow + 1, 8, kDocumentRow + 1, 9, h.headPosition, underlined_);
        // The three texts share one row and so one height; each is measured against the width of
        // its own cells.
        FitRow(
            kDocumentRow + 1,
            {{form.UnionOpinionTail(), Width(0, 2)}, {h.documentNumber, Width(3, 3)}, {h.headPosition, Width(8, 9)}});
        Merge(kDocumentRow + 2, 8, kDocumentRow + 2, 9, t7text::kPositionCaption, small_);
        Put(kDocumentRow + 3, 8, QString(), underlined_);
        Put(kDocumentRow + 3, 9, h.headName, underlined_);
        // This is also the title's row, so a long name makes the title's row taller too.
        FitRow(kDocumentRow + 3, {{h.headName, Width(9, 9)}});
        Put(kDocumentRow + 4, 8, t7text::kSignatureCaption, small_);
        Put(kDocumentRow + 4, 9, t7text::kNameCaption, small_);
        Merge(kDocumentRow + 5, 8, kDocumentRow + 5, 9, T7Form::DateOrBlank(h.approvalDate), text_);
    }

    // Merged ranges must not overlap. Columns 0 to 3 and 9 span all three rows, column 4 spans the
    // lower two under its group heading, and 5 and 6 have a further heading above them. Those two
    // end as single cells, which the library refuses to merge, hence Put.
    void WriteTableHeader() {
        const lxw_row_t top = kTableRow;
        auto column = [](int c) { return t7text::kColumns[static_cast<std::size_t>(c)]; };
        for (lxw_col_t c : {0, 1, 2, 3, 9}) {
            Merge(top, c, top + 2, c, column(static_cast<int>(c)), header_);
        }
        Merge(top, 4, top, 6, t7text::kVacation, header_);
        Merge(top + 1, 4, top + 2, 4, column(4), header_);
        Merge(top + 1, 5, top + 1, 6, t7text::kDate, header_);
        Put(top + 2, 5, column(5), header_);
        Put(top + 2, 6, column(6), header_);
        Merge(top, 7, top, 8, t7text::kPostponement, header_);
        Merge(top + 1, 7, top + 2, 7, column(7), header_);
        Merge(top + 1, 8, top + 2, 8, column(8), header_);
        for (lxw_col_t c = 0; c < kT7Columns; ++c) {
            // Indexes count from 0 and the form's numbers from 1, so index 9 is written as 10.
            Check(xlsx_.worksheet_write_number(sheet_, top + 3, c, c + 1, header_));
        }
        Check(xlsx_.worksheet_set_row(sheet_, top + 2, 36, nullptr));
    }

    // Uses two rows: the values, with the signature cell left blank for a pen, and their captions
    // below.
    void WriteFooter(const T7Form& form, lxw_row_t row) {
        Merge(row, 0, row, 1, t7text::kHrHead, text_);
        Put(row, 2, form.Header().hrPosition, underlined_);
        Put(row, 4, QString(), underlined_);
        Merge(row, 6, row, 7, form.Header().hrName, underlined_);
        FitRow(row, {{form.Header().hrPosition, Width(2, 2)}, {form.Header().hrName, Width(6, 7)}});
        Put(row + 1, 2, t7text::kPositionCaption, small_);
        Put(row + 1, 4, t7text::kSignatureCaption, small_);
        Merge(row + 1, 6, row + 1, 7, t7text::kNameCaption, small_);
    }

    const T7Form& form_;
    const Problems& problems_;
    std::array<double, kT7Columns> widths_{};
};

}  // namespace

// The problems passed in are content for the second sheet; the returned ones come from writing the
// file.
Problems WriteT7Xlsx(const T7Form& form, const Problems& problems, const QString& path) {
    return WriteT7Xlsx(form, problems, path, XlsxLibrary::Shared());
}

Problems WriteT7Xlsx(const T7Form& form, const Problems& problems, const QString& path, const XlsxLibrary& library) {
    // The lambda and the book both hold form and problems by reference, so the two must stay alive
    // until the file is written.
    return WriteXlsxFile(path, library, [&](const XlsxCalls& xlsx, lxw_workbook* book) {
        return std::make_unique<T7Book>(xlsx, book, form, problems);
    });
}

}  // namespace report
