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
constexpr double kMmPerInch = 25.4;
constexpr double kMarginMm = 10;
constexpr double kPageWidthMm = 297 - 2 * kMarginMm;
constexpr double kPageHeightMm = 210 - 2 * kMarginMm;
constexpr std::array<double, kT7Columns> kColumnMm = {28, 29, 44, 16, 18, 23, 23, 21, 23, 52};
constexpr double kHeaderRowMm = 8;  // each of the three header rows
constexpr double kNumberRowMm = 5;  // the row of column numbers
constexpr double kMinLineMm = 7;
constexpr double kCellPaddingMm = 1;
constexpr double kFieldLineMm = 5;  // the least height of a value written over a line
constexpr double kCaptionMm = 3;    // a caption under such a line
constexpr double kHeaderGapMm = 4;  // between the header block and the table
constexpr double kFooterGapMm = 4;  // between the table and the signature
constexpr double kSmallPt = 6;
constexpr double kTextPt = 8;
constexpr double kNotePt = 7;
constexpr double kHeaderPt = 6;
constexpr double kTitlePt = 13;
constexpr double kPenWidth = 1.5;
constexpr char kFontFamily[] = "DejaVu Sans";
constexpr qsizetype kExpectedBytes = 1 << 20;  // room for a long schedule's document at once

QString Utf(const char* text) { return QString::fromUtf8(text); }

// A text laid out once for a width: its lines, measured before anything is placed.
struct Block {
    std::shared_ptr<QTextLayout> layout;  // none for an empty text
    std::vector<double> tops;             // of each line, mm from the block's top
    std::vector<double> heights;
    double heightMm = 0;

    int LineCount() const { return static_cast<int>(heights.size()); }
    // Height of lines [from, to).
    double Height(int from, int to) const {
        if (from >= to) {
            return 0;
        }
        return tops[static_cast<std::size_t>(to - 1)] + heights[static_cast<std::size_t>(to - 1)] -
               tops[static_cast<std::size_t>(from)];
    }
};

class PdfPainter {
public:
    PdfPainter(QPainter& painter, QPdfWriter& writer) : painter_(painter), writer_(writer) {}

    static double Px(double mm) { return mm * kResolution / kMmPerInch; }
    static QRectF Rect(double x, double y, double w, double h) { return {Px(x), Px(y), Px(w), Px(h)}; }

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

    // Texts repeat from line to line (the unit, a name): each is laid out once. `widthMm` is the
    // room for the text itself.
    const Block& Measure(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold = false) {
        const Key key{text, static_cast<int>(widthMm * 100), static_cast<int>(points * 10) * 2 + (bold ? 1 : 0),
                      static_cast<int>(align)};
        auto found = blocks_.find(key);
        if (found == blocks_.end()) {
            found = blocks_.emplace(key, Layout(text, widthMm, points, align, bold)).first;
        }
        return found->second;
    }

    // Lines [from, to) of a block with their top at (x, y): each line drawn by itself, so a
    // line at a page's edge is on one page only.
    void DrawLines(const Block& block, double x, double y, int from, int to) {
        if (dry_ || !block.layout || from >= to) {
            return;
        }
        const QPointF origin(Px(x), Px(y - block.tops[static_cast<std::size_t>(from)]));
        for (int i = from; i < to; ++i) {
            block.layout->lineAt(i).draw(&painter_, origin);
        }
    }

    void Frame(double x, double y, double w, double h) {
        if (!dry_) {
            painter_.drawRect(Rect(x, y, w, h));
        }
    }

    void Line(double x1, double y1, double x2, double y2) {
        if (!dry_) {
            painter_.drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
        }
    }

    // While dry, everything is measured and nothing drawn.
    void SetDry(bool dry) { dry_ = dry; }

