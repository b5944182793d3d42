#include "core/BarGeometry.h"

#include "core/DateText.h"

namespace core {

BarSpan BarSpanOf(std::string_view start, int days) {
    return {DayToPixel(start) + kBarLeftOffset, kPixelsPerDay * days};
}

}  // namespace core
