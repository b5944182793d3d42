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
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include "report/T7Form.h"

namespace report {

namespace {

// Geometry in millimetres on the printable area of an A4 landscape page.
constexpr int kResolution = 300;  // dots per inch of the PDF's drawing
constexpr double kMarginMm = 10;
constexpr double kPageWidthMm = 297 - 2 * kMarginMm;
constexpr double kPageHeightMm = 210 - 2 * kMarginMm;
constexpr std::array<double, kT7Columns> kColumnMm = {28, 29, 44, 16, 18, 23, 23, 21, 23, 52};
constexpr double kHeaderRowMm = 8;     // each of the three header rows
constexpr double kNumberRowMm = 5;     // the row of column numbers
constexpr double kMinLineMm = 7;
constexpr double kCellPaddingMm = 1;
constexpr double kTableTopMm = 66;     // the table's top on the first page, under the header block
constexpr double kFooterMm = 16;
constexpr double kSmallPt = 6;
constexpr double kTextPt = 8;
constexpr double kNotePt = 7;
constexpr double kHeaderPt = 6;
constexpr double kTitlePt = 13;
constexpr char kFontFamily[] = "DejaVu Sans";
constexpr qsizetype kExpectedBytes = 1 << 20;  // room for a long schedule's document at once

class PdfPainter {
public:
    PdfPainter(QPainter& painter, QPdfWriter& writer) : painter_(painter), writer_(writer) {}

    double Px(double mm) const { return mm * kResolution / 25.4; }
    QRectF Rect(double x, double y, double w, double h) const { return {Px(x), Px(y), Px(w), Px(h)}; }

    const QFont& Font(double points, bool bold = false) {
        const auto key = std::pair(static_cast<int>(points * 10), bold);
        auto found = fonts_.find(key);
        if (found == fonts_.end()) {
            QFont font(QString::fromLatin1(kFontFamily));
            font.setPointSizeF(points);
            font.setBold(bold);
            font.setHintingPreference(QFont::PreferNoHinting);  // a PDF is scaled anyway; hinting only costs time
            font.setStyleStrategy(QFont::NoFontMerging);        // the one font holds every letter used
            found = fonts_.emplace(key, font).first;
        }
        return found->second;
    }

    void SetFont(double points, bool bold = false) { painter_.setFont(Font(points, bold)); }

    // A cell's text laid out once for its width; measured before the line is placed, drawn after.
    struct Block {
        std::shared_ptr<QTextLayout> layout;  // none for an empty text
        double heightMm = 0;
    };

    // Texts repeat from line to line (the unit, a name): each is laid out once.
    Block Prepare(const QString& text, double widthMm, double points, Qt::Alignment align) {
        if (text.isEmpty()) return {};
        const BlockKey key{text, static_cast<int>(widthMm * 10), static_cast<int>(points * 10), static_cast<int>(align)};
        auto found = blocks_.find(key);
        if (found == blocks_.end()) found = blocks_.emplace(key, Layout(text, widthMm, points, align)).first;
        return found->second;
    }

private:
    using BlockKey = std::tuple<QString, int, int, int>;

