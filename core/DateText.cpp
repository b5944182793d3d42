/*
 * Reads date texts with differing strictness, counts days between them and writes dates as
 * dd/mm/yyyy. Where RealDateOf accepts the dates, DaySpan and PeriodEndDate use true calendar
 * arithmetic; otherwise they fall back to simple month rules on the bare digits. SpanInYear is
 * that fallback for spans and also the measure DayToPixel places dates by, so changing it moves
 * bars as well.
 */
#include "core/DateText.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/Calendar.h"
#include "core/Errors.h"

namespace core {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A date as the reading rule sees it: digits padded on the left to eight, or the last eight.
struct ReadDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Separators are skipped, so only the digits' order counts: "1/3/2008" pads to 00132008 and reads
// as day 0, month 13, year 2008. Callers must cope with such values.
ReadDate ReadByDigits(std::string_view text) {
    std::array<char, 8> digits;
    digits.fill('0');
    // Walk from the end so that a longer run keeps its last eight digits.
    int filled = 0;
    for (auto it = text.rbegin(); it != text.rend() && filled < 8; ++it) {
        if (IsDigit(*it)) {
            digits[7 - filled] = *it;
            ++filled;
        }
    }
    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            value = value * 10 + (digits[i] - '0');
        }
        return value;
    };
    return {number(0, 2), number(2, 2), number(4, 4)};
}

constexpr std::string_view kBlanks = " \t";

// Month lengths as SpanInYear counts them: February has 29 days in every fourth year.
int SpanMonthLength(int month, bool leap) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return leap ? 29 : 28;
    default:
        return 0;  // a month number past 12 adds nothing
    }
}

// The last `width` characters of `pad` followed by the decimal form of `value`.
void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    // Short values gain zeros and long ones lose their leading characters: at width 2, 5 gives
    // "05" and 123 gives "23".
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    out.append(text, text.size() - width, width);
}

std::string FormatSlashed(std::int64_t day, std::int64_t month, std::int64_t year) {
    std::string out;
    out.reserve(10);
    AppendPadded(out, day, 2);
    out += '/';
    AppendPadded(out, month, 2);
    out += '/';
    AppendPadded(out, year, 4);
    return out;
}

// There is no overflow test, as the callers pass four digits at most; an empty text counts as 0.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string DigitsOnly(std::string_view text) {
    std::string out;
    // The cap keeps a long text with few digits from reserving its full length.
    out.reserve(text.size() < 16 ? text.size() : 16);
    for (char c : text) {
        if (IsDigit(c)) {
            out += c;
        }
    }
    return out;
}

std::size_t DigitCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += IsDigit(c) ? 1 : 0;
    }
    return count;
}

// The result is a view into `text` and lives only as long as the text does. An empty result may
// mean an empty field or one that does not exist. Field 2 of "a;b;c" starts at index 2 and ends
// before index 3, giving "b".
std::string_view FieldAt(std::string_view text, char separator, int n) {
    if (n < 1) {
        return {};
    }
    // Field 1 starts at the text's beginning; each separator opens the next field.
    std::size_t begin = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            return {};
        }
        begin = at + 1;
    }
    const std::size_t end = text.find(separator, begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string CompactToSlashed(std::string_view text) {
    const std::string digits = DigitsOnly(text);
    // Only the number of digits is checked, so "99992008" becomes "99/99/2008"; whether the day
    // exists is for IsRealDate to tell.
    if (digits.size() != 8) {
        return {};
    }
    std::string out;
    out.reserve(10);
    out.append(digits, 0, 2).append(1, '/').append(digits, 2, 2).append(1, '/').append(digits, 4, 4);
    return out;
}

// Counts both end days, and takes the year from `from` alone, for February's length; the year of
// `to` plays no part. From 30/01/2008 to 02/03/2008 it adds 2 days of January, 2 of March and 29
// of February, 33 in all. An end before the start gives 0.
int SpanInYear(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty()) {
        return 0;
    }
    const ReadDate a = ReadByDigits(from);
    const ReadDate b = ReadByDigits(to);
    const bool leap = a.year % 4 == 0;
    int n = 0;
    if (a.month == b.month) {
        n = b.day - a.day + 1;
    } else if (a.month > b.month) {
        n = 0;
    } else {
        // A start month of 0 or past 12 has no length to count from, so its own days are left out.
        if (a.month >= 1 && a.month <= 12) {
            n += SpanMonthLength(a.month, leap) - a.day + 1;
        }
        n += b.day;
        for (int month = a.month + 1; month < b.month && month <= 12; ++month) {
            n += SpanMonthLength(month, leap);
        }
    }
    if (n < 0) {
        return 0;
    }
    return n > kMaxDaySpan ? kMaxDaySpan : n;
}

bool IsRealDate(std::string_view text) { return RealDateOf(text).has_value(); }

int DaySpan(std::string_view from, std::string_view to) {
    const std::optional<std::chrono::year_month_day> first = RealDateOf(from);
    // `to` is read only when `from` is real, so the one test of `last` below covers both dates.
    const std::optional<std::chrono::year_month_day> last = first ? RealDateOf(to) : std::nullopt;
    if (!last) {
        return SpanInYear(from, to);
    }
    // Unlike SpanInYear this crosses the year end: 31/12/2008 to 01/01/2009 is 2 days here and 0
    // there.
    const auto n = (std::chrono::sys_days(*last) - std::chrono::sys_days(*first)).count() + 1;
    if (n < 0) {
        return 0;
    }
    return n > kMaxDaySpan ? kMaxDaySpan : static_cast<int>(n);
}

