/*
 * Builds tooltip strings from the plan or from text handed in, keeping no state between calls.
 * Bar, deputies and date texts come from core as UTF-8 and are only converted; the total is
 * counted here, period by period, through the report code.
 */
#include "window/HoverTips.h"

#include "core/Clock.h"
#include "core/HoverTexts.h"
#include "report/NoticeText.h"
#include "report/VacationDays.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

// "21 календарный день", "22 календарных дня", "25 календарных дней", as the notices say it.
QString CalendarDays(int count) { return QString::number(count) + QLatin1Char(' ') + report::CalendarDaysWords(count); }

}  // namespace

QString BarTip(const core::Plan& plan, const core::OverlapResult& overlaps, int row, int period) {
    return QString::fromStdString(core::BarHoverText(plan, overlaps, row, period));
}

QString DeputiesTip(const core::Plan& plan, int row) {
    const std::string text = core::DeputiesHoverText(plan, row);
    return text.empty() ? QString::fromUtf8(kNoDeputiesTip) : QString::fromStdString(text);
}

QString DayTip(const core::Plan& plan, int rowX) {
    return QString::fromStdString(
        core::TimelineDateText(rowX, core::ScheduleYear(plan, static_cast<int>(core::Today().year()))));
}

QString DragTip(std::string_view start, std::string_view end) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(start.data(), static_cast<qsizetype>(start.size())) + QString::fromUtf8(kDragTipDash) +
           QString::fromUtf8(end.data(), static_cast<qsizetype>(end.size()));
}

QString UnreadDateTip(const QString& typed) { return QString::fromUtf8(kUnreadDateTip).arg(typed); }

QString TotalTip(const core::Plan& plan, int row) {
    int calendar = 0;
    int holidays = 0;
    int counted = 0;
    // Each period is counted on its own and the three sums run side by side: periods of 14 days
    // with no holiday and 14 days with one, counted as 14 and 13, give 28, 1 and 27. Days shared
    // by two periods count twice.
    for (int period = 1; period <= core::kPeriods; ++period) {
        const core::Period& held = plan.PeriodOf(row, period);
        const report::PeriodDays days = report::CountPeriodDays(held.Start(), held.End());
        calendar += days.calendar;
        holidays += days.holidays;
        counted += days.counted;
    }
    // Each arg fills the lowest-numbered marker left, so the order here must follow the markers in
    // the text.
    return QString::fromUtf8(kTotalTip).arg(CalendarDays(calendar)).arg(holidays).arg(counted);
}

}  // namespace window
