// The program's today: the local day of the present moment, which a test can fix and give back.
#include <chrono>

#include <gtest/gtest.h>

#include "core/Clock.h"
#include "tests/support/FixedClock.h"

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

TEST(Clock, TodayIsTheFixedDayInEveryCornerOfTheCalendar) {
    for (const year_month_day fixed : {year(2028) / month(2) / day(29), year(2026) / month(12) / day(31),
                                       year(2027) / month(1) / day(1), year(2027) / month(3) / day(28)}) {
        // The guard lives for one pass of the loop, so each date is released before the next one
        // is fixed.
        const testsupport::FixedToday today(fixed);
        EXPECT_EQ(core::Today(), fixed);
    }
}

TEST(Clock, AFixedDayGivesTheClockBackAsItWas) {
    // Comparing this moment for equality later works only because the run has already fixed the
    // clock; a running clock would have moved on.
    const std::chrono::system_clock::time_point before = core::Now();
    {
        const testsupport::FixedToday today(year(2030) / month(6) / day(15));
        EXPECT_EQ(core::Today(), year(2030) / month(6) / day(15));
    }
    EXPECT_EQ(core::Now(), before) << "the run's own fixed moment is back";
    // The call returns the previously fixed moment, so passing nullopt reveals what the guard
    // restored.
    const std::optional<std::chrono::system_clock::time_point> fixed = core::FixNow(std::nullopt);
    EXPECT_EQ(fixed, before);
    // Puts that moment back, so later tests in the run still see it.
    core::FixNow(fixed);
}

}  // namespace
