#pragma once
// Date texts and calendar arithmetic. A date is a byte text: compact "ddmmyyyy" as stored,
// slashed "dd/mm/yyyy" as shown, the empty text for no date. Every computation reads a date
// by its digits alone and checks no ranges; the limits below are deliberate.
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kBaseDate = "01012008";  // timeline positions count from here
inline constexpr int kMaxDaySpan = 366;
inline constexpr int kMaxDayPixel = 732;

// The characters of `text` that are ASCII digits, in order.
std::string DigitsOnly(std::string_view text);
// Number of ASCII digits in `text`.
std::size_t DigitCount(std::string_view text);

// Field n (from 1) of `text` cut at `separator`, as if the separator stood before and after
// the text; empty when n < 1 or the text has fewer fields. The view points into `text`.
std::string_view FieldAt(std::string_view text, char separator, int n);

// "ddmmyyyy" -> "dd/mm/yyyy" when the text holds exactly eight digits (read by their order,
// other characters ignored); otherwise the empty text.
std::string CompactToSlashed(std::string_view text);

// Days from `from` to `to`, both included, counted within the year of `from` (0 to 366):
// day and month only, February with 29 days in every fourth year.
int SpanInYear(std::string_view from, std::string_view to);

// Whether `text` holds exactly eight digits that form a Gregorian calendar date (ddmmyyyy).
bool IsRealDate(std::string_view text);

// Days from `from` to `to`, both included, 0 to 366. Two real dates count their calendar days,
// across year ends too (an end before the start counts 0); any other text counts as SpanInYear.
int DaySpan(std::string_view from, std::string_view to);

// A typed date as a slashed date: three runs of 1-2, 1-2 and 4 digits are day, month and year
// (1.6.2027 -> 01/06/2027); otherwise exactly eight digits in order; otherwise the empty text.
std::string ReadTypedDate(std::string_view text);

// Slashed date of the last day of a period of `days` days starting on `start`.
// A real start date with one day or more gives the real calendar date; otherwise the
// day number keeps any surplus. Throws ConversionError when `start` has fewer than five digits.
std::string PeriodEndDate(std::string_view start, int days);

// Place of a date on the 2008 timeline by its day and month: 2 x SpanInYear(base date, date), 0 to 732.
int DayToPixel(std::string_view date);

// The platform's text-to-integer conversion: optional sign and decimal digits within the
// signed 32-bit range, nothing else. Throws ConversionError naming the text.
int ToInt(std::string_view text);

}  // namespace core
