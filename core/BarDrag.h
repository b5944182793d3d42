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

// Day and month of day `dayIndex` (1 to 366) of 2008, the year the timeline is drawn for;
// 1 January for any other index.
struct DayMonth {
    int day = 1;
    int month = 1;
};
DayMonth DayMonthOfIndex(int dayIndex);

// The new dates of the selected period (index `selected`, entry text `selectedEntry`) when its
// bar stands at `left`; `startEditText` gives the year. The start is the date the place shows
// (DayToPixel's way back), 29/02 in a year without it being 01/03. Keeps the entry's day count.
// Throws ConversionError naming employee row `row` when the day count has no digits or the
// start has fewer than five.
void ApplyBarPosition(int selected, std::string_view selectedEntry, std::string_view startEditText,
                      int left, BarPosition& out, int row = 0);

}  // namespace core
