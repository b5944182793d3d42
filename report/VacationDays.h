#pragma once
// Vacation days as the Labour Code counts them: calendar days of the period, less the public
// non-working holidays that fall inside it.
#include <optional>
#include <string_view>

namespace report {

inline constexpr int kDefaultNormDays = 28;  // the annual paid vacation, Labour Code art. 115
inline constexpr int kMaxCountedDays = 366;  // a longer period is counted over its first 366 days

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// The date a stored compact date ("ddmmyyyy", read by its digits) names, when it is a real
// Gregorian date; nullopt for any other text.
std::optional<CalendarDate> RealDate(std::string_view compact);

// A public non-working holiday of the Labour Code (art. 112); transfers of days off do not count.
bool IsPublicHoliday(int month, int day);

struct PeriodDays {
    int calendar = 0;        // as the schedule counts the period (core::DaySpan)
    int holidays = 0;        // public holidays inside the period, not counted as vacation (art. 120)
    int counted = 0;         // days counted as vacation
    bool realDates = false;  // both dates real: holidays were looked for
};

// Counts a period from its stored start and end. With two real dates the days are walked from
// start to end (an end before the start counts nothing); otherwise no holiday is known and the
// schedule's own count stands.
PeriodDays CountPeriodDays(std::string_view start, std::string_view end);

}  // namespace report
