/*
 * Keeps one optional fixed moment for the whole process. Now() prefers it to the system clock and
 * Today() is derived from Now(), so a single FixNow call changes both.
 */
#include "core/Clock.h"

#include <ctime>
#include <utility>

namespace core {

namespace {

std::optional<std::chrono::system_clock::time_point>& FixedMoment() {
    static std::optional<std::chrono::system_clock::time_point> moment;
    return moment;
}

constexpr int kTmFirstYear = 1900;
constexpr int kNoonHour = 12;

}  // namespace

std::chrono::system_clock::time_point Now() { return FixedMoment().value_or(std::chrono::system_clock::now()); }

std::chrono::year_month_day Today() {
    const std::time_t moment = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&moment, &local);
    // The C fields count years from 1900 and months from 0: 1 June 2008 is held as 108, 5, 1.
    return std::chrono::year(local.tm_year + kTmFirstYear) /
           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
           std::chrono::day(static_cast<unsigned>(local.tm_mday));
}

std::optional<std::chrono::system_clock::time_point> FixNow(
    std::optional<std::chrono::system_clock::time_point> moment) {
    // Handing back the earlier value lets a caller restore it with a second FixNow.
    return std::exchange(FixedMoment(), moment);
}

std::chrono::system_clock::time_point LocalNoon(std::chrono::year_month_day day) {
    std::tm local{};
    local.tm_year = static_cast<int>(day.year()) - kTmFirstYear;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    local.tm_hour = kNoonHour;
    // With 0 here, mktime would take the time as standard time and land an hour off noon during
    // summer time.
    local.tm_isdst = -1;  // as the zone has it on that day
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace core
