#pragma once
// Drawing a document's PDF in millimetres: texts laid out once for a width and drawn line by
// line, framed cells, values written over a line with a caption under it. A text wraps at its
// spaces; a word too long for the width is broken between syllables with a hyphen (Russian
// hyphenation patterns), and only a word with no such place that fits is cut where it must be.
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include "report/PdfPage.h"

class QPainter;
class QPdfWriter;
class QTextLayout;

namespace report {

inline constexpr double kFieldLineMm = 5;  // the least height of a value written over a line
inline constexpr double kCaptionMm = 3;    // a caption under such a line
inline constexpr double kCellPaddingMm = 1;

// A text laid out once for a width: its lines, measured before anything is placed.
struct PdfBlock {
    std::shared_ptr<QTextLayout> layout;  // none for an empty text
    std::vector<double> tops;             // of each line, mm from the block's top
    std::vector<double> heights;
    double heightMm = 0;

    int LineCount() const { return static_cast<int>(heights.size()); }
    // Height of lines [from, to).
    double Height(int from, int to) const;
};

class PdfPainter {
public:
    PdfPainter(QPainter& painter, QPdfWriter& writer, double captionPoints);

    const QFont& Font(double points, bool bold = false);

    // The lines a text takes in `widthMm`: wrapped at spaces, long words hyphenated.
    QStringList BreakLines(const QString& text, double widthMm, double points, bool bold = false);
    // The text on one line, and the narrowest it can be broken to without cutting a syllable.
    double Width(const QString& text, double points, bool bold = false);
    double LeastWidth(const QString& text, double points, bool bold = false);

    // Texts repeat from line to line (the unit, a name): each is laid out once per width.
    // `widthMm` is the room for the text itself.
    const PdfBlock& Measure(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold = false);
    // Lets go of the laid-out texts when there are many (their blocks are gone then): called
    // where no block is held, as widths change page by page.
    void ForgetLayouts();

    // Lines [from, to) of a block with their top at (x, y): each line drawn by itself, so a
    // line at a page's edge is on one page only.
    void DrawLines(const PdfBlock& block, double x, double y, int from, int to);
    void Frame(double x, double y, double w, double h);
    void Line(double x1, double y1, double x2, double y2);
    // While dry, everything is measured and nothing drawn.
    void SetDry(bool dry) { dry_ = dry; }

    // A whole text at (x, y) in a box of width w; returns its height.
    double Text(double x, double y, double w, const QString& text, double points, Qt::Alignment align,
                bool bold = false);
    // A framed cell with its text centred; the cell grows with the text. Returns its height.
    double Cell(double x, double y, double w, double minHeight, const QString& text, double points);
    // A value written over a line with its caption below, like the form's signature fields; the
    // value wraps and pushes the line down. Returns the height taken.
    double FieldHeight(double w, const QString& value, double points);
    double Field(double x, double y, double w, const QString& value, const char* caption, double points);

    void NewPage();
    QPainter& Painter() { return painter_; }

private:
    struct Key {
        QString text;
        int width;
        int points;
        int align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return qHashMulti(0, key.text, key.width, key.points, key.align);
        }
    };
    using WidthKey = std::pair<QString, int>;

    double WidthPx(const QString& text, const QFont& font) const;
    const QFontMetricsF& Metrics(const QFont& font) const;
    PdfBlock Layout(const QString& text, double widthMm, double points, Qt::Alignment align, bool bold);
    // The word's start that fits `room` after `before`, with its hyphen; empty when none does.
    std::pair<QString, QString> SplitToFit(const QString& before, const QString& word, double roomPx,
                                           const QFont& font) const;

    QPainter& painter_;
    QPdfWriter& writer_;
    double captionPoints_;
    std::map<std::pair<int, bool>, QFont> fonts_;
    mutable QHash<QString, QFontMetricsF> metrics_;  // by the font's key
    std::unordered_map<Key, PdfBlock, KeyHash> blocks_;
    QHash<WidthKey, double> widths_;
    QHash<WidthKey, double> leastWidths_;
    bool dry_ = false;
};

}  // namespace report
