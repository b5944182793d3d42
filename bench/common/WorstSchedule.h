#pragma once
// The heaviest schedule for the benchmarks: 20 rows, 10 periods each with both dates, and every
// row naming all 20 rows as deputies. Ten periods of 7 to 16 days per row, spread over 2008 and
// shifted from row to row, so that many but not all pairs overlap.
#include <array>
#include <cstdio>
#include <string>

#include "core/ScheduleTable.h"

namespace bench {

// Compact date of day `dayOfYear` (1..366) of 2008.
inline std::string Compact2008(int dayOfYear) {
    static constexpr std::array<int, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (dayOfYear > kMonthDays[month]) {
        dayOfYear -= kMonthDays[month];
        ++month;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d2008", dayOfYear, month + 1);
    return text;
}

// `shift` moves every period that many days later: another schedule of the same weight.
inline core::ScheduleTable WorstSchedule(int shift = 0) {
    core::ScheduleTable table;
    std::string everyone;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        everyone += (row > 1 ? " " : "") + std::to_string(row);
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kDeputiesColumn, row, everyone);
        table.SetCell(core::kNameColumn, row, "\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA " + std::to_string(row));
        for (int k = 1; k <= core::kPeriods; ++k) {
            const int start = 1 + 35 * (k - 1) + (row * 7) % 29 + shift;
            const int length = 7 + (row + k) % 10;
            table.SetCell(core::StartColumn(k), row, Compact2008(start));
            table.SetCell(core::EndColumn(k), row, Compact2008(start + length - 1));
        }
    }
    return table;
}

}  // namespace bench
