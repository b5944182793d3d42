#pragma once
// Rebuilding one row from its ten period entries: the table's date cells, the bars, the total.
#include <array>
#include <string>

#include "core/ScheduleTable.h"

namespace core {

using PeriodEntries = std::array<std::string, kPeriods>;

struct BarPlace {
    bool visible = false;
    int left = 0;  // only meaningful when visible: a hidden bar keeps its old place
    int width = 0;
};

struct RowLayout {
    std::array<BarPlace, kPeriods> bars{};
    int total = 0;
};

// Writes the digits of each entry's start and end into columns 5..24 of `row` and computes
// each bar: days > 0 shows it at DayToPixel(start) + 4, 2 x days wide; otherwise hidden.
void RefreshRow(ScheduleTable& table, int row, const PeriodEntries& entries, RowLayout& out);

}  // namespace core
