#include "report/T7Xlsx.h"

#include <array>
#include <string>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "report/T7Form.h"

namespace report {

namespace {

constexpr char kSheetName[] = "Т-7";
constexpr std::array<double, kT7Columns> kColumnChars = {18, 20, 28, 10, 11, 14, 14, 16, 14, 34};
constexpr double kSmallPt = 7;
constexpr double kTextPt = 9;
constexpr double kTitlePt = 13;
constexpr uint8_t kPaperA4 = 9;
constexpr double kMarginInches = 0.4;

// Rows of the sheet, from 0.
constexpr lxw_row_t kFormNameRow = 0;
constexpr lxw_row_t kCodeRow = 2;
constexpr lxw_row_t kOrganizationRow = 3;
constexpr lxw_row_t kDocumentRow = 6;
constexpr lxw_row_t kTitleRow = 9;
constexpr lxw_row_t kTableRow = 13;  // three header rows, then the numbers
constexpr lxw_row_t kFirstLineRow = kTableRow + 4;

std::string Utf8(const QString& text) { return text.toStdString(); }

class Sheet {
public:
    Sheet(lxw_workbook* book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {
        small_ = Format(kSmallPt, false, false, LXW_ALIGN_CENTER);
        smallRight_ = Format(kSmallPt, false, false, LXW_ALIGN_RIGHT);
        text_ = Format(kTextPt, false, false, LXW_ALIGN_LEFT);
        textRight_ = Format(kTextPt, false, false, LXW_ALIGN_RIGHT);
        bold_ = Format(kTextPt, true, false, LXW_ALIGN_LEFT);
        title_ = Format(kTitlePt, true, false, LXW_ALIGN_CENTER);
        boxed_ = Format(kTextPt, false, true, LXW_ALIGN_CENTER);
        boxedLeft_ = Format(kTextPt, false, true, LXW_ALIGN_LEFT);
        header_ = Format(kSmallPt, false, true, LXW_ALIGN_CENTER);
        underlined_ = Format(kTextPt, false, false, LXW_ALIGN_CENTER);
        format_set_bottom(underlined_, LXW_BORDER_THIN);
        number_ = Format(kTextPt, false, true, LXW_ALIGN_CENTER);
        format_set_num_format(number_, "0");
    }

    lxw_format* Format(double points, bool bold, bool boxed, uint8_t align) {
        lxw_format* format = workbook_add_format(book_);
        format_set_font_name(format, "Arial");
        format_set_font_size(format, points);
        if (bold) format_set_bold(format);
        if (boxed) format_set_border(format, LXW_BORDER_THIN);
        format_set_align(format, align);
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(format);
        return format;
    }

    void Put(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format) {
        worksheet_write_string(sheet_, row, col, Utf8(text).c_str(), format);
    }
    void Put(lxw_row_t row, lxw_col_t col, const char* text, lxw_format* format) {
        worksheet_write_string(sheet_, row, col, text, format);
    }
    void Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const QString& text, lxw_format* format) {
        worksheet_merge_range(sheet_, row1, col1, row2, col2, Utf8(text).c_str(), format);
    }
    void Merge(lxw_row_t row1, lxw_col_t col1, lxw_row_t row2, lxw_col_t col2, const char* text, lxw_format* format) {
        worksheet_merge_range(sheet_, row1, col1, row2, col2, text, format);
    }

    void Write(const T7Form& form) {
        for (lxw_col_t c = 0; c < kT7Columns; ++c) worksheet_set_column(sheet_, c, c, kColumnChars[c], nullptr);
        WriteHeaderBlock(form);
        WriteTableHeader();
        lxw_row_t row = kFirstLineRow;
        for (const T7Line& line : form.Lines()) {
            for (lxw_col_t c = 0; c < kT7Columns; ++c) {
                if (static_cast<int>(c) == kDaysColumn && line.days >= 0) {
                    worksheet_write_number(sheet_, row, c, line.days, number_);
                } else {
                    const bool left = static_cast<int>(c) == kNameColumn || static_cast<int>(c) == kNoteColumn ||
                                      static_cast<int>(c) == kUnitColumn;
                    Put(row, c, line.cells[c], left ? boxedLeft_ : boxed_);
                }
            }
            ++row;
        }
        WriteFooter(form, row + 1);
        worksheet_set_landscape(sheet_);
        worksheet_set_paper(sheet_, kPaperA4);
        worksheet_set_margins(sheet_, kMarginInches, kMarginInches, kMarginInches, kMarginInches);
        worksheet_fit_to_pages(sheet_, 1, 0);
        worksheet_repeat_rows(sheet_, kTableRow, kFirstLineRow - 1);
    }

private:
    void WriteHeaderBlock(const T7Form& form) {
        const T7Header& h = form.Header();
        Merge(kFormNameRow, 6, kFormNameRow, 9, t7text::kFormName, smallRight_);
        Merge(kFormNameRow + 1, 6, kFormNameRow + 1, 9, t7text::kFormApproval, smallRight_);
        Put(kCodeRow, 9, t7text::kCode, boxed_);
        Merge(kOrganizationRow, 0, kOrganizationRow, 6, h.organization, underlined_);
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
        Put(kDocumentRow + 1, 3, form.Header().documentNumber, boxed_);
        Merge(kDocumentRow + 1, 4, kDocumentRow + 1, 5, h.documentDate, boxed_);
        worksheet_write_number(sheet_, kDocumentRow + 1, 6, form.Year(), number_);
        Merge(kTitleRow, 2, kTitleRow, 6, t7text::kTitle, title_);

        Put(kDocumentRow - 1, 8, t7text::kApprove, bold_);
        Put(kDocumentRow, 8, t7text::kHead, text_);
        Merge(kDocumentRow + 1, 8, kDocumentRow + 1, 9, h.headPosition, underlined_);
        Merge(kDocumentRow + 2, 8, kDocumentRow + 2, 9, t7text::kPositionCaption, small_);
        Put(kDocumentRow + 3, 8, "", underlined_);
        Put(kDocumentRow + 3, 9, h.headName, underlined_);
        Put(kDocumentRow + 4, 8, t7text::kSignatureCaption, small_);
        Put(kDocumentRow + 4, 9, t7text::kNameCaption, small_);
        Merge(kDocumentRow + 5, 8, kDocumentRow + 5, 9, T7Form::DateOrBlank(h.approvalDate), text_);
    }

