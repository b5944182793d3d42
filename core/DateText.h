#pragma once
// Date texts and calendar arithmetic. A date is a byte text: compact "ddmmyyyy" as stored,
// slashed "dd/mm/yyyy" as shown, the empty text for no date. A text of eight digits that names
// a day of the calendar (core/Calendar.h) is counted by the calendar; any other text is read by
// its digits alone, with no range checked, and counted by the simple rules below.
#include <chrono>
#include <string>
#include <string_view>

namespace core {

// The timeline is drawn for the days of 2008, a leap year, so that every day and month of any year
// has its place, 29 February included; a date of another year stands where its day and month
// stand in 2008. Positions count from its first day.
inline constexpr std::string_view kBaseDate = "01012008";
inline constexpr int kMaxDaySpan = 366;
inline constexpr int kPixelsPerDay = 2;  // the timeline's width of one day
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

// Whether `text` names a day of the calendar: RealDateOf.
bool IsRealDate(std::string_view text);

// Days from `from` to `to`, both included, 0 to 366. Two real dates count their calendar days,
// across year ends too (an end before the start counts 0); any other text counts as SpanInYear.
int DaySpan(std::string_view from, std::string_view to);

// How a typed date text reads.
enum class DateForm {
    Blank,       // empty, or nothing but spaces and tabs
    Date,        // a day of the calendar
    NoSuchDate,  // written as a date, but no day of the calendar: 32.13.2027, 29.02.2027, 01.06.0000
    NotADate,    // not written as a date at all
};

struct DateReading {
    DateForm form = DateForm::Blank;
    std::string slashed;  // dd/mm/yyyy as written, for Date and NoSuchDate; empty otherwise
};

// A typed date: three runs of 1-2, 1-2 and 4 digits are day, month and year, whatever stands
// between them (1.6.2027 is 01/06/2027); otherwise exactly eight digits in order (01062027).
DateReading ReadDateText(std::string_view text);

// The slashed date of a typed text that names a day of the calendar; otherwise the empty text.
std::string ReadTypedDate(std::string_view text);

// "dd/mm/yyyy" of a real day.
std::string SlashedDate(const std::chrono::year_month_day& date);

// Slashed date of the last day of a period of `days` days starting on `start`.
// A real start date with one day or more gives the calendar's date; otherwise at most the
// month ends of the simple rule are carried and the day number keeps any surplus. Throws ConversionError when `start`
// has fewer than five digits.
std::string PeriodEndDate(std::string_view start, int days);

// Place of a date on the 2008 timeline by its day and month: kPixelsPerDay x SpanInYear(base date,
// date), 0 to 732.
int DayToPixel(std::string_view date);

// The platform's text-to-integer conversion: optional sign and decimal digits within the
// signed 32-bit range, nothing else. Throws ConversionError naming the text.
int ToInt(std::string_view text);

}  // namespace core
