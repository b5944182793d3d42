#pragma once
// Turning a dragged bar's place back into the period's dates.
#include <string>
#include <string_view>

namespace core {

inline constexpr int kBarLeftMin = 6;       // day 1 starts here; 5 is the timeline's frame
inline constexpr int kBarRightLimit = 739;  // a bar must end before the right frame column 738

// Whether a drag may put a bar of `width` at `left`.
constexpr bool BarLeftAllowed(int left, int width) { return left > kBarLeftMin - 1 && left < kBarRightLimit - width; }

// Day of the year (2008 calendar) that a bar's left edge stands for; truncates toward zero.
constexpr int DayIndexOfLeft(int left) { return (left - 4) / 2; }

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
