#include "report/T7Pdf.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include "report/PdfPage.h"
#include "report/PdfPainter.h"
#include "report/PdfTable.h"
#include "report/T7Form.h"

namespace report {

namespace {

// Geometry in millimetres on the printable area of the form's page.
constexpr double kPageWidthMm = kFormPage.WidthMm();
constexpr double kPageHeightMm = kFormPage.HeightMm();
constexpr double kHeaderRowMm = 8;  // the header block's cells
constexpr double kHeaderGapMm = 4;  // between the header block and the table
constexpr double kFooterGapMm = 4;  // between the table and the signature
constexpr double kSmallPt = 6;
constexpr double kTextPt = 8;
constexpr double kNotePt = 7;
constexpr double kTitlePt = 13;
constexpr double kPenWidth = 1.5;
constexpr qsizetype kExpectedBytes = 1 << 20;  // room for a long schedule's document at once

// The table's columns: the texts of the plan fitted page by page, the dates and numbers as wide
// as they are, the columns filled in by hand (7 to 9) at a width to write in, the note narrow
// when empty.
const std::vector<PdfColumn> kColumns = {
    {16, 70, true, true, kTextPt, Qt::AlignLeft},      // unit
    {18, 70, true, true, kTextPt, Qt::AlignLeft},      // position
    {26, 80, true, true, kTextPt, Qt::AlignLeft},      // name
    {13, 30, true, false, kTextPt, Qt::AlignHCenter},  // personnel number
    {16, 20, true, false, kTextPt, Qt::AlignHCenter},  // days
    {18, 22, true, false, kTextPt, Qt::AlignHCenter},  // planned date
    {20, 20, false, true, kTextPt, Qt::AlignHCenter},  // actual date: by hand
    {22, 22, false, true, kTextPt, Qt::AlignHCenter},  // basis: by hand
    {20, 20, false, true, kTextPt, Qt::AlignHCenter},  // expected date: by hand
    {10, 60, true, true, kNotePt, Qt::AlignLeft},      // note
};

QString Utf(const char* text) { return QString::fromUtf8(text); }

// The header block: the form's name and codes, the organisation, the union's opinion, the
// document's number, date and year with the title, and the head's approval. Every value wraps
// and pushes what stands under it down. Returns its height.
double DrawHeaderBlock(PdfPainter& p, const T7Form& form) {
    const DocumentHeader& h = form.Header();
    const double right = kPageWidthMm;
    p.Text(right - 110, 0, 110, Utf(t7text::kFormName), kSmallPt, Qt::AlignRight);
    p.Text(right - 110, 3, 110, Utf(t7text::kFormApproval), kSmallPt, Qt::AlignRight);

    // The code box (ОКУД, ОКПО) and the organisation.
    const double box = 30;
    double codes = 8;
    codes += p.Cell(right - box, codes, box, 5, Utf(t7text::kCode), kTextPt);
    p.Text(right - box - 40, codes + 1, 38, Utf(t7text::kOkudLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - box, codes, box, 5, Utf(t7text::kOkudCode), kTextPt);
    p.Text(right - box - 40, codes + 1, 38, Utf(t7text::kOkpoLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - box, codes, box, 5, h.okpo, kTextPt);
    const double organizationWidth = right - box - 45;
    const double organizationTop = std::max(
        8.0,
        22 - std::max(kFieldLineMm, p.Measure(h.organization, organizationWidth, kTextPt, Qt::AlignHCenter).heightMm));
    const double organizationBottom = organizationTop + p.Field(0, organizationTop, organizationWidth, h.organization,
                                                                t7text::kOrganizationCaption, kTextPt);
    const double band = std::max(codes, organizationBottom) + 4;

    // The union's opinion, on the left.
    double left = band + 1;
    left += p.Text(0, left, 85, Utf(t7text::kUnionOpinion), kTextPt, Qt::AlignLeft) + 1;
    left += p.Text(0, left, 85, form.UnionOpinionTail(), kTextPt, Qt::AlignLeft);

    // Document number, date and year, with the title under them.
    const double middle = 92;
    double centre = band + 2;
    const double numberHeight =
        std::max({kHeaderRowMm, p.Measure(Utf(t7text::kDocumentNumber), 30, kTextPt, Qt::AlignHCenter).heightMm});
    p.Cell(middle, centre, 32, numberHeight, Utf(t7text::kDocumentNumber), kTextPt);
    p.Cell(middle + 32, centre, 32, numberHeight, Utf(t7text::kDocumentDate), kTextPt);
    p.Cell(middle + 64, centre, 22, numberHeight, Utf(t7text::kForYear), kTextPt);
    centre += numberHeight;
    const double valueHeight =
        std::max({6.0, p.Measure(h.documentNumber, 30, kTextPt, Qt::AlignHCenter).heightMm + kCellPaddingMm,
                  p.Measure(h.documentDate, 30, kTextPt, Qt::AlignHCenter).heightMm + kCellPaddingMm});
    p.Cell(middle, centre, 32, valueHeight, h.documentNumber, kTextPt);
    p.Cell(middle + 32, centre, 32, valueHeight, h.documentDate, kTextPt);
    p.Cell(middle + 64, centre, 22, valueHeight, QString::number(form.Year()), kTextPt);
    centre += valueHeight + 3;
    centre += p.Text(middle - 20, centre, 126, Utf(t7text::kTitle), kTitlePt, Qt::AlignHCenter, true);

    // The head's approval, on the right.
    const double approve = right - 80;
    double approval = band;
    approval += p.Text(approve, approval, 80, Utf(t7text::kApprove), kTextPt, Qt::AlignLeft, true) + 1;
    approval += p.Text(approve, approval, 80, Utf(t7text::kHead), kTextPt, Qt::AlignLeft);
    approval += p.Field(approve, approval, 80, h.headPosition, t7text::kPositionCaption, kTextPt) + 1;
    const double nameTop = approval;
    const double signatureHeight = p.FieldHeight(30, QString(), kTextPt);
    const double nameHeight = p.FieldHeight(47, h.headName, kTextPt);
    const double tallest = std::max(signatureHeight, nameHeight);
    p.Field(approve, nameTop + tallest - signatureHeight, 30, QString(), t7text::kSignatureCaption, kTextPt);
    p.Field(approve + 33, nameTop + tallest - nameHeight, 47, h.headName, t7text::kNameCaption, kTextPt);
    approval += tallest + 2;
    approval += p.Text(approve, approval, 80, T7Form::DateOrBlank(h.approvalDate), kTextPt, Qt::AlignLeft);

    return std::max({left, centre, approval}) + kHeaderGapMm;
}

// The table's header: the three rows of the form's headings; the numbers row comes with the table.
std::vector<PdfHeaderCell> TableHeading() {
    auto column = [](int c) { return QString::fromUtf8(t7text::kColumns[static_cast<std::size_t>(c)]); };
    std::vector<PdfHeaderCell> cells;
    for (int c : {0, 1, 2, 3, 9}) {
        cells.push_back({c, c, 0, 3, column(c)});
    }
    cells.push_back({4, 6, 0, 1, Utf(t7text::kVacation)});
    cells.push_back({4, 4, 1, 2, column(4)});
    cells.push_back({5, 6, 1, 1, Utf(t7text::kDate)});
    cells.push_back({5, 5, 2, 1, column(5)});
    cells.push_back({6, 6, 2, 1, column(6)});
    cells.push_back({7, 8, 0, 1, Utf(t7text::kPostponement)});
    cells.push_back({7, 7, 1, 2, column(7)});
    cells.push_back({8, 8, 1, 2, column(8)});
    return cells;
}

double FooterHeight(PdfPainter& p, const T7Form& form) {
    return kFooterGapMm + std::max({p.FieldHeight(60, form.Header().hrPosition, kTextPt),
                                    p.FieldHeight(60, form.Header().hrName, kTextPt), kFieldLineMm + kCaptionMm});
}

void DrawFooter(PdfPainter& p, const T7Form& form, double y) {
    y += kFooterGapMm;
    const double height = FooterHeight(p, form) - kFooterGapMm;
    p.Text(0, y + height - kCaptionMm - 4, 55, Utf(t7text::kHrHead), kTextPt, Qt::AlignLeft);
    p.Field(57, y + height - p.FieldHeight(60, form.Header().hrPosition, kTextPt), 60, form.Header().hrPosition,
            t7text::kPositionCaption, kTextPt);
    p.Field(122, y + height - p.FieldHeight(40, QString(), kTextPt), 40, QString(), t7text::kSignatureCaption, kTextPt);
    p.Field(167, y + height - p.FieldHeight(60, form.Header().hrName, kTextPt), 60, form.Header().hrName,
            t7text::kNameCaption, kTextPt);
}

}  // namespace

QByteArray RenderT7Pdf(const T7Form& form) {
    QByteArray bytes;
    bytes.reserve(kExpectedBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPdfPage(writer, kFormPage);
    writer.setTitle(QString::fromUtf8(t7text::kTitle) + QStringLiteral(" ") + QString::number(form.Year()));
    writer.setCreator(QStringLiteral("Пересечение отпусков"));
    QPainter painter(&writer);
    QPen pen(Qt::black);
    pen.setWidthF(kPenWidth);
    painter.setPen(pen);
    PdfPainter p(painter, writer, kSmallPt);
    // A header block of extreme texts taller than a page is drawn smaller, never cut.
    p.SetDry(true);
    double top = DrawHeaderBlock(p, form);
    p.SetDry(false);
    if (top > kPageHeightMm) {
        const double scale = kPageHeightMm / top;
        painter.save();
        painter.scale(scale, scale);
        DrawHeaderBlock(p, form);
        painter.restore();
        top = kPageHeightMm;
    } else {
        DrawHeaderBlock(p, form);
    }

    PdfTable table(p, kColumns, TableHeading(), 3, kPageWidthMm, kPageHeightMm);
    const double footer = FooterHeight(p, form);
    const std::vector<T7Line>& lines = form.Lines();
    double y = table.Flow(
        static_cast<int>(lines.size()),
        [&](int row, int column) -> const QString& {
            return lines[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
        },
        [&](int row) { return lines[static_cast<std::size_t>(row)].employee; }, top, footer);
    if (y + footer > kPageHeightMm) {  // only with no lines at all
        p.NewPage();
        y = 0;
    }
    DrawFooter(p, form, y);
    painter.end();
    return bytes;
}

}  // namespace report
