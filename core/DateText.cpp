#include "core/DateText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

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
        for (int i = from; i < from + count; ++i) value = value * 10 + (digits[i] - '0');
        return value;
    };
    return {number(0, 2), number(2, 2), number(4, 4)};
}

// Month lengths as DaySpan counts them: February has 29 days in every fourth year.
int SpanMonthLength(int month, bool leap) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        case 2: return leap ? 29 : 28;
        default: return 0;  // a month number past 12 adds nothing
    }
}

constexpr bool IsGregorianLeap(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int GregorianMonthLength(int month, std::int64_t year) {
    if (month == 2) return IsGregorianLeap(year) ? 29 : 28;
    return SpanMonthLength(month, false);
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// The last `width` characters of `pad` followed by the decimal form of `value`.
void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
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

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string DigitsOnly(std::string_view text) {
    std::string out;
    out.reserve(text.size() < 16 ? text.size() : 16);
    for (char c : text) {
        if (IsDigit(c)) out += c;
    }
    return out;
}

std::size_t DigitCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += IsDigit(c) ? 1 : 0;
    return count;
}

std::string_view FieldAt(std::string_view text, char separator, int n) {
    if (n < 1) return {};
    // Field 1 starts at the text's beginning; each separator opens the next field.
    std::size_t begin = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) return {};
        begin = at + 1;
    }
    const std::size_t end = text.find(separator, begin);
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string CompactToSlashed(std::string_view text) {
    const std::string digits = DigitsOnly(text);
    if (digits.size() != 8) return {};
    std::string out;
    out.reserve(10);
    out.append(digits, 0, 2).append(1, '/').append(digits, 2, 2).append(1, '/').append(digits, 4, 4);
    return out;
}

int SpanInYear(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty()) return 0;
    const ReadDate a = ReadByDigits(from);
    const ReadDate b = ReadByDigits(to);
    const bool leap = a.year % 4 == 0;
    int n = 0;
    if (a.month == b.month) {
        n = b.day - a.day + 1;
    } else if (a.month > b.month) {
        n = 0;
    } else {
        if (a.month >= 1 && a.month <= 12) n += SpanMonthLength(a.month, leap) - a.day + 1;
        n += b.day;
        for (int month = a.month + 1; month < b.month && month <= 12; ++month) n += SpanMonthLength(month, leap);
    }
    if (n < 0) return 0;
    return n > kMaxDaySpan ? kMaxDaySpan : n;
}

bool IsRealDate(std::string_view text) {
    if (DigitCount(text) != 8) return false;
    const ReadDate date = ReadByDigits(text);
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= GregorianMonthLength(date.month, date.year);
}

int DaySpan(std::string_view from, std::string_view to) {
    if (!IsRealDate(from) || !IsRealDate(to)) return SpanInYear(from, to);
    const ReadDate a = ReadByDigits(from);
    const ReadDate b = ReadByDigits(to);
    const std::int64_t n = DaysFromCivil(b.year, b.month, b.day) - DaysFromCivil(a.year, a.month, a.day) + 1;
    if (n < 0) return 0;
    return n > kMaxDaySpan ? kMaxDaySpan : static_cast<int>(n);
}

std::string ReadTypedDate(std::string_view text) {
    // Three runs of digits, 1-2, 1-2 and 4 long: a day and a month may be written with one digit.
    std::array<std::string_view, 3> runs;
    std::size_t found = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (found < runs.size()) runs[found] = text.substr(i, end - i);
        ++found;
        i = end;
    }
    if (found == 3 && runs[0].size() <= 2 && runs[1].size() <= 2 && runs[2].size() == 4) {
        std::string out;
        out.reserve(10);
        if (runs[0].size() == 1) out += '0';
        out.append(runs[0]).append(1, '/');
        if (runs[1].size() == 1) out += '0';
        out.append(runs[1]).append(1, '/').append(runs[2]);
        return out;
    }
    return CompactToSlashed(text);
}

std::string PeriodEndDate(std::string_view start, int days) {
    const std::string digits = DigitsOnly(start);
    if (digits.size() < 5) {
        throw ConversionError(ErrorCode::DateWithoutYear, {.text = std::string(start)});
    }
    const std::int64_t year = DigitsValue(std::string_view(digits).substr(4, 4));
    const int month = DigitsValue(std::string_view(digits).substr(2, 2));
    const int day = DigitsValue(std::string_view(digits).substr(0, 2));

    const bool realStart = month >= 1 && month <= 12 && day >= 1 && day <= GregorianMonthLength(month, year);
    if (realStart && days >= 1) {
        std::int64_t y = 0;
        int m = 0;
        int d = 0;
        CivilFromDays(DaysFromCivil(year, month, day) + days - 1, y, m, d);
        return FormatSlashed(d, m, y);
    }

    // Not a real start, or no days: carry over at most the month ends the simple rule knows.
    std::int64_t y = year;
    std::int64_t m = month;
    std::int64_t e = static_cast<std::int64_t>(day) + days - 1;
    if ((m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) && e > 31) {
        ++m;
        e -= 31;
        if (m == 13) {
            m = 1;
            ++y;
        }
    }
    if (m == 2 && IsGregorianLeap(year) && e > 29) {
        m = 3;
        e -= 29;
    } else if (m == 2 && !IsGregorianLeap(year) && e > 28) {
        m = 3;
        e -= 28;
    } else if ((m == 4 || m == 6 || m == 9 || m == 11) && e > 30) {
        ++m;
        e -= 30;
    }
    return FormatSlashed(e, m, y);
}

int DayToPixel(std::string_view date) { return 2 * SpanInYear(kBaseDate, date); }

int ToInt(std::string_view text) {
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    bool digitsOnly = !rest.empty();
    for (char c : rest) digitsOnly = digitsOnly && IsDigit(c);
    std::int64_t value = 0;
    bool inRange = true;
    if (digitsOnly) {
        for (char c : rest) {
            value = value * 10 + (c - '0');
            if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) {
                inRange = false;
                break;
            }
        }
        if (negative) value = -value;
        inRange = inRange && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    if (!digitsOnly || !inRange) {
        throw ConversionError(ErrorCode::NotAnInteger, {.text = std::string(text)});
    }
    return static_cast<int>(value);
}

}  // namespace core
