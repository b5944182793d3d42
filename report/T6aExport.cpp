/*
 * Turns one T6aForm into PDF bytes or a workbook, and chooses between them by the path's suffix.
 * The PDF side measures the heading in a dry run, draws it, lets PdfTable flow the lines over the
 * pages and draws the footer where the table ended. The workbook side hands WriteXlsxFile a lambda
 * that creates a T6aBook, whose Write fills the order's sheet and then the sheet of problems. Both
 * sides take column order from the kT6a indexes and t6atext::kColumns, so a changed column has to
 * be changed in both layouts.
 */
#include "report/T6aExport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "report/PdfPage.h"
#include "report/PdfPainter.h"
#include "report/PdfTable.h"
#include "report/T6aForm.h"
#include "report/T7Export.h"
#include "report/T7Form.h"
#include "report/XlsxBook.h"
#include "report/XlsxLibrary.h"

namespace report {

namespace {

// Geometry in millimetres on the printable area of the form's page.
constexpr double kPageWidthMm = kFormPage.WidthMm();
constexpr double kPageHeightMm = kFormPage.HeightMm();
constexpr double kCodeBoxMm = 30;
constexpr double kSmallPt = 6;
constexpr double kTextPt = 8;
constexpr double kTitlePt = 13;
constexpr double kPenWidth = 1.5;
constexpr double kGapMm = 4;
// Only a first reservation: 1 << 20 is 1,048,576 bytes, and a longer PDF still makes the array
// grow.
constexpr qsizetype kExpectedBytes = 1 << 20;

QString Utf(const char* text) { return QString::fromUtf8(text); }

// Entries stand in the order of the kT6a column indexes, because RenderT6aPdf answers the table's
// request for column n with cells[n].
const std::vector<PdfColumn> kPdfColumns = {
    {26, 80, true, true, kTextPt, Qt::AlignLeft},      // name
    {13, 30, true, false, kTextPt, Qt::AlignHCenter},  // personnel number
    {18, 70, true, true, kTextPt, Qt::AlignLeft},      // unit
    {18, 70, true, true, kTextPt, Qt::AlignLeft},      // position
    {16, 20, true, false, kTextPt, Qt::AlignHCenter},  // working year from
    {16, 20, true, false, kTextPt, Qt::AlignHCenter},  // to
    {13, 18, true, false, kTextPt, Qt::AlignHCenter},  // basic days
    {16, 40, true, false, 7, Qt::AlignLeft},           // kind of the additional leave
    {13, 18, true, false, kTextPt, Qt::AlignHCenter},  // additional days
    {12, 18, true, false, kTextPt, Qt::AlignHCenter},  // total
    {16, 20, true, false, kTextPt, Qt::AlignHCenter},  // start
    {16, 20, true, false, kTextPt, Qt::AlignHCenter},  // end
    {26, 26, false, true, kTextPt, Qt::AlignHCenter},  // the employee's signature: by hand
};

// Each cell gives its first and last column, its first header row, the rows it spans and its text.
// {7, 8, 1, 1} covers columns 7 and 8 in the middle row; {9, 9, 1, 2} covers column 9 in the
// middle and bottom rows. Together the cells fill the grid of 13 columns by 3 rows without gap or
// overlap, and WriteOrder merges the same spans.
std::vector<PdfHeaderCell> PdfHeading() {
    auto column = [](int c) { return Utf(t6atext::kColumns[static_cast<std::size_t>(c)]); };
    std::vector<PdfHeaderCell> cells;
    for (int c : {0, 1, 2, 3, 12}) {
        cells.push_back({c, c, 0, 3, column(c)});
    }
    cells.push_back({4, 5, 0, 2, Utf(t6atext::kWorkPeriod)});
    cells.push_back({4, 4, 2, 1, column(4)});
    cells.push_back({5, 5, 2, 1, column(5)});
    cells.push_back({6, 11, 0, 1, Utf(t6atext::kVacation)});
    cells.push_back({6, 6, 1, 1, Utf(t6atext::kBasic)});
    cells.push_back({6, 6, 2, 1, column(6)});
    cells.push_back({7, 8, 1, 1, Utf(t6atext::kOther)});
    cells.push_back({7, 7, 2, 1, column(7)});
    cells.push_back({8, 8, 2, 1, column(8)});
    cells.push_back({9, 9, 1, 2, column(9)});
    cells.push_back({10, 11, 1, 1, Utf(t6atext::kDate)});
    cells.push_back({10, 10, 2, 1, column(10)});
    cells.push_back({11, 11, 2, 1, column(11)});
    return cells;
}

// The form's name and codes, the organisation, the number and date, the title. Returns its height.
double DrawHeading(PdfPainter& p, const T6aForm& form) {
    const DocumentHeader& h = form.Header();
    const double right = kPageWidthMm;
    p.Text(right - 110, 0, 110, Utf(t6atext::kFormName), kSmallPt, Qt::AlignRight);
    p.Text(right - 110, 3, 110, Utf(t6atext::kFormApproval), kSmallPt, Qt::AlignRight);
    // Two stacks start 8 mm down: the code boxes at the right edge and the organisation at the
    // left. Adding the height returned by Cell lets a box that grew push the next box and its
    // label down.
    double codes = 8;
    codes += p.Cell(right - kCodeBoxMm, codes, kCodeBoxMm, 5, Utf(t7text::kCode), kTextPt);
    p.Text(right - kCodeBoxMm - 40, codes + 1, 38, Utf(t7text::kOkudLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - kCodeBoxMm, codes, kCodeBoxMm, 5, Utf(t6atext::kOkudCode), kTextPt);
    p.Text(right - kCodeBoxMm - 40, codes + 1, 38, Utf(t7text::kOkpoLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - kCodeBoxMm, codes, kCodeBoxMm, 5, h.okpo, kTextPt);
    // The labels begin 40 mm left of the boxes, so taking off 45 leaves 5 mm between them and the
    // organisation's line.
    const double organizationWidth = right - kCodeBoxMm - 45;
    const double organization =
        8 + p.Field(0, 8, organizationWidth, h.organization, t7text::kOrganizationCaption, kTextPt);
    // The next block starts under the taller stack, so neither a long organisation name nor tall
    // code boxes can run into it.
    double y = std::max(codes, organization) + kGapMm;

    // Centres a pair of boxes 32 mm wide each, 64 mm together.
    const double middle = (kPageWidthMm - 64) / 2;
    // Both label boxes take the height of the taller label, so their borders meet. The texts are
    // measured at 30 mm, 2 less than the box, and the padding is added to the height afterwards.
    const double labels = std::max(p.Measure(Utf(t7text::kDocumentNumber), 30, kTextPt, Qt::AlignHCenter).heightMm,
                                   p.Measure(Utf(t7text::kDocumentDate), 30, kTextPt, Qt::AlignHCenter).heightMm) +
                          kCellPaddingMm;
    p.Cell(middle, y, 32, labels, Utf(t7text::kDocumentNumber), kTextPt);
    p.Cell(middle + 32, y, 32, labels, Utf(t7text::kDocumentDate), kTextPt);
    y += labels;
    // The values follow the same rule with a floor of 6 mm before padding, so an empty number or
    // date still leaves a box to write in.
    const double values = std::max({6.0, p.Measure(h.documentNumber, 30, kTextPt, Qt::AlignHCenter).heightMm,
                                    p.Measure(h.documentDate, 30, kTextPt, Qt::AlignHCenter).heightMm}) +
                          kCellPaddingMm;
    p.Cell(middle, y, 32, values, h.documentNumber, kTextPt);
    p.Cell(middle + 32, y, 32, values, h.documentDate, kTextPt);
    y += values + 2;
    // From here each text moves y by the height it took, so a wrapped one pushes the rest down.
    // The result counts from the top of the page, which lets the caller compare it with the page
    // height.
    y += p.Text(0, y, kPageWidthMm, Utf(t6atext::kTitle), kTitlePt, Qt::AlignHCenter, true);
    y += p.Text(0, y, kPageWidthMm, Utf(t6atext::kSubtitle), kTextPt, Qt::AlignHCenter);
    y += p.Text(0, y, kPageWidthMm, Utf(t6atext::kAbout), kTextPt, Qt::AlignHCenter, true) + 2;
    y += p.Text(0, y, kPageWidthMm, Utf(t6atext::kGrant), kTextPt, Qt::AlignLeft, true) + 1;
    return y;
}

// The last term is a floor that keeps room for a line and its caption when both texts are empty.
// The widths 70 and 60 must equal those DrawFooter uses, or the reserved height would no longer
// match the drawn one.
double FooterHeight(PdfPainter& p, const T6aForm& form) {
    return kGapMm + std::max({p.FieldHeight(70, form.Header().headPosition, kTextPt),
                              p.FieldHeight(60, form.Header().headName, kTextPt), kFieldLineMm + kCaptionMm});
}

// Fields are aligned by their bottoms: each starts at y plus the common height less its own, so a
// wrapped position grows upwards and the captions stay level. With a common height of 20 mm, a
// field 12 mm high starts 8 mm below y.
void DrawFooter(PdfPainter& p, const T6aForm& form, double y) {
    y += kGapMm;
    // y already includes the gap, so it is taken out of the height here to avoid counting it
    // twice.
    const double height = FooterHeight(p, form) - kGapMm;
    p.Text(0, y + height - kCaptionMm - 4, 45, Utf(t6atext::kHead), kTextPt, Qt::AlignLeft, true);
    p.Field(50, y + height - p.FieldHeight(70, form.Header().headPosition, kTextPt), 70, form.Header().headPosition,
            t7text::kPositionCaption, kTextPt);
    p.Field(127, y + height - p.FieldHeight(40, QString(), kTextPt), 40, QString(), t7text::kSignatureCaption, kTextPt);
    p.Field(174, y + height - p.FieldHeight(60, form.Header().headName, kTextPt), 60, form.Header().headName,
            t7text::kNameCaption, kTextPt);
}

// The order as a workbook: the form on its sheet, what it leaves out on «Проверка».
class T6aBook final : public XlsxBook {
public:
    T6aBook(const XlsxCalls& xlsx, lxw_workbook* book, const T6aForm& form) : XlsxBook(xlsx, book), form_(form) {}

    // Adds the order's sheet first, then the checks. sheet_ is the sheet being written, and
    // WriteOrder passes it straight to the library calls, so it has to be switched before each of
    // the two writers runs.
    void Write() override {
        lxw_worksheet* order = AddSheet(kSheetName);
        lxw_worksheet* checks = AddSheet(kChecksSheetName);
        sheet_ = order;
        WriteOrder();
        sheet_ = checks;
        WriteChecks(form_.Problems());
    }

private:
    static constexpr char kSheetName[] = "Т-6а";
    static constexpr char kChecksSheetName[] = "Проверка";
    // Starting widths in characters; WriteOrder passes each to ColumnFor together with the longest
    // text of its column.
    static constexpr std::array<double, kT6aColumns> kColumnChars = {28, 10, 20, 22, 11, 11, 10, 18, 10, 9, 11, 11, 24};
    static constexpr lxw_row_t kCodeRow = 2;
    static constexpr lxw_row_t kOrganizationRow = 3;
    static constexpr lxw_row_t kDocumentRow = 6;
    static constexpr lxw_row_t kTitleRow = 8;
    static constexpr lxw_row_t kTableRow = 13;  // three header rows, then the numbers
    // Rows count from 0: the header takes 13 to 15 and the column numbers 16, so the first
    // vacation goes to row 17.
    static constexpr lxw_row_t kFirstLineRow = kTableRow + 4;

    // Sums a merged span with both ends included. It is meaningful only after WriteOrder has
    // filled widths_, which starts as zeros.
    double Width(int first, int last) const {
        double chars = 0;
        for (int c = first; c <= last; ++c) {
            chars += widths_[static_cast<std::size_t>(c)];
        }
        return chars;
    }

    void WriteOrder() {
        // Column widths are settled before any row is written, because FitRow and WrappedLines
        // work from them. Without lines each longest length stays 0.
        std::array<qsizetype, kT6aColumns> longest{};
        for (const T6aLine& line : form_.Lines()) {
            for (std::size_t c = 0; c < longest.size(); ++c) {
                longest[c] = std::max(longest[c], line.cells[c].size());
            }
        }
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            widths_[c] = ColumnFor(kColumnChars[c], longest[c]);
            Check(xlsx_.worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths_[c],
                                             nullptr));
        }
        const DocumentHeader& h = form_.Header();
        Merge(0, 8, 0, 12, t6atext::kFormName, smallRight_);
        Merge(1, 8, 1, 12, t6atext::kFormApproval, smallRight_);
        Put(kCodeRow, 12, t7text::kCode, boxed_);
        Merge(kOrganizationRow, 0, kOrganizationRow, 8, h.organization, underlined_);
        FitRow(kOrganizationRow, {{h.organization, Width(0, 8)}});
        Merge(kOrganizationRow, 10, kOrganizationRow, 11, t7text::kOkudLabel, textRight_);
        Put(kOrganizationRow, 12, t6atext::kOkudCode, boxed_);
        Merge(kOrganizationRow + 1, 0, kOrganizationRow + 1, 8, t7text::kOrganizationCaption, small_);
        Merge(kOrganizationRow + 1, 10, kOrganizationRow + 1, 11, t7text::kOkpoLabel, textRight_);
        Put(kOrganizationRow + 1, 12, h.okpo, boxed_);
        Merge(kDocumentRow, 4, kDocumentRow, 5, t7text::kDocumentNumber, header_);
        Merge(kDocumentRow, 6, kDocumentRow, 7, t7text::kDocumentDate, header_);
        Merge(kDocumentRow + 1, 4, kDocumentRow + 1, 5, h.documentNumber, boxed_);
        // The range is merged with an empty string first and its upper left cell is then
        // overwritten, since merging can write only text. In the opposite order the merge would
        // wipe out the date.
        Check(xlsx_.worksheet_merge_range(sheet_, kDocumentRow + 1, 6, kDocumentRow + 1, 7, "", boxed_));
        DateOrText(kDocumentRow + 1, 6, h.documentDate, boxed_);
        Merge(kTitleRow, 2, kTitleRow, 10, t6atext::kTitle, title_);
        Merge(kTitleRow + 1, 2, kTitleRow + 1, 10, t6atext::kSubtitle, small_);
        Merge(kTitleRow + 2, 2, kTitleRow + 2, 10, t6atext::kAbout, title_);
        Merge(kTitleRow + 3, 0, kTitleRow + 3, 3, t6atext::kGrant, bold_);

        auto column = [](int c) { return t6atext::kColumns[static_cast<std::size_t>(c)]; };
        const lxw_row_t top = kTableRow;
        for (lxw_col_t c : {0, 1, 2, 3, 12}) {
            Merge(top, c, top + 2, c, column(static_cast<int>(c)), header_);
        }
        Merge(top, 4, top + 1, 5, t6atext::kWorkPeriod, header_);
        Put(top + 2, 4, column(4), header_);
        Put(top + 2, 5, column(5), header_);
        Merge(top, 6, top, 11, t6atext::kVacation, header_);
        Put(top + 1, 6, t6atext::kBasic, header_);
        Put(top + 2, 6, column(6), header_);
        Merge(top + 1, 7, top + 1, 8, t6atext::kOther, header_);
        Put(top + 2, 7, column(7), header_);
        Put(top + 2, 8, column(8), header_);
        Merge(top + 1, 9, top + 2, 9, column(9), header_);
        Merge(top + 1, 10, top + 1, 11, t6atext::kDate, header_);
        Put(top + 2, 10, column(10), header_);
        Put(top + 2, 11, column(11), header_);
        // Numbers the columns from 1 to 13 in the row under the header; c counts from 0, hence c +
        // 1.
        for (lxw_col_t c = 0; c < kT6aColumns; ++c) {
            Check(xlsx_.worksheet_write_number(sheet_, top + 3, c, c + 1, header_));
        }
        // The two lower header rows get a fixed 36 points, leaving room for the wrapped captions;
        // the top row keeps its default height.
        Check(xlsx_.worksheet_set_row(sheet_, top + 1, 36, nullptr));
        Check(xlsx_.worksheet_set_row(sheet_, top + 2, 36, nullptr));

        lxw_row_t row = kFirstLineRow;
        for (const T6aLine& line : form_.Lines()) {
            int lines = 1;
            for (lxw_col_t c = 0; c < kT6aColumns; ++c) {
                const int column = static_cast<int>(c);
                // A missing day still gets a bordered cell, so the grid has no holes. Only the
                // working year can be missing: start and end are plain dates and become filled
                // optionals here.
                const auto date = [&](const std::optional<std::chrono::year_month_day>& day) {
                    if (day) {
                        Date(row, c, *day);
                    } else {
                        Put(row, c, QString(), boxed_);
                    }
                };
                // Zero days show as an empty bordered cell, the same rule Days applies to the text
                // the PDF prints.
                const auto days = [&](int value) {
                    if (value > 0) {
                        Number(row, c, value);
                    } else {
                        Put(row, c, QString(), boxed_);
                    }
                };
                // Dates and day counts come from the typed fields, not from line.cells, so that
                // the spreadsheet can sort and add them. The remaining columns are text and fall
                // to the default case.
                switch (column) {
                case kT6aWorkFromColumn:
                    date(line.workFrom);
                    break;
                case kT6aWorkToColumn:
                    date(line.workTo);
                    break;
                case kT6aStartColumn:
                    date(line.start);
                    break;
                case kT6aEndColumn:
                    date(line.end);
                    break;
                case kT6aBasicColumn:
                    days(line.basic);
                    break;
                case kT6aAdditionalColumn:
                    days(line.additional);
                    break;
                case kT6aTotalColumn:
                    days(line.total);
                    break;
                default: {
                    const bool left = column == kT6aNameColumn || column == kT6aUnitColumn ||
                                      column == kT6aPositionColumn || column == kT6aKindColumn;
                    Put(row, c, line.cells[c], left ? boxedLeft_ : boxed_);
                    // The cell that wraps into the most lines sets the height of the whole row;
                    // date and number cells do not take part.
                    lines = std::max(lines, WrappedLines(line.cells[c], widths_[c]));
                }
                }
            }
            Check(xlsx_.worksheet_set_row(sheet_, row, RowPoints(lines), nullptr));
            ++row;
        }
        // Leaves one empty row under the table. With two vacations, on rows 17 and 18, the
        // signatures go to row 20; with none they go to row 18.
        row += 1;
        Merge(row, 0, row, 1, t6atext::kHead, bold_);
        Merge(row, 2, row, 4, h.headPosition, underlined_);
        Merge(row, 6, row, 7, QString(), underlined_);
        Merge(row, 9, row, 11, h.headName, underlined_);
        FitRow(row, {{h.headPosition, Width(2, 4)}, {h.headName, Width(9, 11)}});
        Merge(row + 1, 2, row + 1, 4, t7text::kPositionCaption, small_);
        Merge(row + 1, 6, row + 1, 7, t7text::kSignatureCaption, small_);
        Merge(row + 1, 9, row + 1, 11, t7text::kNameCaption, small_);
        // Passes rows 13 to 16, the header together with the column numbers, as the rows to repeat
        // in print.
        PrintSetup(kTableRow, kFirstLineRow - 1);
    }

    // A reference, not a copy: the form has to outlive the book.
    const T6aForm& form_;
    std::array<double, kT6aColumns> widths_{};
};

}  // namespace

// The objects form a chain: the painter draws on the writer, the writer writes to the buffer, and
// the buffer fills bytes. Each must therefore be declared after the one it uses.
QByteArray RenderT6aPdf(const T6aForm& form) {
    QByteArray bytes;
    bytes.reserve(kExpectedBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPdfPage(writer, kFormPage);
    writer.setTitle(Utf(t6atext::kTitle) + QLatin1Char(' ') + Utf(t6atext::kAbout));
    writer.setCreator(QStringLiteral("Пересечение отпусков"));
    QPainter painter(&writer);
    QPen pen(Qt::black);
    pen.setWidthF(kPenWidth);
    painter.setPen(pen);
    PdfPainter p(painter, writer, kSmallPt);
    // A heading of extreme texts taller than a page is drawn smaller, never cut.
    p.SetDry(true);
    // The dry pass draws nothing and is run for the height alone, which decides whether the real
    // pass needs scaling.
    double top = DrawHeading(p, form);
    p.SetDry(false);
    if (top > kPageHeightMm) {
        // A heading of 250 mm on a printable height of 200 would be drawn at 0.8 in both
        // directions.
        const double scale = kPageHeightMm / top;
        // Saving and restoring keeps the scale to the heading; otherwise the table and footer
        // would shrink too.
        painter.save();
        painter.scale(scale, scale);
        DrawHeading(p, form);
        painter.restore();
        // Tells the table that the heading has used up the first page.
        top = kPageHeightMm;
    } else {
        DrawHeading(p, form);
    }
    PdfTable table(p, kPdfColumns, PdfHeading(), 3, kPageWidthMm, kPageHeightMm);
    const double footer = FooterHeight(p, form);
    const std::vector<T6aLine>& lines = form.Lines();
    // The accessor returns a reference into the form's own lines, so no cell text is copied per
    // request; the form outlives the call. The footer height is passed along, and the result is
    // the position below the last row.
    double y = table.Flow(
        static_cast<int>(lines.size()),
        [&](int row, int column) -> const QString& {
            return lines[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
        },
        [](int row) { return row; }, top, footer);
    // A footer that no longer fits moves whole to a new page. With y at 180, a footer of 25 and a
    // page of 200, 205 is too much, so it starts at 0 on the next one.
    if (y + footer > kPageHeightMm) {
        p.NewPage();
        y = 0;
    }
    DrawFooter(p, form, y);
    // Ending the painter completes the PDF in bytes. Left to the destructor, that would happen
    // only after the return value had been set up.
    painter.end();
    return bytes;
}

// Supplies only the kind of book to create; the lambda and the book both refer to form, so it must
// stay alive for the whole call.
Problems WriteT6aXlsx(const T6aForm& form, const QString& path, const XlsxLibrary& library) {
    return WriteXlsxFile(path, library, [&](const XlsxCalls& xlsx, lxw_workbook* book) {
        return std::make_unique<T6aBook>(xlsx, book, form);
    });
}

Problems ExportT6a(const T6aForm& form, const QString& path) {
    // The suffix is checked before anything is rendered, so an unsupported one throws without the
    // path being written.
    const std::optional<T7Format> format = T7FormatOf(path);
    if (!format) {
        throw core::FileError("Не удалось сохранить файл " + fileio::QuotedPath(path) +
                              ": приказ сохраняется только в .pdf или .xlsx");
    }
    if (*format == T7Format::Xlsx) {
        return WriteT6aXlsx(form, path, XlsxLibrary::Shared());
    }
    // The whole PDF is built in memory before saving starts, so a failure in rendering leaves an
    // existing file as it was. This branch has no writing problems to report and returns an empty
    // list.
    const QByteArray pdf = RenderT6aPdf(form);
    fileio::SaveFileSafely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    return {};
}

}  // namespace report
