/*
 * Turns texts into measured blocks and draws them, taking and returning millimetres while widths
 * and line positions are worked out in the writer's dots. Text, Cell and Field all go through
 * Measure, which on first use breaks a text into lines, lays it out and keeps the block; drawing
 * then replays the lines already measured. While dry, the drawing calls still return their
 * heights, so the same code can plan a page and then fill it. Blocks handed out by reference last
 * until ForgetLayouts empties the store.
 */
#include "report/PdfPainter.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include "report/Hyphenator.h"

namespace report {

namespace {

constexpr char kFontFamily[] = "DejaVu Sans";
constexpr double kWidthSlack = 0.995;        // a line measured to fit is laid out a hair narrower than its room
constexpr std::size_t kLayoutsKept = 20000;  // laid-out texts kept from page to page
const QChar kHyphen(u'-');

// Size in tenths of a point, doubled, with the lowest bit for bold: 10 pt gives 200, bold 201.
// Sizes within the same tenth share a key.
int PointsKey(double points, bool bold) { return static_cast<int>(points * 10) * 2 + (bold ? 1 : 0); }

}  // namespace

double PdfBlock::Height(int from, int to) const {
    if (from >= to) {
        return 0;
    }
    return tops[static_cast<std::size_t>(to - 1)] + heights[static_cast<std::size_t>(to - 1)] -
           tops[static_cast<std::size_t>(from)];
}

PdfPainter::PdfPainter(QPainter& painter, QPdfWriter& writer, double captionPoints)
    : painter_(painter), writer_(writer), captionPoints_(captionPoints) {}

// The reference stays good while further sizes are added, since a std::map does not move its
// elements.
const QFont& PdfPainter::Font(double points, bool bold) {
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

const QFontMetricsF& PdfPainter::Metrics(const QFont& font) const {
    const QString key = font.key();
    auto found = metrics_.find(key);
    if (found == metrics_.end()) {
        // Measured against the writer as paint device, so that widths come out in its dots and
        // compare directly with PdfPx values.
        found = metrics_.insert(key, QFontMetricsF(font, &writer_));
    }
    return *found;
}

double PdfPainter::WidthPx(const QString& text, const QFont& font) const {
    return Metrics(font).horizontalAdvance(text);
}

void PdfPainter::ForgetLayouts() {
    if (blocks_.size() > kLayoutsKept) {
        // Everything goes at once, not the oldest first, so any reference from Measure dangles
        // afterwards. The fonts and the cached widths stay.
        blocks_.clear();
    }
}

double PdfPainter::Width(const QString& text, double points, bool bold) {
    const WidthKey key{text, PointsKey(points, bold)};
    auto found = widths_.constFind(key);
    if (found == widths_.cend()) {
        double widest = 0;
        // A text with its own line breaks is as wide as its widest paragraph.
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            widest = std::max(widest, WidthPx(paragraph, Font(points, bold)));
        }
        found = widths_.insert(key, PdfMm(widest));
    }
    return *found;
}

double PdfPainter::LeastWidth(const QString& text, double points, bool bold) {
    const WidthKey key{text, PointsKey(points, bold)};
    auto found = leastWidths_.constFind(key);
    if (found == leastWidths_.cend()) {
        const QFont& font = Font(points, bold);
        const double hyphen = WidthPx(QString(kHyphen), font);
        double least = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            int from = 0;
            // Each piece before a break is measured with the hyphen it would end in, unless the
            // word has its own there. Breaks at 2 and 4 in a six-letter word give letters 1-2 and
            // 3-4 with a hyphen and 5-6 without.
            for (const int at : Hyphenator::Russian().Breaks(word)) {
                const bool own = word.at(at - 1) == kHyphen;
                least = std::max(least, WidthPx(word.mid(from, at - from), font) + (own ? 0 : hyphen));
                from = at;
            }
            least = std::max(least, WidthPx(word.mid(from), font));
        }
        found = leastWidths_.insert(key, PdfMm(least));
    }
    return *found;
}

std::pair<QString, QString> PdfPainter::SplitToFit(const QString& before, const QString& word, double roomPx,
                                                   const QFont& font) const {
    const std::vector<int> breaks = Hyphenator::Russian().Breaks(word);
    // Tried from the last break backwards, so the first head that fits is the longest. The added
    // hyphen counts towards the width, and so does `before`, though it is not returned.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        const bool own = word.at(*it - 1) == kHyphen;
        const QString head = word.left(*it) + (own ? QString() : QString(kHyphen));
        if (WidthPx(before + head, font) <= roomPx) {
            return {head, word.mid(*it)};
        }
    }
    return {};
}

QStringList PdfPainter::BreakLines(const QString& text, double widthMm, double points, bool bold) {
    const QFont& font = Font(points, bold);
    // For 100 mm this is 1181.1 * 0.995, about 1175 dots.
    const double room = PdfPx(widthMm) * kWidthSlack;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (WidthPx(candidate, font) <= room) {
                line = candidate;
                continue;
            }
            // A word that does not fit the line goes to the next one; only a word longer than a whole
            // line is broken, between syllables.
            QString rest = word;
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // Each pass puts one full line out and shortens the rest. A single character is left
            // alone even if it is wider than the room, or the loop would not end.
            while (rest.size() > 1 && WidthPx(rest, font) > room) {
                auto [head, tail] = SplitToFit(QString(), rest, room, font);
                if (head.isEmpty()) {
                    // Not one syllable fits: the word is cut where the room ends, as a last resort.
                    qsizetype fits = 1;
                    // Starting from one character guarantees progress, and the bound leaves at
                    // least one for the tail.
                    while (fits + 1 < rest.size() && WidthPx(rest.left(fits + 1), font) <= room) {
                        ++fits;
                    }
                    // With more than one unit taken, a cut after the first half of a surrogate
                    // pair steps back, so that the pair begins the next line whole.
                    if (rest.at(fits - 1).isHighSurrogate() && fits > 1) {
                        --fits;
                    }
                    head = rest.left(fits);
                    tail = rest.mid(fits);
                }
                lines << head;
                rest = tail;
            }
            // The remainder opens a new line that the following words may still join.
            line = rest;
        }
        // Added even when empty, so a blank line in the text keeps its height.
        lines << line;
    }
    return lines;
}

