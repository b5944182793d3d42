#pragma once
// Dragging a bar: when a press becomes a drag, where the bar goes, and the period's dates its
// place gives.
#include <optional>
#include <string>
#include <string_view>

#include "core/BarGeometry.h"

namespace core {

struct BarPosition {
    std::string start;  // new start edit text
    std::string end;    // new end edit text
    std::string entry;  // the rewritten entry of the selected period
};

// A press on a bar, kept for the drag that may follow. Points are pixels of a frame that does
// not move with the bar (the row, or the screen).
struct DragPress {
    int x = 0;
    int y = 0;
    int left = 0;         // the bar's left at the press
    bool moving = false;  // the pointer has gone the start-drag distance since the press
};

// The left of the bar pressed as `press` tells, with the pointer now at (x, y). Nothing while the
// pointer has stayed nearer to the press than `startDistance` (|dx| + |dy|, as Qt measures it):
// a press, or a shaky one, never changes a period. From then on a movement of dx pixels from the
// press moves the bar by dx / 2 days rounded to a whole day, halves toward zero, the same both
// ways. A left outside the timeline for a bar of `width` leaves the bar at `currentLeft`.
std::optional<int> DraggedLeft(DragPress& press, int x, int y, int startDistance, int width, int currentLeft);

// Day and month of day `dayIndex` (1 to 366) of 2008, the year the timeline is drawn for;
// 1 January for any other index.
struct DayMonth {
    int day = 1;
    int month = 1;
    bool operator==(const DayMonth&) const = default;
};
DayMonth DayMonthOfIndex(int dayIndex);

// The date the timeline's day `dayIndex` stands for in `year`: the day of 2008 (DayMonthOfIndex),
// except that 29 February is 1 March in a year without it.
DayMonth DateOfPlace(int dayIndex, int year);

// The new dates of the selected period (index `selected`, entry text `selectedEntry`) when its
// bar stands at `left`; `startEditText` gives the year. The start is the date the place shows
// in that year (DateOfPlace). Keeps the entry's day count. Throws ConversionError naming
// employee row `row` when the day count has no digits or the start has fewer than five.
void ApplyBarPosition(int selected, std::string_view selectedEntry, std::string_view startEditText, int left,
                      BarPosition& out, int row = 0);

}  // namespace core