    // A whole text at (x, y) in a box of width w; returns its height.
    double Text(double x, double y, double w, const QString& text, double points, Qt::Alignment align,
                bool bold = false) {
        const Block& block = Measure(text, w, points, align, bold);
        DrawLines(block, x, y, 0, block.LineCount());
        return block.heightMm;
    }

    // A framed cell with its text centred; the cell grows with the text. Returns its height.
    double Cell(double x, double y, double w, double minHeight, const QString& text, double points = kTextPt) {
        const Block& block = Measure(text, w - 2 * kCellPaddingMm, points, Qt::AlignHCenter);
        const double h = std::max(minHeight, block.heightMm + kCellPaddingMm);
        Frame(x, y, w, h);
        DrawLines(block, x + kCellPaddingMm, y + (h - block.heightMm) / 2, 0, block.LineCount());
        return h;
    }

    // A value written over a line with its caption below, like the form's signature fields; the
    // value wraps and pushes the line down. Returns the height taken.
    double FieldHeight(double w, const QString& value) {
        return std::max(kFieldLineMm, Measure(value, w, kTextPt, Qt::AlignHCenter).heightMm) + kCaptionMm;
    }
    double Field(double x, double y, double w, const QString& value, const char* caption) {
        const Block& block = Measure(value, w, kTextPt, Qt::AlignHCenter);
        const double lineY = y + std::max(kFieldLineMm, block.heightMm);
        DrawLines(block, x, lineY - block.heightMm, 0, block.LineCount());
        Line(x, lineY, x + w, lineY);
        Text(x, lineY, w, Utf(caption), kSmallPt, Qt::AlignHCenter);
        return lineY + kCaptionMm - y;
    }

    void NewPage() { writer_.newPage(); }
    QPainter& Painter() { return painter_; }

private:
    using Key = std::tuple<QString, int, int, int>;

    Block Layout(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold) {
        Block block;
        if (text.isEmpty()) {
            return block;
        }
        block.layout = std::make_shared<QTextLayout>(text, Font(points, bold), &writer_);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        block.layout->setTextOption(option);
        block.layout->setCacheEnabled(true);  // drawn as shaped for measuring
        const double width = Px(widthMm);
        double height = 0;
        block.layout->beginLayout();
        for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            block.tops.push_back(height * kMmPerInch / kResolution);
            block.heights.push_back(line.height() * kMmPerInch / kResolution);
            height += line.height();
        }
        block.layout->endLayout();
        block.heightMm = height * kMmPerInch / kResolution;
        return block;
    }

    QPainter& painter_;
    QPdfWriter& writer_;
    std::map<std::pair<int, bool>, QFont> fonts_;
    std::map<Key, Block> blocks_;
    bool dry_ = false;
};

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
    codes += p.Cell(right - box, codes, box, 5, Utf(t7text::kCode));
    p.Text(right - box - 40, codes + 1, 38, Utf(t7text::kOkudLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - box, codes, box, 5, Utf(t7text::kOkudCode));
    p.Text(right - box - 40, codes + 1, 38, Utf(t7text::kOkpoLabel), kTextPt, Qt::AlignRight);
    codes += p.Cell(right - box, codes, box, 5, h.okpo);
    const double organizationWidth = right - box - 45;
    const double organizationTop = std::max(
        8.0,
        22 - std::max(kFieldLineMm, p.Measure(h.organization, organizationWidth, kTextPt, Qt::AlignHCenter).heightMm));
    const double organizationBottom =
        organizationTop + p.Field(0, organizationTop, organizationWidth, h.organization, t7text::kOrganizationCaption);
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
    p.Cell(middle, centre, 32, numberHeight, Utf(t7text::kDocumentNumber));
    p.Cell(middle + 32, centre, 32, numberHeight, Utf(t7text::kDocumentDate));
    p.Cell(middle + 64, centre, 22, numberHeight, Utf(t7text::kForYear));
    centre += numberHeight;
    const double valueHeight =
        std::max({6.0, p.Measure(h.documentNumber, 30, kTextPt, Qt::AlignHCenter).heightMm + kCellPaddingMm,
                  p.Measure(h.documentDate, 30, kTextPt, Qt::AlignHCenter).heightMm + kCellPaddingMm});
    p.Cell(middle, centre, 32, valueHeight, h.documentNumber);
    p.Cell(middle + 32, centre, 32, valueHeight, h.documentDate);
    p.Cell(middle + 64, centre, 22, valueHeight, QString::number(form.Year()));
    centre += valueHeight + 3;
    centre += p.Text(middle - 20, centre, 126, Utf(t7text::kTitle), kTitlePt, Qt::AlignHCenter, true);

    // The head's approval, on the right.
    const double approve = right - 80;
    double approval = band;
    approval += p.Text(approve, approval, 80, Utf(t7text::kApprove), kTextPt, Qt::AlignLeft, true) + 1;
    approval += p.Text(approve, approval, 80, Utf(t7text::kHead), kTextPt, Qt::AlignLeft);
    approval += p.Field(approve, approval, 80, h.headPosition, t7text::kPositionCaption) + 1;
    const double nameTop = approval;
    const double signatureHeight = p.FieldHeight(30, QString());
    const double nameHeight = p.FieldHeight(47, h.headName);
    const double tallest = std::max(signatureHeight, nameHeight);
    p.Field(approve, nameTop + tallest - signatureHeight, 30, QString(), t7text::kSignatureCaption);
    p.Field(approve + 33, nameTop + tallest - nameHeight, 47, h.headName, t7text::kNameCaption);
    approval += tallest + 2;
    approval += p.Text(approve, approval, 80, T7Form::DateOrBlank(h.approvalDate), kTextPt, Qt::AlignLeft);

    return std::max({left, centre, approval}) + kHeaderGapMm;
}

