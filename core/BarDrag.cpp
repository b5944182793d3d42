#include "core/BarDrag.h"

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/PeriodEntry.h"

namespace core {

namespace {

struct MonthRange {
    int first;   // first day index of the month, after the leap day has been taken off
    int last;
    int offset;  // day of month = index - offset
    const char* suffix;
};

// March to December, counted as in a year without 29 February.
constexpr MonthRange kLaterMonths[] = {
    {60, 90, 59, "/03/"},    {91, 120, 90, "/04/"},   {121, 151, 120, "/05/"}, {152, 181, 151, "/06/"},
    {182, 212, 181, "/07/"}, {213, 243, 212, "/08/"}, {244, 273, 243, "/09/"}, {274, 304, 273, "/10/"},
    {305, 334, 304, "/11/"}, {335, 365, 334, "/12/"},
};

void SetDay(std::string& t, int day, const char* suffix) {
    t = std::to_string(day);
    t += suffix;
}

}  // namespace

void ApplyBarPosition(int selected, std::string_view selectedEntry, std::string_view startEditText, int left,
                      BarPosition& out) {
    const std::string countDigits = DigitsOnly(EntryDays(selectedEntry));
    if (countDigits.empty()) {
        throw ConversionError(ErrorCode::DragWithoutDays, {.period = selected + 1, .text = std::string(selectedEntry)});
    }
    const int count = ToInt(countDigits);
    const std::string start = DigitsOnly(startEditText);
    if (start.size() < 5) {
        throw ConversionError(ErrorCode::DragWithoutYear, {.period = selected + 1, .text = std::string(startEditText)});
    }
    const std::string_view yearText = std::string_view(start).substr(4, 4);
    const int year = ToInt(yearText);
    const int leap = year % 4 == 0 ? 1 : 0;

    int d = DayIndexOfLeft(left);
    std::string& t = out.start;
    t.clear();
    // Each test runs on its own; the leap day is taken off between February and March.
    if (d >= 1 && d <= 31) SetDay(t, d, "/01/");
    if (d >= 32 && d <= 59) SetDay(t, d - 31, "/02/");
    if (d == 60 && leap == 1) t = "29/02/";
    d -= leap;
    for (const MonthRange& month : kLaterMonths) {
        if (d >= month.first && d <= month.last) SetDay(t, d - month.offset, month.suffix);
    }
    if (t.size() == 5) t.insert(0, 1, '0');
    if (t.empty()) t = "01/01/";
    t += yearText;

    out.end = PeriodEndDate(out.start, count);
    BuildPeriodEntry(out.entry, selected + 1, out.start, out.end, count);
}

}  // namespace core
