/*
 * Counts the days of a vacation from its two stored date texts. CountPeriodDays starts from the
 * figure of core::DaySpan and, only when RealDate accepts both texts, replaces the counted days by
 * walking the period day by day and asking IsPublicHoliday about each. The holidays are a fixed
 * table of months and days, the same for any year.
 */
#include "report/VacationDays.h"

#include <array>
#include <chrono>

#include "core/Calendar.h"
#include "core/DateText.h"

namespace report {

namespace {

struct MonthDay {
    int month;
    int day;
};

// Public non-working holidays, Labour Code art. 112; a vacation's days exclude them, art. 120.
constexpr std::array<MonthDay, 14> kPublicHolidays = {{
    {1, 1},
    {1, 2},
    {1, 3},
    {1, 4},
    {1, 5},
    {1, 6},
    {1, 7},
    {1, 8},   // New Year holidays and Christmas
    {2, 23},  // Defender of the Fatherland Day
    {3, 8},   // International Women's Day
    {5, 1},   // Spring and Labour Day
    {5, 9},   // Victory Day
    {6, 12},  // Russia Day
    {11, 4},  // Unity Day
}};

std::chrono::year_month_day ToChrono(const CalendarDate& date) {
    return {std::chrono::year(date.year), std::chrono::month(static_cast<unsigned>(date.month)),
            std::chrono::day(static_cast<unsigned>(date.day))};
}

}  // namespace

std::optional<CalendarDate> RealDate(std::string_view compact) {
    const std::optional<std::chrono::year_month_day> date = core::RealDateOf(compact);
    if (!date) {
        return std::nullopt;
    }
    return CalendarDate{static_cast<int>(date->year()), static_cast<int>(static_cast<unsigned>(date->month())),
                        static_cast<int>(static_cast<unsigned>(date->day()))};
}

bool IsPublicHoliday(int month, int day) {
    for (const MonthDay& holiday : kPublicHolidays) {
        if (holiday.month == month && holiday.day == day) {
            return true;
        }
    }
    return false;
}

PeriodDays CountPeriodDays(std::string_view start, std::string_view end) {
    PeriodDays days;
    days.calendar = core::DaySpan(start, end);
    days.counted = days.calendar;
    const std::optional<CalendarDate> first = RealDate(start);
    const std::optional<CalendarDate> last = RealDate(end);
    // Here counted still equals calendar and realDates is false.
    if (!first || !last) {
        return days;
    }
    days.realDates = true;
    days.counted = 0;
    const std::chrono::sys_days from(ToChrono(*first));
    const std::chrono::sys_days to(ToChrono(*last));
    int walked = 0;
    // Both ends count: from 30 April to 10 May the walk takes 11 days, finds 1 and 9 May and
    // leaves 9 counted. Past 366 days walked ends the loop, so holidays and counted together stay
    // within 366 while calendar keeps the figure of DaySpan. Steps in sys_days cross month ends
    // and leap days by themselves.
    for (std::chrono::sys_days day = from; day <= to && walked < kMaxCountedDays;
         day += std::chrono::days(1), ++walked) {
        const std::chrono::year_month_day date(day);
        if (IsPublicHoliday(static_cast<int>(static_cast<unsigned>(date.month())),
                            static_cast<int>(static_cast<unsigned>(date.day())))) {
            ++days.holidays;
        } else {
            ++days.counted;
        }
    }
    return days;
}

}  // namespace report
