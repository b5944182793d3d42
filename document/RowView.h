#pragma once
// What an employee row shows beside the plan: the period chosen in its list and which of its bars
// are shown. Where a shown bar stands and how wide it is follows from the plan alone; loading shows
// every bar, a rebuilt row hides those of no days, and an undo shows them again as they were.
#include <cstdint>

namespace document {

struct RowShown {
    int selected = -1;         // the period list's index; -1 for none
    std::uint16_t hidden = 0;  // bit k - 1 for bar k
    bool Hidden(int period) const { return ((hidden >> (period - 1)) & 1U) != 0; }
    bool operator==(const RowShown&) const = default;
};

}  // namespace document
