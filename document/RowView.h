#pragma once
// What an employee row shows beside the table's cells: the period chosen in its list, its bars
// and its total. The window's row controls follow it.
#include <array>
#include <cstdint>

#include "core/ScheduleTable.h"

namespace document {

struct BarView {
    bool hidden = true;  // a bar hidden by the row display keeps its place
    int left = 0;
    int width = 0;  // a shown bar may be 0 wide: loading shows every bar
    bool operator==(const BarView&) const = default;
};

struct RowView {
    int selected = -1;  // the period list's index; -1 for none
    std::array<BarView, core::kPeriods> bars{};
    int total = 0;
};

// The part of a row view that a step of the history keeps: the rest follows from the cells.
struct RowShown {
    int selected = -1;
    std::uint16_t hidden = 0;  // bit k - 1 for bar k
    bool operator==(const RowShown&) const = default;
};

}  // namespace document