DateReading ReadDateText(std::string_view text) {
    if (text.find_first_not_of(kBlanks) == std::string_view::npos) {
        return {DateForm::Blank, {}};
    }
    // Three runs of digits, 1-2, 1-2 and 4 long: a day and a month may be written with one digit.
    std::array<std::string_view, 3> runs;
    std::size_t found = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        // Further runs are counted but not stored, so the test for exactly three can still reject
        // them.
        if (found < runs.size()) {
            runs[found] = text.substr(i, end - i);
        }
        ++found;
        i = end;
    }
    DateReading reading;
    // This shape is tried first because "1.3.2008" has only six digits and CompactToSlashed would
    // refuse it; here it becomes "01/03/2008".
    if (found == 3 && runs[0].size() <= 2 && runs[1].size() <= 2 && runs[2].size() == 4) {
        reading.slashed.reserve(10);
        if (runs[0].size() == 1) {
            reading.slashed += '0';
        }
        reading.slashed.append(runs[0]).append(1, '/');
        if (runs[1].size() == 1) {
            reading.slashed += '0';
        }
        reading.slashed.append(runs[1]).append(1, '/').append(runs[2]);
    } else {
        // Covers dates written without separators, such as "01032008"; anything without eight
        // digits comes back empty and ends as NotADate.
        reading.slashed = CompactToSlashed(text);
    }
    if (reading.slashed.empty()) {
        reading.form = DateForm::NotADate;
    } else {
        reading.form = IsRealDate(reading.slashed) ? DateForm::Date : DateForm::NoSuchDate;
    }
    return reading;
}

std::string ReadTypedDate(std::string_view text) {
    DateReading reading = ReadDateText(text);
    // Text that is blank, unreadable or names no existing day gives the same empty string; callers
    // who must tell these apart need ReadDateText.
    return reading.form == DateForm::Date ? std::move(reading.slashed) : std::string();
}

std::string SlashedDate(const std::chrono::year_month_day& date) {
    return FormatSlashed(static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                         static_cast<int>(date.year()));
}

std::string PeriodEndDate(std::string_view start, int days) {
    const std::string digits = DigitsOnly(start);
    // Five digits leave at least one for the year, which the simple rule below needs.
    if (digits.size() < 5) {
        throw ConversionError(ErrorCode::DateWithoutYear, {.text = std::string(start)});
    }
    if (days >= 1) {
        if (const std::optional<std::chrono::year_month_day> first = RealDateOf(digits)) {
            // The start is itself the first day, hence days - 1: 30 days from 01/06/2008 end on
            // 30/06/2008.
            const std::chrono::year_month_day last{std::chrono::sys_days(*first) + std::chrono::days(days - 1)};
            return SlashedDate(last);
        }
    }

    // No real start, or no days: carry over at most the month ends the simple rule knows.
    const std::int64_t year = DigitsValue(std::string_view(digits).substr(4, 4));
    std::int64_t y = year;
    std::int64_t m = DigitsValue(std::string_view(digits).substr(2, 2));
    std::int64_t e = static_cast<std::int64_t>(DigitsValue(std::string_view(digits).substr(0, 2))) + days - 1;
    // This carry comes first because it may lead into February, whose own carry is tested next.
    // From 31/02/2007 with 1 day, e stays 31, this test is passed over, and February's takes off
    // 28, giving 03/03/2007.
    if ((m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) && e > 31) {
        ++m;
        e -= 31;
        if (m == 13) {
            m = 1;
            ++y;
        }
    }
    // February by the start's year, whatever year the first carry reached.
    const bool leap = std::chrono::year(static_cast<int>(year)).is_leap();
    if (m == 2 && leap && e > 29) {
        m = 3;
        e -= 29;
    } else if (m == 2 && !leap && e > 28) {
        m = 3;
        e -= 28;
    } else if ((m == 4 || m == 6 || m == 9 || m == 11) && e > 30) {
        ++m;
        e -= 30;
    }
    return FormatSlashed(e, m, y);
}

// The year of `date` does not matter, only its day and month, so equal days of different years
// share a column. An empty date gives 0.
int DayToPixel(std::string_view date) { return kPixelsPerDay * SpanInYear(kBaseDate, date); }

// Accepts one optional sign followed by digits only; an empty text, a lone sign or a blank
// anywhere throws.
int ToInt(std::string_view text) {
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    bool digitsOnly = !rest.empty();
    for (char c : rest) {
        digitsOnly = digitsOnly && IsDigit(c);
    }
    std::int64_t value = 0;
    bool inRange = true;
    if (digitsOnly) {
        for (char c : rest) {
            value = value * 10 + (c - '0');
            // The bound is one above the largest int because the sign is applied later and
            // -2147483648 must pass. Stopping here also keeps a long run of digits from
            // overflowing `value`.
            if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) {
                inRange = false;
                break;
            }
        }
        if (negative) {
            value = -value;
        }
        // Catches 2147483648 without a minus, which the loop lets through.
        inRange = inRange && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    if (!digitsOnly || !inRange) {
        throw ConversionError(ErrorCode::NotAnInteger, {.text = std::string(text)});
    }
    return static_cast<int>(value);
}

}  // namespace core
