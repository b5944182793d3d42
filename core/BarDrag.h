#pragma once
// Turning a dragged bar's place back into the period's dates.
#include <string>
#include <string_view>

#include "core/BarGeometry.h"

namespace core {

struct BarPosition {
    std::string start;  // new start edit text
    std::string end;    // new end edit text
    std::string entry;  // the rewritten entry of the selected period
};

// The new dates of the selected period (index `selected`, entry text `selectedEntry`) when its
// bar stands at `left`; `startEditText` gives the year. Keeps the entry's day count.
// Throws ConversionError when the day count has no digits or the start has fewer than five.
void ApplyBarPosition(int selected, std::string_view selectedEntry, std::string_view startEditText,
                      int left, BarPosition& out);

}  // namespace core