double ColumnX(int column) {
    double x = 0;
    for (int c = 0; c < column; ++c) {
        x += kColumnMm[static_cast<std::size_t>(c)];
    }
    return x;
}

double ColumnsWidth(int first, int last) { return ColumnX(last + 1) - ColumnX(first); }

// The three header rows and the row of column numbers, laid out once and drawn on every page.
class TableHeader {
public:
    explicit TableHeader(PdfPainter& p) : p_(p) {
        auto column = [](int c) { return QString::fromUtf8(t7text::kColumns[static_cast<std::size_t>(c)]); };
        const double full = 3 * kHeaderRowMm;
        for (int c : {0, 1, 2, 3, 9}) {
            Add(c, c, 0, full, column(c));
        }
        Add(4, 6, 0, kHeaderRowMm, Utf(t7text::kVacation));
        Add(4, 4, kHeaderRowMm, 2 * kHeaderRowMm, column(4));
        Add(5, 6, kHeaderRowMm, kHeaderRowMm, Utf(t7text::kDate));
        Add(5, 5, 2 * kHeaderRowMm, kHeaderRowMm, column(5));
        Add(6, 6, 2 * kHeaderRowMm, kHeaderRowMm, column(6));
        Add(7, 8, 0, kHeaderRowMm, Utf(t7text::kPostponement));
        Add(7, 7, kHeaderRowMm, 2 * kHeaderRowMm, column(7));
        Add(8, 8, kHeaderRowMm, 2 * kHeaderRowMm, column(8));
        for (int c = 0; c < kT7Columns; ++c) {
            Add(c, c, full, kNumberRowMm, QString::number(c + 1));
        }
    }

    static constexpr double Height() { return 3 * kHeaderRowMm + kNumberRowMm; }

    void Draw(double y) const {
        for (const HeaderCell& cell : cells_) {
            p_.Frame(cell.x, y + cell.y, cell.w, cell.h);
            const Block& block = *cell.block;
            p_.DrawLines(block, cell.x + kCellPaddingMm, y + cell.y + (cell.h - block.heightMm) / 2, 0,
                         block.LineCount());
        }
    }

private:
    struct HeaderCell {
        double x, y, w, h;
        const Block* block;
    };

