#include "core/BarStep.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/BarGeometry.h"
#include "core/Calendar.h"

namespace core {

namespace {

std::string CompactOf(const std::chrono::year_month_day& date) {
    const unsigned day = static_cast<unsigned>(date.day());
    const unsigned month = static_cast<unsigned>(date.month());
    const int year = static_cast<int>(date.year());
    std::string text(8, '0');
    text[0] = static_cast<char>('0' + day / 10);
    text[1] = static_cast<char>('0' + day % 10);
    text[2] = static_cast<char>('0' + month / 10);
    text[3] = static_cast<char>('0' + month % 10);
    for (int i = 7, rest = year; i >= 4; --i, rest /= 10) {
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    }
    return text;
}

}  // namespace

int SteppedBarLeft(std::string_view start, int days, int left, int width) {
    if (days == 0) {
        return left;
    }
    int target = left + kPixelsPerDay * days;
    if (const auto date = RealDateOf(start)) {
        const std::chrono::year_month_day moved{std::chrono::sys_days{*date} + std::chrono::days{days}};
        if (moved.year() == date->year()) {
            target = BarSpanOf(CompactOf(moved), 1).left;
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