    Block Layout(const QString& text, double widthMm, double points, Qt::Alignment align) {
        Block block;
        block.layout = std::make_shared<QTextLayout>(text, Font(points), &writer_);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        block.layout->setTextOption(option);
        block.layout->setCacheEnabled(true);  // drawn as shaped for measuring
        const double width = Px(widthMm - 2 * kCellPaddingMm);
        double height = 0;
        block.layout->beginLayout();
        for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        block.layout->endLayout();
        block.heightMm = height * 25.4 / kResolution;
        return block;
    }

public:
    // The cell's frame, and its text centred from top to bottom.
    void DrawBlock(const Block& block, double x, double y, double w, double h) {
        painter_.drawRect(Rect(x, y, w, h));
        if (!block.layout) return;
        block.layout->draw(&painter_, QPointF(Px(x + kCellPaddingMm), Px(y + (h - block.heightMm) / 2)));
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

    void NewPage() { writer_.newPage(); }

private:
    QPainter& painter_;
    QPdfWriter& writer_;
    std::map<std::pair<int, bool>, QFont> fonts_;
    std::map<BlockKey, Block> blocks_;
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

// The three header rows and the row of column numbers, laid out once and drawn on every page.
class TableHeader {
public:
    explicit TableHeader(PdfPainter& p) {
        auto column = [](int c) { return QString::fromUtf8(t7text::kColumns[static_cast<std::size_t>(c)]); };
        const double full = 3 * kHeaderRowMm;
        for (int c : {0, 1, 2, 3, 9}) Add(p, c, c, 0, full, column(c));
        Add(p, 4, 6, 0, kHeaderRowMm, Utf(t7text::kVacation));
        Add(p, 4, 4, kHeaderRowMm, 2 * kHeaderRowMm, column(4));
        Add(p, 5, 6, kHeaderRowMm, kHeaderRowMm, Utf(t7text::kDate));
        Add(p, 5, 5, 2 * kHeaderRowMm, kHeaderRowMm, column(5));
        Add(p, 6, 6, 2 * kHeaderRowMm, kHeaderRowMm, column(6));
        Add(p, 7, 8, 0, kHeaderRowMm, Utf(t7text::kPostponement));
        Add(p, 7, 7, kHeaderRowMm, 2 * kHeaderRowMm, column(7));
        Add(p, 8, 8, kHeaderRowMm, 2 * kHeaderRowMm, column(8));
        for (int c = 0; c < kT7Columns; ++c) Add(p, c, c, full, kNumberRowMm, QString::number(c + 1));
    }

    // Returns the height drawn.
    double Draw(PdfPainter& p, double y) const {
        for (const HeaderCell& cell : cells_) p.DrawBlock(cell.block, cell.x, y + cell.y, cell.w, cell.h);
        return 3 * kHeaderRowMm + kNumberRowMm;
    }

private:
    struct HeaderCell {
        double x, y, w, h;
        PdfPainter::Block block;
    };

    void Add(PdfPainter& p, int first, int last, double y, double h, const QString& text) {
        const double w = ColumnsWidth(first, last);
        cells_.push_back({ColumnX(first), y, w, h, p.Prepare(text, w, kHeaderPt, Qt::AlignHCenter)});
    }

    std::vector<HeaderCell> cells_;
};

// One line of the table, laid out and measured before it is placed.
struct PreparedLine {
    std::array<PdfPainter::Block, kT7Columns> cells;
    double height = kMinLineMm;
};

PreparedLine Prepare(PdfPainter& p, const T7Line& line) {
    PreparedLine prepared;
    for (int c = 0; c < kT7Columns; ++c) {
        const bool wide = c == kNameColumn || c == kNoteColumn || c == kUnitColumn;
        auto& block = prepared.cells[static_cast<std::size_t>(c)];
        block = p.Prepare(line.cells[static_cast<std::size_t>(c)], ColumnsWidth(c, c), c == kNoteColumn ? kNotePt : kTextPt,
                          wide ? Qt::AlignLeft : Qt::AlignHCenter);
        prepared.height = std::max(prepared.height, block.heightMm + kCellPaddingMm);
    }
    return prepared;
}

void Draw(PdfPainter& p, const PreparedLine& line, double y) {
    for (int c = 0; c < kT7Columns; ++c) {
        p.DrawBlock(line.cells[static_cast<std::size_t>(c)], ColumnX(c), y, ColumnsWidth(c, c), line.height);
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
    bytes.reserve(kExpectedBytes);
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
    const TableHeader header(p);
    double y = kTableTopMm;
    y += header.Draw(p, y);
    bool lineOnPage = false;
    const std::vector<T7Line>& lines = form.Lines();
    for (std::size_t first = 0; first < lines.size();) {
        // One employee's lines go together; a group that does not fit starts a new page.
        std::size_t last = first;
        while (last + 1 < lines.size() && lines[last + 1].row == lines[first].row) ++last;
        std::vector<PreparedLine> group;
        double groupHeight = 0;
        for (std::size_t i = first; i <= last; ++i) {
            group.push_back(Prepare(p, lines[i]));
            groupHeight += group.back().height;
        }
        if (lineOnPage && y + groupHeight > kPageHeightMm) {
            p.NewPage();
            y = header.Draw(p, 0);
            lineOnPage = false;
        }
        for (const PreparedLine& line : group) {
            if (lineOnPage && y + line.height > kPageHeightMm) {  // only a group taller than a whole page
                p.NewPage();
                y = header.Draw(p, 0);
            }
            Draw(p, line, y);
            y += line.height;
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