    void WriteTableHeader() {
        const lxw_row_t top = kTableRow;
        auto column = [](int c) { return t7text::kColumns[static_cast<std::size_t>(c)]; };
        for (lxw_col_t c : {0, 1, 2, 3, 9}) Merge(top, c, top + 2, c, column(static_cast<int>(c)), header_);
        Merge(top, 4, top, 6, t7text::kVacation, header_);
        Merge(top + 1, 4, top + 2, 4, column(4), header_);
        Merge(top + 1, 5, top + 1, 6, t7text::kDate, header_);
        Put(top + 2, 5, column(5), header_);
        Put(top + 2, 6, column(6), header_);
        Merge(top, 7, top, 8, t7text::kPostponement, header_);
        Merge(top + 1, 7, top + 2, 7, column(7), header_);
        Merge(top + 1, 8, top + 2, 8, column(8), header_);
        for (lxw_col_t c = 0; c < kT7Columns; ++c) worksheet_write_number(sheet_, top + 3, c, c + 1, header_);
        worksheet_set_row(sheet_, top + 2, 36, nullptr);
    }

    void WriteFooter(const T7Form& form, lxw_row_t row) {
        Merge(row, 0, row, 1, t7text::kHrHead, text_);
        Put(row, 2, form.Header().hrPosition, underlined_);
        Put(row, 4, "", underlined_);
        Merge(row, 6, row, 7, form.Header().hrName, underlined_);
        Put(row + 1, 2, t7text::kPositionCaption, small_);
        Put(row + 1, 4, t7text::kSignatureCaption, small_);
        Merge(row + 1, 6, row + 1, 7, t7text::kNameCaption, small_);
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_;
    lxw_format* small_;
    lxw_format* smallRight_;
    lxw_format* text_;
    lxw_format* textRight_;
    lxw_format* bold_;
    lxw_format* title_;
    lxw_format* boxed_;
    lxw_format* boxedLeft_;
    lxw_format* header_;
    lxw_format* underlined_;
    lxw_format* number_;
};

[[noreturn]] void Fail(const QString& path, const std::string& reason) {
    throw core::FileError("Не удалось сохранить файл " + fileio::QuotedPath(path) + ": " + reason);
}

std::string BuildFailureReason(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return "не хватает памяти";
        default: return std::string("не удалось составить книгу (") + lxw_strerror(error) + ")";
    }
}

}  // namespace

void WriteT7Xlsx(const T7Form& form, const QString& path) {
    // The workbook is made in a private folder of its own and then saved as any file of the
    // program is: the old file stays as it was unless every byte of the new one reached the disk.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) Fail(path, "не создаётся временная папка: " + scratch.errorString().toStdString());
    const QString workbookPath = scratch.filePath(QStringLiteral("t7.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(workbookPath).constData());
    if (book == nullptr) Fail(path, "не хватает памяти");
    lxw_worksheet* sheet = workbook_add_worksheet(book, kSheetName);
    if (sheet == nullptr) {
        workbook_close(book);
        Fail(path, "не хватает памяти");
    }
    Sheet(book, sheet).Write(form);
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) Fail(path, BuildFailureReason(closed));
    QFile workbook(workbookPath);
    if (!workbook.open(QIODevice::ReadOnly)) Fail(path, "не удалось прочитать составленную книгу");
    const QByteArray bytes = workbook.readAll();
    fileio::SaveFileSafely(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace report
