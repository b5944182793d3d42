#pragma once
// The program's clock as the tests set it: every test program starts with it fixed at
// kTestToday, and a test that needs another day fixes that day for as long as it runs.
#include <chrono>
#include <optional>

#include "core/Clock.h"

namespace testsupport {

// A Wednesday far from any holiday or month end.
inline constexpr std::chrono::year_month_day kTestToday{std::chrono::year(2027), std::chrono::month(3),
                                                        std::chrono::day(10)};

// Fixes today at `day` (its local noon) while it lives, then puts the clock back as it was.
class FixedToday {
public:
    explicit FixedToday(std::chrono::year_month_day day) : before_(core::FixNow(core::LocalNoon(day))) {}
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
    ~FixedToday() { core::FixNow(before_); }

private:
    std::optional<std::chrono::system_clock::time_point> before_;
};

// For a test program's main: nothing it runs reads the system clock's day.
inline void FixTheClock() { core::FixNow(core::LocalNoon(kTestToday)); }

}  // namespace testsupport
