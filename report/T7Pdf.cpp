#include "report/T7Pdf.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "report/T7Form.h"

namespace report {

namespace {

// Geometry in millimetres on the printable area of an A4 landscape page.
constexpr int kResolution = 300;  // dots per inch of the PDF's drawing
constexpr double kMarginMm = 10;
constexpr double kPageWidthMm = 297 - 2 * kMarginMm;
constexpr double kPageHeightMm = 210 - 2 * kMarginMm;
constexpr std::array<double, kT7Columns> kColumnMm = {28, 29, 44, 16, 18, 23, 23, 22, 20, 54};
constexpr double kHeaderRowMm = 8;     // each of the three header rows
constexpr double kNumberRowMm = 5;     // the row of column numbers
constexpr double kMinLineMm = 7;
constexpr double kCellPaddingMm = 1;
constexpr double kTableTopMm = 66;     // the table's top on the first page, under the header block
constexpr double kFooterMm = 16;
constexpr double kSmallPt = 6;
constexpr double kTextPt = 8;
constexpr double kNotePt = 7;
constexpr double kHeaderPt = 6.5;
constexpr double kTitlePt = 13;
constexpr char kFontFamily[] = "DejaVu Sans";

class PdfPainter {
public:
    PdfPainter(QPainter& painter, QPdfWriter& writer) : painter_(painter), writer_(writer) {}

    double Px(double mm) const { return mm * kResolution / 25.4; }
    QRectF Rect(double x, double y, double w, double h) const { return {Px(x), Px(y), Px(w), Px(h)}; }

    void SetFont(double points, bool bold = false) {
        QFont font(QString::fromLatin1(kFontFamily));
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    void Text(double x, double y, double w, double h, const QString& text, int flags) {
        painter_.drawText(Rect(x, y, w, h), flags | Qt::TextWordWrap, text);
    }

    void Cell(double x, double y, double w, double h, const QString& text, int flags = Qt::AlignCenter) {
        painter_.drawRect(Rect(x, y, w, h));
        const double pad = kCellPaddingMm;
        Text(x + pad, y + pad / 2, w - 2 * pad, h - pad, text, flags);
    }

    void Line(double x1, double y1, double x2, double y2) { painter_.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))); }

    // A value written over a line with its caption below, like the form's signature fields.
    void Field(double x, double y, double w, const QString& value, const char* caption) {
        SetFont(kTextPt);
        Text(x, y, w, 5, value, Qt::AlignHCenter | Qt::AlignBottom);
        Line(x, y + 5, x + w, y + 5);
        SetFont(kSmallPt);
        Text(x, y + 5, w, 3, QString::fromUtf8(caption), Qt::AlignHCenter | Qt::AlignTop);
    }

    double TextHeightMm(double widthMm, const QString& text, double points) {
        SetFont(points);
        const QRectF bounds = painter_.boundingRect(QRectF(0, 0, Px(widthMm - 2 * kCellPaddingMm), Px(1000)),
                                                    Qt::TextWordWrap | Qt::AlignLeft, text);
        return bounds.height() * 25.4 / kResolution + kCellPaddingMm;
    }

    void NewPage() { writer_.newPage(); }

private:
    QPainter& painter_;
    QPdfWriter& writer_;
};

QString Utf(const char* text) { return QString::fromUtf8(text); }

