#pragma once
// Where a period's bar stands on a row: the timeline's pixel columns and the days they stand for.
#include <string_view>

#include "core/DateText.h"

namespace core {

inline constexpr int kBarLeftOffset = 4;    // the timeline picture starts 4 pixels into the row
inline constexpr int kBarLeftMin = 6;       // day 1 starts here; 5 is the timeline's frame
inline constexpr int kBarRightLimit = 739;  // a bar must end before the right frame column 738
inline constexpr int kRightFrameColumn = kBarRightLimit - 1;

struct BarSpan {
    int left = 0;
    int width = 0;
};

// The bar of a period starting on `start` and lasting `days` days, cut at the right frame:
// a period running on past the year end stays visible up to the frame.
BarSpan BarSpanOf(std::string_view start, int days);

// Whether a drag may put a bar of `width` at `left`. A cut bar stands right at the frame, so it
// may always be dragged back left.
constexpr bool BarLeftAllowed(int left, int width) { return left > kBarLeftMin - 1 && left < kBarRightLimit - width; }

// Day of the year (2008 calendar) that a bar's left edge stands for; truncates toward zero.
constexpr int DayIndexOfLeft(int left) { return (left - kBarLeftOffset) / kPixelsPerDay; }

}  // namespace core
