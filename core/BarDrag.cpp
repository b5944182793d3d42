/*
 * Turns pointer movement into a bar's left edge, and that edge back into the period's texts.
 * DraggedLeft is called for successive pointer positions with the same DragPress and remembers in
 * it that the drag has begun. ApplyBarPosition reads a left as a day of the leap year 2008, moves
 * that day into the year of the start text, and rebuilds end and entry from the unchanged day
 * count.
 */
#include "core/BarDrag.h"

#include <chrono>
#include <cstdlib>

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/PeriodEntry.h"

namespace core {

namespace {

// The calendar the timeline places every date by: a leap year, so that 29 February has a place
// (kBaseDate); a place read back in another year is that year's day and month.
constexpr std::chrono::year kTimelineYear{2008};
constexpr DayMonth kLeapDay{29, 2};
constexpr DayMonth kDayAfterLeapDay{1, 3};

void AppendTwoDigits(std::string& t, int value) {
    t += static_cast<char>('0' + value / 10);
    t += static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<int> DraggedLeft(DragPress& press, int x, int y, int startDistance, int width, int currentLeft) {
    // Counted wide, so that no point of the screen overflows.
    const long long dx = static_cast<long long>(x) - press.x;
    // Once `moving` is set the distance is not tested again, so a drag can bring the bar back to
    // where it was pressed.
    if (!press.moving) {
        const long long travelled = std::llabs(dx) + std::llabs(static_cast<long long>(y) - press.y);
        if (travelled < startDistance) {
            return std::nullopt;
        }
        press.moving = true;
    }
    // Counted from the left at the press, not from `currentLeft`, so rounding does not add up over
    // many moves. At 2 pixels a day, dx of 5 and -5 move the bar by 4 and -4.
    const long long left = press.left + kPixelsPerDay * (dx / kPixelsPerDay);  // halves toward zero
    // Must come before the casts below: a left within these limits fits an int.
    if (left < kBarLeftMin || left >= kBarRightLimit) {
        return currentLeft;
    }
    return BarLeftAllowed(static_cast<int>(left), width) ? static_cast<int>(left) : currentLeft;
}

DayMonth DayMonthOfIndex(int dayIndex) {
    if (dayIndex < 1 || dayIndex > kMaxDaySpan) {
        return {1, 1};
    }
    const std::chrono::year_month_day date{std::chrono::sys_days(kTimelineYear / std::chrono::January / 1) +
                                           std::chrono::days(dayIndex - 1)};
    return {static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(static_cast<unsigned>(date.month()))};
}

DayMonth DateOfPlace(int dayIndex, int year) {
    const DayMonth date = DayMonthOfIndex(dayIndex);
    // In a year without 29 February, days 60 and 61 of the timeline both give 1 March.
    if (date == kLeapDay && !std::chrono::year(year).is_leap()) {
        return kDayAfterLeapDay;
    }
    return date;
}

void ApplyBarPosition(int selected, std::string_view selectedEntry, std::string_view startEditText, int left,
                      BarPosition& out, int row) {
    const std::string countDigits = DigitsOnly(EntryDays(selectedEntry));
    if (countDigits.empty()) {
        throw ConversionError(ErrorCode::DragWithoutDays,
                              {.row = row, .period = selected + 1, .text = std::string(selectedEntry)});
    }
    const int count = ToInt(countDigits);
    const std::string start = DigitsOnly(startEditText);
    // Four digits are day and month; the fifth makes the year text non-empty, which ToInt needs.
    if (start.size() < 5) {
        throw ConversionError(ErrorCode::DragWithoutYear,
                              {.row = row, .period = selected + 1, .text = std::string(startEditText)});
    }
    const std::string_view yearText = std::string_view(start).substr(4, 4);

    // A left of 124 is day (124 - 4) / 2 = 60, which is 29/02 in 2008 and 01/03 in 2009.
    const DayMonth date = DateOfPlace(DayIndexOfLeft(left), ToInt(yearText));
    std::string& t = out.start;
    t.clear();
    AppendTwoDigits(t, date.day);
    t += '/';
    AppendTwoDigits(t, date.month);
    t += '/';
    t += yearText;

    // `out.start` has to be complete here, as the end is counted from it.
    out.end = PeriodEndDate(out.start, count);
    BuildPeriodEntry(out.entry, selected + 1, out.start, out.end, count);
}

}  // namespace core
