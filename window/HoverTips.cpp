#include "window/HoverTips.h"

#include "core/Clock.h"
#include "core/HoverTexts.h"
#include "fileio/TextCodec.h"
#include "report/VacationDays.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

std::string Decoded(std::string_view cp1251) { return fileio::FromCp1251(cp1251).toStdString(); }

// "21 календарный день", "22 календарных дня", "25 календарных дней".
QString CalendarDays(int count) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* noun = kCalendarDayMany;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            noun = kCalendarDayOne;
        } else if (last >= 2 && last <= 4) {
            noun = kCalendarDayFew;
        }
    }
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

}  // namespace

QString BarTip(const core::Schedule& schedule, int row, int period) {
    return QString::fromStdString(core::BarHoverText(schedule.Table(), schedule.Overlaps(), row, period, &Decoded));
}

QString DeputiesTip(const core::Schedule& schedule, int row) {
    const std::string text = core::DeputiesHoverText(schedule.Table(), row, &Decoded);
    return text.empty() ? QString::fromUtf8(kNoDeputiesTip) : QString::fromStdString(text);
}

QString DayTip(const core::ScheduleTable& table, int rowX) {
    return QString::fromStdString(
        core::TimelineDateText(rowX, core::ScheduleYear(table, static_cast<int>(core::Today().year()))));
}

QString DragTip(std::string_view start, std::string_view end) {
    return fileio::FromCp1251(start) + QString::fromUtf8(kDragTipDash) + fileio::FromCp1251(end);
}

QString UnreadDateTip(const QString& typed) { return QString::fromUtf8(kUnreadDateTip).arg(typed); }

QString TotalTip(const core::ScheduleTable& table, int row) {
    int calendar = 0;
    int holidays = 0;
    int counted = 0;
    for (int period = 1; period <= core::kPeriods; ++period) {
        const report::PeriodDays days = report::CountPeriodDays(table.Cell(core::StartColumn(period), row),
                                                                table.Cell(core::EndColumn(period), row));
        calendar += days.calendar;
        holidays += days.holidays;
        counted += days.counted;
    }
    return QString::fromUtf8(kTotalTip).arg(CalendarDays(calendar)).arg(holidays).arg(counted);
}

}  // namespace window
