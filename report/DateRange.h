#pragma once
// A range of calendar days, both ends included.
#include <chrono>

namespace report {

struct DateRange {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;

    bool Contains(const std::chrono::year_month_day& day) const {
        const std::chrono::sys_days d(day);
        return std::chrono::sys_days(from) <= d && d <= std::chrono::sys_days(to);
    }
};

}  // namespace report