PdfBlock PdfPainter::Layout(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold) {
    PdfBlock block;
    if (text.isEmpty()) {
        return block;
    }
    const QString broken = BreakLines(text, widthMm, points, bold).join(QChar::LineSeparator);
    block.layout = std::make_shared<QTextLayout>(broken, Font(points, bold), &writer_);
    QTextOption option(align);
    // The lines are already chosen, so Qt breaks only at the separators and the result matches
    // BreakLines.
    option.setWrapMode(QTextOption::ManualWrap);
    block.layout->setTextOption(option);
    block.layout->setCacheEnabled(true);  // drawn as shaped for measuring
    const double width = PdfPx(widthMm);
    double height = 0;
    block.layout->beginLayout();
    for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
        // The full width, not the slightly smaller room used for breaking, so that alignment is
        // relative to the whole box.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        block.tops.push_back(PdfMm(height));
        block.heights.push_back(PdfMm(line.height()));
        height += line.height();
    }
    block.layout->endLayout();
    block.heightMm = PdfMm(height);
    return block;
}

const PdfBlock& PdfPainter::Measure(const QString& text, double widthMm, double points, Qt::Alignment align,
                                    bool bold) {
    // The width is cut to hundredths of a millimetre: 62.456 becomes 6245, and widths that agree
    // so far share the first one's layout.
    Key key{text, static_cast<int>(widthMm * 100), PointsKey(points, bold), static_cast<int>(align)};
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
        PdfBlock block = Layout(text, widthMm, points, align, bold);
        // An unordered_map keeps its elements in place when it grows, so a caller may hold one
        // block while measuring others.
        found = blocks_.emplace(std::move(key), std::move(block)).first;
    }
    return found->second;
}

void PdfPainter::DrawLines(const PdfBlock& block, double x, double y, int from, int to) {
    if (dry_ || !block.layout || from >= to) {
        return;
    }
    const QPointF origin(PdfPx(x), PdfPx(y - block.tops[static_cast<std::size_t>(from)]));
    for (int i = from; i < to; ++i) {
        block.layout->lineAt(i).draw(&painter_, origin);
    }
}

void PdfPainter::Frame(double x, double y, double w, double h) {
    if (!dry_) {
        painter_.drawRect(QRectF(PdfPx(x), PdfPx(y), PdfPx(w), PdfPx(h)));
    }
}

void PdfPainter::Line(double x1, double y1, double x2, double y2) {
    if (!dry_) {
        painter_.drawLine(QPointF(PdfPx(x1), PdfPx(y1)), QPointF(PdfPx(x2), PdfPx(y2)));
    }
}

double PdfPainter::Text(double x, double y, double w, const QString& text, double points, Qt::Alignment align,
                        bool bold) {
    const PdfBlock& block = Measure(text, w, points, align, bold);
    DrawLines(block, x, y, 0, block.LineCount());
    return block.heightMm;
}

double PdfPainter::Cell(double x, double y, double w, double minHeight, const QString& text, double points) {
    const PdfBlock& block = Measure(text, w - 2 * kCellPaddingMm, points, Qt::AlignHCenter);
    // The padding is full on each side but shared between top and bottom: a text 8 mm high with a
    // minimum of 6 makes a 9 mm cell and starts 0.5 mm down.
    const double h = std::max(minHeight, block.heightMm + kCellPaddingMm);
    Frame(x, y, w, h);
    DrawLines(block, x + kCellPaddingMm, y + (h - block.heightMm) / 2, 0, block.LineCount());
    return h;
}

// Must agree with what Field returns, as it lets a caller level the lines of neighbouring fields
// before drawing them.
double PdfPainter::FieldHeight(double w, const QString& value, double points) {
    return std::max(kFieldLineMm, Measure(value, w, points, Qt::AlignHCenter).heightMm) + kCaptionMm;
}

double PdfPainter::Field(double x, double y, double w, const QString& value, const char* caption, double points) {
    const PdfBlock& block = Measure(value, w, points, Qt::AlignHCenter);
    const double lineY = y + std::max(kFieldLineMm, block.heightMm);
    // The value rests on the line: one 4 mm high starts 1 mm down, while one of 8 mm pushes the
    // line to 8 and the field takes 11. The caption counts as 3 mm whatever height Text returns.
    DrawLines(block, x, lineY - block.heightMm, 0, block.LineCount());
    Line(x, lineY, x + w, lineY);
    Text(x, lineY, w, QString::fromUtf8(caption), captionPoints_, Qt::AlignHCenter);
    return lineY + kCaptionMm - y;
}

// Takes effect even while dry, unlike the drawing calls.
void PdfPainter::NewPage() { writer_.newPage(); }

}  // namespace report
