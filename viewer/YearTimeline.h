#pragma once
// The small year picture of one employee: twelve month cells, each as wide as its days, and a
// navy bar over the days of each period,
// maroon where it shares a day with a deputy's. Shared by the window's table and the printed pages.
#include <chrono>

#include <QList>
#include <QRectF>

#include "viewer/VacationPeriod.h"

class QFont;
class QPainter;

namespace viewer {

class YearTimeline {
public:
    // `pxPerMm` keeps lines and marks the same size on screen and on paper.
    static void paint(QPainter& painter, const QRectF& rect, const QList<VacationPeriod>& periods, int year,
                      double pxPerMm);
    // Month names over the cells, for a table header; short names where they fit, letters where not.
    static void paintMonthNames(QPainter& painter, const QRectF& rect, int year, const QFont& font);
    // The x where `day` begins in `rect`, counted over the days of `year`.
    static double xOf(const QRectF& rect, int year, const std::chrono::year_month_day& day);
};

}  // namespace viewer
