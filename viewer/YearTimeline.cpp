/*
 * Draws one year as a strip in which every x comes from xOf(), so month cells, month lines, bars
 * and names line up whenever they are given the same rectangle and year. paint() works from back
 * to front: shaded cells, lines between months, the bars of the periods, then the frame. Periods
 * are cut to the year shown. Both painting methods save and restore the painter, so the caller's
 * pen, brush and font are left as they were.
 */
#include "viewer/YearTimeline.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kMonths = 12;

year_month_day firstOf(int year, int month) {
    return std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / 1;
}

int daysIn(int year) { return std::chrono::year(year).is_leap() ? 366 : 365; }

QRectF monthCell(const QRectF& rect, int year, int month) {
    const year_month_day first = firstOf(year, month);
    const double left = YearTimeline::xOf(rect, year, first);
    // For December this is 1 January of the next year, which xOf() places exactly on the right
    // edge.
    const double right = YearTimeline::xOf(rect, year, first + std::chrono::months(1));
    return QRectF(left, rect.top(), right - left, rect.height());
}

}  // namespace

double YearTimeline::xOf(const QRectF& rect, int year, const year_month_day& day) {
    const auto fromNewYear = (sys_days(day) - sys_days(firstOf(year, 1))).count();
    // In a 730 wide rectangle 1 February 2023 lies 31 days in, at left + 730 * 31 / 365 = left +
    // 62. Days outside the year are not clamped and fall outside the rectangle.
    return rect.left() + rect.width() * static_cast<double>(fromNewYear) / static_cast<double>(daysIn(year));
}

void YearTimeline::paint(QPainter& painter, const QRectF& rect, const QList<VacationPeriod>& periods, int year,
                         double pxPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (int month = 1; month <= kMonths; ++month) {
        painter.setBrush(month % 2 == 1 ? kMonthShadeA : kMonthShadeB);
        painter.drawRect(monthCell(rect, year, month));
    }
    painter.setPen(QPen(kMonthLine, kMonthLinePenMm * pxPerMm));
    for (int month = 2; month <= kMonths; ++month) {
        const double x = xOf(rect, year, firstOf(year, month));
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }

    const sys_days yearStart(firstOf(year, 1));
    const sys_days yearEnd(std::chrono::year(year) / std::chrono::December / 31);
    // Limited to a quarter of the height on each side, so a bar keeps at least half of a low row.
    const double inset = std::min(kTimelineBarInsetMm * pxPerMm, rect.height() / 4.0);
    const double top = rect.top() + inset;
    const double height = rect.height() - 2.0 * inset;
    painter.setPen(Qt::NoPen);
    for (const VacationPeriod& period : periods) {
        if (!period.start()) {
            continue;
        }
        const sys_days start(*period.start());
        painter.setBrush(period.conflict() ? kConflictColour : kBarColour);
        if (!period.days()) {
            // A start without an end: a thin mark on its day. A period that ends before it
            // starts, or on no real date, shows nothing.
            if (period.endText().isEmpty() && start >= yearStart && start <= yearEnd) {
                const double x = xOf(rect, year, *period.start());
                // The mark is never narrower than one day, nor than the width set in millimetres,
                // which keeps it visible in a narrow strip.
                const double oneDay = rect.width() / static_cast<double>(daysIn(year));
                painter.drawRect(QRectF(x, top, std::max(kLoneStartMarkMm * pxPerMm, oneDay), height));
            }
            continue;
        }
        // A period from 20 December to 10 January is drawn up to 31 December in the first year and
        // from 1 January in the second; one wholly outside the year ends up with from > to and is
        // skipped.
        const sys_days from = std::max(start, yearStart);
        const sys_days to = std::min(sys_days(*period.end()), yearEnd);
        if (from > to) {
            continue;
        }
        const double left = xOf(rect, year, year_month_day(from));
        // The bar ends where the day after the last begins, so the last day is covered in full and
        // a one-day period is one day wide.
        const double right = xOf(rect, year, year_month_day(to + std::chrono::days(1)));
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
    // Measured for the device being painted, since the same font has other widths on paper than on
    // screen.
    const QFontMetricsF metrics(font, painter.device());
    double widest = 0.0;
    for (const char* name : kMonthShort) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(name)));
    }
    // One choice for the whole row, made from the widest name and the average month width, so
    // short names and letters are never mixed.
    const bool shortNamesFit = widest * kMonthNameRoom < rect.width() / 12.0;
    for (int month = 1; month <= kMonths; ++month) {
        const char* name = shortNamesFit ? kMonthShort[month - 1] : kMonthLetter[month - 1];
        painter.drawText(monthCell(rect, year, month), Qt::AlignCenter, QString::fromUtf8(name));
    }
    painter.restore();
}

}  // namespace viewer
