/*
 * Draws a table cell as a year strip, with month names above the period bars; both share the same
 * left edge and width, so the months line up with the bars. The periods come from the cell's own
 * data and the year from the constructor, while YearTimeline does the drawing.
 */
#include "viewer/TimelineDelegate.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "viewer/ViewerConstants.h"
#include "viewer/YearTimeline.h"

namespace viewer {

TimelineDelegate::TimelineDelegate(int year, QObject* parent) : QStyledItemDelegate(parent), year_(year) {}

void TimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Draws the cell's background and selection first, so the timeline lies on top.
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant periods = index.data(kPeriodsRole);
    if (!periods.canConvert<QList<VacationPeriod>>()) {
        return;
    }
    const QRect inner =
        option.rect.adjusted(kTimelinePaddingPx, kTimelinePaddingPx, -kTimelinePaddingPx, -kTimelinePaddingPx);
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * kMonthLabelScale);
    // A 34-pixel cell has 26 inside its padding; a 12-pixel label leaves 14 for the bars, and
    // taller cells stop at 16.
    const int labelHeight = QFontMetrics(small).height();
    const QRectF labels(inner.left(), inner.top(), inner.width(), labelHeight);
    // The bars keep one height however many period lines the row holds.
    const QRectF bars(inner.left(), inner.top() + labelHeight, inner.width(),
                      std::clamp(inner.height() - labelHeight, 0, kTimelineBarHeightPx));
    painter->save();
    painter->setPen(kMutedText);
    YearTimeline::paintMonthNames(*painter, labels, year_, small);
    // Converts millimetre sizes to pixels: at 96 dpi, about 3.78 per millimetre.
    const double pxPerMm = painter->device()->logicalDpiX() / kMmPerInch;
    YearTimeline::paint(*painter, bars, periods.value<QList<VacationPeriod>>(), year_, pxPerMm);
    painter->restore();
}

QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return QSize(std::max(base.width(), kTimelineColumnWidth), std::max(base.height(), kTimelineMinRowHeight));
}

}  // namespace viewer