void DrawHeaderBlock(PdfPainter& p, const T7Form& form) {
    const T7Header& h = form.Header();
    const double right = kPageWidthMm;
    p.SetFont(kSmallPt);
    p.Text(right - 110, 0, 110, 3, Utf(t7text::kFormName), Qt::AlignRight | Qt::AlignTop);
    p.Text(right - 110, 3, 110, 3, Utf(t7text::kFormApproval), Qt::AlignRight | Qt::AlignTop);

    // The code box: ОКУД and ОКПО.
    const double box = 30;
    p.SetFont(kTextPt);
    p.Cell(right - box, 8, box, 5, Utf(t7text::kCode));
    p.Cell(right - box, 13, box, 5, Utf(t7text::kOkudCode));
    p.Cell(right - box, 18, box, 5, h.okpo);
    p.Text(right - box - 40, 13, 38, 5, Utf(t7text::kOkudLabel), Qt::AlignRight | Qt::AlignVCenter);
    p.Text(right - box - 40, 18, 38, 5, Utf(t7text::kOkpoLabel), Qt::AlignRight | Qt::AlignVCenter);
    p.Field(0, 17, right - box - 45, h.organization, t7text::kOrganizationCaption);

    // The trade union's opinion, on the left.
    p.SetFont(kTextPt);
    p.Text(0, 30, 85, 5, Utf(t7text::kUnionOpinion), Qt::AlignLeft | Qt::AlignVCenter);
    p.Text(0, 35, 85, 5, form.UnionOpinionTail(), Qt::AlignLeft | Qt::AlignVCenter);

    // Document number, date and year, with the title under them.
    const double left = 92;
    p.Cell(left, 30, 32, 8, Utf(t7text::kDocumentNumber));
    p.Cell(left + 32, 30, 32, 8, Utf(t7text::kDocumentDate));
    p.Cell(left + 64, 30, 22, 8, Utf(t7text::kForYear));
    p.Cell(left, 38, 32, 6, h.documentNumber);
    p.Cell(left + 32, 38, 32, 6, h.documentDate);
    p.Cell(left + 64, 38, 22, 6, QString::number(form.Year()));
    p.SetFont(kTitlePt, true);
    p.Text(left - 20, 47, 126, 8, Utf(t7text::kTitle), Qt::AlignCenter);

    // The head's approval, on the right.
    const double approve = right - 80;
    p.SetFont(kTextPt, true);
    p.Text(approve, 28, 80, 5, Utf(t7text::kApprove), Qt::AlignLeft | Qt::AlignVCenter);
    p.SetFont(kTextPt);
    p.Text(approve, 33, 80, 4, Utf(t7text::kHead), Qt::AlignLeft | Qt::AlignVCenter);
    p.Field(approve, 36, 80, h.headPosition, t7text::kPositionCaption);
    p.Field(approve, 45, 30, QString(), t7text::kSignatureCaption);
    p.Field(approve + 33, 45, 47, h.headName, t7text::kNameCaption);
    p.SetFont(kTextPt);
    p.Text(approve, 55, 80, 5, T7Form::DateOrBlank(h.approvalDate), Qt::AlignLeft | Qt::AlignVCenter);
}

double ColumnX(int column) {
    double x = 0;
    for (int c = 0; c < column; ++c) x += kColumnMm[static_cast<std::size_t>(c)];
    return x;
}

double ColumnsWidth(int first, int last) { return ColumnX(last + 1) - ColumnX(first); }

// The three header rows and the row of column numbers; returns the height drawn.
double DrawTableHeader(PdfPainter& p, double y) {
    p.SetFont(kHeaderPt);
    const double full = 3 * kHeaderRowMm;
    auto column = [](int c) { return QString::fromUtf8(t7text::kColumns[static_cast<std::size_t>(c)]); };
    for (int c : {0, 1, 2, 3, 9}) p.Cell(ColumnX(c), y, ColumnsWidth(c, c), full, column(c));
    p.Cell(ColumnX(4), y, ColumnsWidth(4, 6), kHeaderRowMm, Utf(t7text::kVacation));
    p.Cell(ColumnX(4), y + kHeaderRowMm, ColumnsWidth(4, 4), 2 * kHeaderRowMm, column(4));
    p.Cell(ColumnX(5), y + kHeaderRowMm, ColumnsWidth(5, 6), kHeaderRowMm, Utf(t7text::kDate));
    p.Cell(ColumnX(5), y + 2 * kHeaderRowMm, ColumnsWidth(5, 5), kHeaderRowMm, column(5));
    p.Cell(ColumnX(6), y + 2 * kHeaderRowMm, ColumnsWidth(6, 6), kHeaderRowMm, column(6));
    p.Cell(ColumnX(7), y, ColumnsWidth(7, 8), kHeaderRowMm, Utf(t7text::kPostponement));
    p.Cell(ColumnX(7), y + kHeaderRowMm, ColumnsWidth(7, 7), 2 * kHeaderRowMm, column(7));
    p.Cell(ColumnX(8), y + kHeaderRowMm, ColumnsWidth(8, 8), 2 * kHeaderRowMm, column(8));
    for (int c = 0; c < kT7Columns; ++c) p.Cell(ColumnX(c), y + full, ColumnsWidth(c, c), kNumberRowMm, QString::number(c + 1));
    return full + kNumberRowMm;
}

