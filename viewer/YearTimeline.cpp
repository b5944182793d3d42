#include "viewer/YearTimeline.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

QRectF monthCell(const QRectF& rect, int year, int month) {
    const QDate first(year, month, 1);
    const double left = YearTimeline::xOf(rect, year, first);
    const double right = YearTimeline::xOf(rect, year, first.addMonths(1));
    return QRectF(left, rect.top(), right - left, rect.height());
}

}  // namespace

double YearTimeline::xOf(const QRectF& rect, int year, const QDate& day) {
    const QDate first(year, 1, 1);
    const double daysInYear = static_cast<double>(first.daysInYear());
    return rect.left() + rect.width() * static_cast<double>(first.daysTo(day)) / daysInYear;
}

void YearTimeline::paint(QPainter& painter, const QRectF& rect, const QList<VacationPeriod>& periods,
                         int year, double pxPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (int month = 1; month <= 12; ++month) {
        painter.setBrush(month % 2 == 1 ? kMonthShadeA : kMonthShadeB);
        painter.drawRect(monthCell(rect, year, month));
    }
    painter.setPen(QPen(kMonthLine, kMonthLinePenMm * pxPerMm));
    for (int month = 2; month <= 12; ++month) {
        const double x = xOf(rect, year, QDate(year, month, 1));
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }

    const QDate yearStart(year, 1, 1);
    const QDate yearEnd(year, 12, 31);
    const double inset = std::min(kTimelineBarInsetMm * pxPerMm, rect.height() / 4.0);
    const double top = rect.top() + inset;
    const double height = rect.height() - 2.0 * inset;
    painter.setPen(Qt::NoPen);
    for (const VacationPeriod& period : periods) {
        if (!period.start().isValid()) {
            continue;
        }
        painter.setBrush(period.conflict() ? kConflictColour : kBarColour);
        if (!period.days()) {
            // A start without an end: a thin mark on its day. A period that ends before it
            // starts, or on no real date, shows nothing.
            if (period.endText().isEmpty() && period.start() >= yearStart && period.start() <= yearEnd) {
                const double x = xOf(rect, year, period.start());
                const double oneDay = rect.width() / static_cast<double>(yearStart.daysInYear());
                painter.drawRect(QRectF(x, top, std::max(kLoneStartMarkMm * pxPerMm, oneDay), height));
            }
            continue;
        }
        const QDate from = std::max(period.start(), yearStart);
        const QDate to = std::min(period.end(), yearEnd);
        if (from > to) {
            continue;
        }
        const double left = xOf(rect, year, from);
        const double right = xOf(rect, year, to.addDays(1));
        painter.drawRect(QRectF(left, top, right - left, height));
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTimelineFrame, kTimelineFramePenMm * pxPerMm));
    painter.drawRect(rect);
    painter.restore();
}

void YearTimeline::paintMonthNames(QPainter& painter, const QRectF& rect, int year, const QFont& font) {
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    double widest = 0.0;
    for (const char* name : kMonthShort) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(name)));
    }
    const bool shortNamesFit = widest * kMonthNameRoom < rect.width() / 12.0;
    for (int month = 1; month <= 12; ++month) {
        const char* name = shortNamesFit ? kMonthShort[month - 1] : kMonthLetter[month - 1];
        painter.drawText(monthCell(rect, year, month), Qt::AlignCenter, QString::fromUtf8(name));
    }
    painter.restore();
}

}  // namespace viewer