    void Add(int first, int last, double y, double h, const QString& text) {
        const double w = ColumnsWidth(first, last);
        cells_.push_back(
            {ColumnX(first), y, w, h, &p_.Measure(text, w - 2 * kCellPaddingMm, kHeaderPt, Qt::AlignHCenter)});
    }

    PdfPainter& p_;
    std::vector<HeaderCell> cells_;
};

// One line of the table with its cells laid out, and how much of each cell is drawn so far.
struct PreparedLine {
    std::array<const Block*, kT7Columns> cells{};
    std::array<int, kT7Columns> drawn{};  // lines of each cell already on an earlier page

    // The height of what is left, or of the part [drawn, upTo).
    double Height(const std::array<int, kT7Columns>& upTo) const {
        double text = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text = std::max(text, cells[c]->Height(drawn[c], upTo[c]));
        }
        return std::max(kMinLineMm, text + kCellPaddingMm);
    }
    std::array<int, kT7Columns> Ends() const {
        std::array<int, kT7Columns> ends{};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            ends[c] = cells[c]->LineCount();
        }
        return ends;
    }
    double RestHeight() const { return Height(Ends()); }
    bool Started() const {
        for (const int n : drawn) {
            if (n > 0) {
                return true;
            }
        }
        return false;
    }

    // The lines of each cell that fit into `room`; nothing when not one line fits.
    std::array<int, kT7Columns> Fitting(double room) const {
        std::array<int, kT7Columns> upTo = drawn;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            while (upTo[c] < cells[c]->LineCount() &&
                   cells[c]->Height(drawn[c], upTo[c] + 1) + kCellPaddingMm <= room) {
                ++upTo[c];
            }
        }
        return upTo;
    }
};

