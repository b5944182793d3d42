/*
 * Draws a table cell of several text lines, some in the conflict colour, and reports the size it
 * needs. paint() and sizeHint() both complete the style option and pass it to layOut(), which
 * builds a small rich-text document, so the measured height and the drawn text come from the same
 * layout. The style still draws everything in the cell but the text.
 */
#include "viewer/PeriodLinesDelegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

#include "viewer/ViewerConstants.h"

namespace viewer {

PeriodLinesDelegate::PeriodLinesDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int PeriodLinesDelegate::textMargin(const QStyleOptionViewItem& option) {
    // As the item views keep their text off the cell's edges.
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// Expects an option already completed by initStyleOption(), which sets the text, the font and the
// index that the line kinds are read from.
void PeriodLinesDelegate::layOut(QTextDocument& document, const QStyleOptionViewItem& option, double width) const {
    // The item view hands the lines over joined by line separators.
    QString text = option.text;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QList<int> kinds = option.index.data(kLineKindsRole).value<QList<int>>();
    // pre-wrap keeps runs of spaces, which HTML would otherwise fold into one, and still lets long
    // lines wrap.
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            html += QStringLiteral("<br>");
        }
        // Without escaping, a "<" or "&" in a name would be read as markup.
        const QString line = lines.at(i).toHtmlEscaped();
        // A list that is missing or shorter than the lines falls back to plain for the rest.
        if (kinds.value(i, kPlainLine) == kConflictLine) {
            // Both values go in by one arg() call, so a "%1" inside the line itself is not
            // replaced.
            html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kConflictColour.name(), line);
        } else {
            html += line;
        }
    }
    html += QStringLiteral("</div>");
    // The document's own margin would shift the text, as the callers already allow for
    // textMargin().
    document.setDocumentMargin(0);
    document.setDefaultFont(option.font);
    document.setHtml(html);
    document.setTextWidth(width);
}

void PeriodLinesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QString text = shown.text;
    // The cell's background, selection and focus as any cell has them; the text comes after.
    shown.text.clear();
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);

    // The style may use the text to work out its rectangle, so it is put back before
    // subElementRect() is asked.
    shown.text = text;
    const int margin = textMargin(shown);
    const QRect textRect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &shown, widget).adjusted(margin, 0, -margin, 0);
    QTextDocument document;
    layOut(document, shown, textRect.width());
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = (shown.state & QStyle::State_Selected) != 0;
    // This colour reaches only text without one of its own; conflict lines keep theirs even in a
    // selected cell.
    context.palette.setColor(
        QPalette::Text, shown.palette.color(shown.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                            selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    painter->translate(textRect.topLeft());
    // Text that does not fit is cut at the cell instead of running into its neighbours.
    painter->setClipRect(QRect(QPoint(0, 0), textRect.size()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize PeriodLinesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const int margin = textMargin(shown);
    QTextDocument document;
    // Wrapped to the cell's width when the view tells it, else each line whole.
    layOut(document, shown, option.rect.isValid() ? option.rect.width() - 2 * margin : -1);
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // Rounded up so that a fraction of a pixel does not force a wrap: 100.2 with a margin of 3
    // gives 107.
    const int width = static_cast<int>(std::ceil(document.idealWidth())) + 2 * margin;
    const int height = static_cast<int>(std::ceil(document.size().height())) + 2 * margin;
    return QSize(std::max(base.width(), width), std::max(base.height(), height));
}

}  // namespace viewer
