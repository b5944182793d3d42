// A dragged bar's new dates against the calendar of the C++ library. Day index d (1..366) of
// the bar's left edge is the d-th day of 2008 (1 = 01/01, 60 = 29/02, 61 = 01/03,
// 366 = 31/12) taken in the start edit's year; 29/02 in a year without it becomes 01/03; any
// other index gives 01/01. The end is the real last day of the entry's day count, and the
// entry is rewritten with both. The pointer moves a pressed bar only past the start distance,
// by half its pixels from the press, halves toward zero, within the timeline.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/BarDrag.h"
#include "core/BarGeometry.h"
#include "core/Errors.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kLastYear = 9999;      // dates have four year digits
constexpr int kTimelineYear = 2008;  // the year whose days the timeline counts

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_bar_drag", what); }

std::string DayMonth(unsigned day, unsigned month) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/", day, month);
    return text;
}

std::string Slashed(const std::chrono::year_month_day& date) {
    char text[24];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    FuzzedDataProvider in(data, size);
    const int index = in.ConsumeIntegralInRange(-3, 370);
    // Two pixels a day; an odd pixel still belongs to its day (from day 0 on: the index truncates).
    const int left = core::kBarLeftOffset + core::kPixelsPerDay * index + (index >= 0 && in.ConsumeBool() ? 1 : 0);
    const int selected = in.ConsumeIntegralInRange(0, 9);
    const int count = in.ConsumeIntegralInRange(1, core::kMaxDaySpan);

    // The start edit: a real date of any year 0..9999, or one whose year has fewer digits.
    const int y = in.ConsumeIntegralInRange(0, kLastYear);
    const unsigned m = in.ConsumeIntegralInRange(1U, 12U);
    const unsigned lastDay = static_cast<unsigned>(year_month_day_last(year{y}, month_day_last(month{m})).day());
    const unsigned d = in.ConsumeIntegralInRange(1U, lastDay);
    char yearText[8];
    std::snprintf(yearText, sizeof yearText, "%04d", y);
    std::string yearDigits = yearText;
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
        yearDigits.resize(in.ConsumeIntegralInRange<std::size_t>(1, 3));
    }
    std::string startEdit = DayMonth(d, m) + yearDigits;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        startEdit.erase(5, 1).erase(2, 1);
        break;  // ddmmyyyy
    case 1:
        startEdit[2] = startEdit[5] = '.';
        break;  // dd.mm.yyyy
    case 2:
        startEdit += in.ConsumeRandomLengthString(8);
        break;  // anything after the year
    default:
        break;
    }
    // The year as the edit holds it: its digits 5 to 8.
    std::string digits;
    for (const char c : startEdit) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const std::string yearShown = digits.substr(4, 4);
    const int editYear = std::stoi(yearShown);

    const std::string entry =
        std::to_string(selected + 1) + " " + DayMonth(d, m) + yearDigits + " - x [ " + std::to_string(count) + " ]";
    core::BarPosition out;
    try {
        core::ApplyBarPosition(selected, entry, startEdit, left, out);
    } catch (const core::Error&) {
        Fail("refused a drag with a day count and a year");
    }

    // The model: the index's day in 2008, moved to the edit's year.
    std::string expectedStart = DayMonth(1, 1);
    if (index >= 1 && index <= core::kMaxDaySpan) {
        const year_month_day day2008{sys_days{year{kTimelineYear} / January / 1} + days{index - 1}};
        unsigned day = static_cast<unsigned>(day2008.day());
        unsigned month = static_cast<unsigned>(day2008.month());
        if (month == 2 && day == 29 && !year{editYear}.is_leap()) {
            day = 1;
            month = 3;
        }
        expectedStart = DayMonth(day, month);
    }
    expectedStart += yearShown;
    if (out.start != expectedStart) {
        Fail("not the index's day of the edit's year");
    }

    // Year 0000 names no day: its end follows the simple carrying rule, fuzzed elsewhere.
    if (yearShown.size() == 4 && editYear >= 1) {
        const year editYearOf{std::stoi(yearShown)};
        const unsigned day = static_cast<unsigned>(std::stoi(out.start.substr(0, 2)));
        const unsigned month = static_cast<unsigned>(std::stoi(out.start.substr(3, 2)));
        const year_month_day end{sys_days{editYearOf / month / day} + days{count - 1}};
        if (static_cast<int>(end.year()) <= kLastYear && out.end != Slashed(end)) {
            Fail("not the real last day");
        }
    }
    if (out.entry !=
        std::to_string(selected + 1) + " " + out.start + " - " + out.end + " [ " + std::to_string(count) + " ]") {
        Fail("the entry does not hold the new dates and the day count");
    }

    // The pointer after a press: nothing before the start distance, then half the pixels from
    // the press rounded toward zero, the same both ways, and never a place off the timeline.
    const int pressLeft = in.ConsumeIntegralInRange(-10, 760);
    const int width = core::kPixelsPerDay * in.ConsumeIntegralInRange(0, core::kMaxDaySpan);
    const int distance = in.ConsumeIntegralInRange(0, 40);
    const int dx = in.ConsumeIntegralInRange(-2000, 2000);
    const int dy = in.ConsumeIntegralInRange(-100, 100);
    const int currentLeft = in.ConsumeIntegralInRange(-10, 760);
    core::DragPress press{in.ConsumeIntegralInRange(-5000, 5000), in.ConsumeIntegralInRange(-5000, 5000), pressLeft,
                          false};
    core::DragPress mirror = press;
    const std::optional<int> moved = core::DraggedLeft(press, press.x + dx, press.y + dy, distance, width, currentLeft);
    const std::optional<int> back =
        core::DraggedLeft(mirror, mirror.x - dx, mirror.y - dy, distance, width, currentLeft);
    if (std::abs(dx) + std::abs(dy) < distance) {
        if (moved || back || press.moving) {
            Fail("a press moved a bar before the start distance");
        }
        return 0;
    }
    if (!moved || !back || !press.moving) {
        Fail("no drag past the start distance");
    }
    const int days = dx / core::kPixelsPerDay;
    if (std::abs(2 * days - dx) > 1 || std::abs(2 * days) > std::abs(dx)) {
        Fail("not half the pixels toward zero");
    }
    const int wanted = pressLeft + core::kPixelsPerDay * days;
    const int mirrored = pressLeft - core::kPixelsPerDay * days;
    if (*moved != (core::BarLeftAllowed(wanted, width) ? wanted : currentLeft)) {
        Fail("not the dragged place");
    }
    if (*back != (core::BarLeftAllowed(mirrored, width) ? mirrored : currentLeft)) {
        Fail("not the same the other way");
    }
    return 0;
}