PreparedLine Prepare(PdfPainter& p, const T7Line& line) {
    PreparedLine prepared;
    for (int c = 0; c < kT7Columns; ++c) {
        const bool wide = c == kNameColumn || c == kNoteColumn || c == kUnitColumn || c == kPositionColumn;
        prepared.cells[static_cast<std::size_t>(c)] =
            &p.Measure(line.cells[static_cast<std::size_t>(c)], ColumnsWidth(c, c) - 2 * kCellPaddingMm,
                       c == kNoteColumn ? kNotePt : kTextPt, wide ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    return prepared;
}

// Draws lines [drawn, upTo) of every cell in a row of height h at y: centred when the line is
// drawn whole, from the top when it is split over pages.
void DrawPart(PdfPainter& p, PreparedLine& line, const std::array<int, kT7Columns>& upTo, double y, double h,
              bool whole) {
    for (int c = 0; c < kT7Columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const Block& block = *line.cells[i];
        p.Frame(ColumnX(c), y, ColumnsWidth(c, c), h);
        const double textHeight = block.Height(line.drawn[i], upTo[i]);
        const double top = whole ? y + (h - textHeight) / 2 : y + kCellPaddingMm / 2;
        p.DrawLines(block, ColumnX(c) + kCellPaddingMm, top, line.drawn[i], upTo[i]);
    }
    line.drawn = upTo;
}

double FooterHeight(PdfPainter& p, const T7Form& form) {
    return kFooterGapMm + std::max({p.FieldHeight(60, form.Header().hrPosition),
                                    p.FieldHeight(60, form.Header().hrName), kFieldLineMm + kCaptionMm});
}

void DrawFooter(PdfPainter& p, const T7Form& form, double y) {
    y += kFooterGapMm;
    const double height = FooterHeight(p, form) - kFooterGapMm;
    p.Text(0, y + height - kCaptionMm - 4, 55, Utf(t7text::kHrHead), kTextPt, Qt::AlignLeft);
    p.Field(57, y + height - p.FieldHeight(60, form.Header().hrPosition), 60, form.Header().hrPosition,
            t7text::kPositionCaption);
    p.Field(122, y + height - p.FieldHeight(40, QString()), 40, QString(), t7text::kSignatureCaption);
    p.Field(167, y + height - p.FieldHeight(60, form.Header().hrName), 60, form.Header().hrName, t7text::kNameCaption);
}

// Places the table's lines page by page.
class TableFlow {
public:
    TableFlow(PdfPainter& p, const TableHeader& header, double top) : p_(p), header_(header) {
        if (top + TableHeader::Height() + kMinLineMm > kPageHeightMm) {
            p_.NewPage();
            top = 0;
        }
        header_.Draw(top);
        y_ = top + TableHeader::Height();
    }

    double Y() const { return y_; }
    static constexpr double FullRoom() { return kPageHeightMm - TableHeader::Height(); }

    // A group of lines (one employee's) starts a new page when it does not fit the room left
    // but fits a page of its own; `after` is the room that must stay free under it.
    void KeepTogether(double height, double after) {
        if (linesOnPage_ && y_ + height + after > kPageHeightMm && height + after <= FullRoom()) {
            NextPage();
        }
    }

    // Places a line whole or over pages; `after` (the footer) must fit under its last part.
    void Place(PreparedLine& line, double after) {
        while (true) {
            const double room = kPageHeightMm - y_;
            const double need = line.RestHeight();
            if (need + after <= room) {
                DrawPart(p_, line, line.Ends(), y_, need, !line.Started());
                y_ += need;
                linesOnPage_ = true;
                return;
            }
            if (linesOnPage_ && need + after <= FullRoom()) {
                NextPage();
                continue;
            }
            // Split: what fits here, the rest on the next page. When all of it would fit but
            // not with what must follow, leave some of it to go with that.
            const std::array<int, kT7Columns> upTo = line.Fitting(need <= room ? room - after : room);
            if (upTo == line.drawn) {
                if (!linesOnPage_) {
                    // Not one text line fits an empty page's room: cannot happen at these sizes,
                    // but never loop: draw the rest as it is.
                    DrawPart(p_, line, line.Ends(), y_, need, false);
                    y_ += need;
                    linesOnPage_ = true;
                    return;
                }
                NextPage();
                continue;
            }
            const double part = line.Height(upTo);
            DrawPart(p_, line, upTo, y_, part, false);
            y_ += part;
            linesOnPage_ = true;
            NextPage();
        }
    }

private:
    void NextPage() {
        p_.NewPage();
        header_.Draw(0);
        y_ = TableHeader::Height();
        linesOnPage_ = false;
    }

    PdfPainter& p_;
    const TableHeader& header_;
    double y_ = 0;
    bool linesOnPage_ = false;
};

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
    pen.setWidthF(kPenWidth);
    painter.setPen(pen);
    PdfPainter p(painter, writer);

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

    const TableHeader header(p);
    TableFlow flow(p, header, top);
    const double footer = FooterHeight(p, form);
    const std::vector<T7Line>& lines = form.Lines();
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t last = first;
        while (last + 1 < lines.size() && lines[last + 1].employee == lines[first].employee) {
            ++last;
        }
        std::vector<PreparedLine> group;
        double height = 0;
        for (std::size_t i = first; i <= last; ++i) {
            group.push_back(Prepare(p, lines[i]));
            height += group.back().RestHeight();
        }
        const bool lastGroup = last + 1 == lines.size();
        flow.KeepTogether(height, lastGroup ? footer : 0);
        for (std::size_t i = 0; i < group.size(); ++i) {
            flow.Place(group[i], lastGroup && i + 1 == group.size() ? footer : 0);
        }
        first = last + 1;
    }
    double y = flow.Y();
    if (y + footer > kPageHeightMm) {  // only with no lines at all
        p.NewPage();
        y = 0;
    }
    DrawFooter(p, form, y);
    painter.end();
    return bytes;
}

}  // namespace report
