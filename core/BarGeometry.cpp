/*
 * Turns a start date and a day count into pixels, shortening the bar at the right frame.
 */
#include "core/BarGeometry.h"

#include "core/DateText.h"

namespace core {

BarSpan BarSpanOf(std::string_view start, int days) {
    const int left = DayToPixel(start) + kBarLeftOffset;
    const int room = kRightFrameColumn - left;
    const int width = kPixelsPerDay * days;
    return {left, width < room ? width : room};
}

}  // namespace core
