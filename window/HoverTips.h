#pragma once
// The texts the main window's tooltips show; core builds the ones read from the schedule.
#include <string_view>

#include <QString>

#include "core/Overlap.h"
#include "core/Plan.h"

namespace window {

// The period of bar `period` of row `row` and every pair the last overlap check found for it.
QString BarTip(const core::Plan& plan, const core::OverlapResult& overlaps, int row, int period);
// The deputies of row `row` with their names.
QString DeputiesTip(const core::Plan& plan, int row);
// The date a row's column `rowX` stands for on the timeline («15 марта») in the year the
// schedule is planned for, this year while no period has a real start; empty off the year.
QString DayTip(const core::Plan& plan, int rowX);
// Where a dragged period lands: "start – end".
QString DragTip(std::string_view start, std::string_view end);
// What a date edit says when its text was no date.
QString UnreadDateTip(const QString& typed);
// What row `row`'s total is made of, as the print view and the T-7 count the days: «28 календарных
// дней, из них праздничных: 1, дней отпуска: 27».
QString TotalTip(const core::Plan& plan, int row);

}  // namespace window
