#pragma once
// The present moment as the program sees it: the day the notices count from, the year an empty
// schedule stands in, the time a lock names. Read from the system clock in local time, until a
// test fixes it, so that nothing a test checks depends on the day it runs.
#include <chrono>
#include <optional>

namespace core {

std::chrono::system_clock::time_point Now();

// The local calendar day of Now().
std::chrono::year_month_day Today();

// Fixes the present moment; nullopt hands it back to the system clock. Returns the moment fixed
// before, if any.
std::optional<std::chrono::system_clock::time_point> FixNow(
    std::optional<std::chrono::system_clock::time_point> moment);

// Noon of `day` in local time: a moment whose local day is `day` in every time zone.
std::chrono::system_clock::time_point LocalNoon(std::chrono::year_month_day day);

}  // namespace core
