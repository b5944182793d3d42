#include "core/BarStep.h"

#include <algorithm>
#include <chrono>

#include "core/BarGeometry.h"
#include "core/Calendar.h"
#include "core/DateText.h"

namespace core {

int SteppedBarLeft(std::string_view start, int days, int left, int width) {
    if (days == 0) {
        return left;
    }
    int target = left + kPixelsPerDay * days;
    if (const auto date = RealDateOf(start)) {
        const std::chrono::year_month_day moved{std::chrono::sys_days{*date} + std::chrono::days{days}};
        if (moved.year() == date->year()) {
            target = BarSpanOf(SlashedDate(moved), 1).left;
        } else {
            target = days > 0 ? kBarRightLimit : kBarLeftMin - 1;  // past the end it moves towards
        }
    }
    // The last place a drag accepts for this width; the move never turns back.
    const int lastLeft = kBarRightLimit - 1 - width;
    if (days > 0) {
        return std::max(left, std::min(target, lastLeft));
    }
    return std::min(left, std::max(target, kBarLeftMin));
}

}  // namespace core
