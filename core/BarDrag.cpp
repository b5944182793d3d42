#include "core/BarDrag.h"

#include <array>

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/PeriodEntry.h"

namespace core {

namespace {

// The months of 2008, the calendar the timeline places every date by.
constexpr std::array<int, 12> kTimelineMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kLeapDayMonth = 2;
constexpr int kLeapDay = 29;

constexpr bool IsGregorianLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

void AppendTwoDigits(std::string& t, int value) {
    t += static_cast<char>('0' + value / 10);
    t += static_cast<char>('0' + value % 10);
}

}  // namespace

DayMonth DayMonthOfIndex(int dayIndex) {
    if (dayIndex < 1 || dayIndex > kMaxDaySpan) return {1, 1};
    int month = 1;
    for (const int length : kTimelineMonthLengths) {
        if (dayIndex <= length) break;
        dayIndex -= length;
        ++month;
    }
    return {dayIndex, month};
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
    if (start.size() < 5) {
        throw ConversionError(ErrorCode::DragWithoutYear,
                              {.row = row, .period = selected + 1, .text = std::string(startEditText)});
    }
    const std::string_view yearText = std::string_view(start).substr(4, 4);
    const int year = ToInt(yearText);

    // The way back from DayToPixel: the place's day of 2008 in the start's year.
    DayMonth date = DayMonthOfIndex(DayIndexOfLeft(left));
    if (date.month == kLeapDayMonth && date.day == kLeapDay && !IsGregorianLeap(year)) date = {1, 3};
    std::string& t = out.start;
    t.clear();
    AppendTwoDigits(t, date.day);
    t += '/';
    AppendTwoDigits(t, date.month);
    t += '/';
    t += yearText;

    out.end = PeriodEndDate(out.start, count);
    BuildPeriodEntry(out.entry, selected + 1, out.start, out.end, count);
}

}  // namespace core