double LineHeight(PdfPainter& p, const T7Line& line) {
    double height = kMinLineMm;
    for (int c = 0; c < kT7Columns; ++c) {
        const double points = c == kNoteColumn ? kNotePt : kTextPt;
        height = std::max(height, p.TextHeightMm(ColumnsWidth(c, c), line.cells[static_cast<std::size_t>(c)], points));
    }
    return height;
}

void DrawLine(PdfPainter& p, const T7Line& line, double y, double height) {
    for (int c = 0; c < kT7Columns; ++c) {
        const bool wide = c == kNameColumn || c == kNoteColumn || c == kUnitColumn;
        p.SetFont(c == kNoteColumn ? kNotePt : kTextPt);
        p.Cell(ColumnX(c), y, ColumnsWidth(c, c), height, line.cells[static_cast<std::size_t>(c)],
               wide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

void DrawFooter(PdfPainter& p, const T7Form& form, double y) {
    p.SetFont(kTextPt);
    p.Text(0, y + 4, 55, 5, Utf(t7text::kHrHead), Qt::AlignLeft | Qt::AlignBottom);
    p.Field(57, y + 4, 60, form.Header().hrPosition, t7text::kPositionCaption);
    p.Field(122, y + 4, 40, QString(), t7text::kSignatureCaption);
    p.Field(167, y + 4, 60, form.Header().hrName, t7text::kNameCaption);
}

}  // namespace

QByteArray RenderT7Pdf(const T7Form& form) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    writer.setTitle(QString::fromUtf8(t7text::kTitle) + QStringLiteral(" ") + QString::number(form.Year()));
    writer.setCreator(QStringLiteral("Пересечение отпусков"));
    QPainter painter(&writer);
    QPen pen(Qt::black);
    pen.setWidthF(1.5);
    painter.setPen(pen);
    PdfPainter p(painter, writer);

    DrawHeaderBlock(p, form);
    double y = kTableTopMm;
    y += DrawTableHeader(p, y);
    bool lineOnPage = false;
    const std::vector<T7Line>& lines = form.Lines();
    for (std::size_t first = 0; first < lines.size();) {
        // One employee's lines go together; a group that does not fit starts a new page.
        std::size_t last = first;
        while (last + 1 < lines.size() && lines[last + 1].row == lines[first].row) ++last;
        std::vector<double> heights;
        double groupHeight = 0;
        for (std::size_t i = first; i <= last; ++i) {
            heights.push_back(LineHeight(p, lines[i]));
            groupHeight += heights.back();
        }
        if (lineOnPage && y + groupHeight > kPageHeightMm) {
            p.NewPage();
            y = DrawTableHeader(p, 0);
            lineOnPage = false;
        }
        for (std::size_t i = first; i <= last; ++i) {
            const double height = heights[i - first];
            if (lineOnPage && y + height > kPageHeightMm) {  // only a group taller than a whole page
                p.NewPage();
                y = DrawTableHeader(p, 0);
            }
            DrawLine(p, lines[i], y, height);
            y += height;
            lineOnPage = true;
        }
        first = last + 1;
    }
    if (y + kFooterMm > kPageHeightMm) {
        p.NewPage();
        y = 0;
    }
    DrawFooter(p, form, y);
    painter.end();
    return bytes;
}

}  // namespace report
