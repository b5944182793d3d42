/*
 * Gathers the digits of a text, splits them into day, month and year, and leaves it to std::chrono
 * to judge whether they name a day.
 */
#include "core/Calendar.h"

#include <array>

namespace core {

std::optional<std::chrono::year_month_day> RealDateOf(std::string_view text) {
    std::array<int, 8> digits{};
    std::size_t count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        // A ninth digit ends the reading at once, which also keeps the index inside the array.
        if (count == digits.size()) {
            return std::nullopt;
        }
        digits[count++] = c - '0';
    }
    if (count != digits.size()) {
        return std::nullopt;
    }
    const int day = digits[0] * 10 + digits[1];
    const int month = digits[2] * 10 + digits[3];
    const int year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    if (year < kFirstCalendarYear) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses month 0 or 13 and days such as 29/02/2007.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace core
