#pragma once
// The one calendar of the program: which date texts name a real day, and that day. Every layer
// asks here, so the window, the print view and the documents never disagree about a date.
#include <chrono>
#include <optional>
#include <string_view>

namespace core {

inline constexpr int kFirstCalendarYear = 1;  // year 0000 names no day
inline constexpr int kLastCalendarYear = 9999;

// The day a date text names when its digits are exactly eight, ddmmyyyy (other characters are
// not read), forming a Gregorian date of the years 1 to 9999; nullopt for any other text.
std::optional<std::chrono::year_month_day> RealDateOf(std::string_view text);

}  // namespace core
