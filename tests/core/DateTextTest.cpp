// Taking date texts apart, day counts and timeline places.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "core/DateText.h"
#include "core/Errors.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

using coretest::Escaped;

TEST(DigitsOnly, KeepsAsciiDigitsInOrder) {
    struct Case {
        std::string_view text;
        std::string_view digits;
    };
    const Case cases[] = {
        {"", ""},
        {"01/03/2008", "01032008"},
        {"01.03.2008", "01032008"},
        {"a1b2c3", "123"},
        {"abc", ""},
        {"-", ""},
        {" 0 9 ", "09"},
        // Windows-1251 letters and the number sign are no digits; neither are bytes around '0'..'9'.
        {"\xB9 5 \xE4\xED\xE5\xE9", "5"},
        {"/:09", "09"},
        {std::string_view("1\0002", 3), "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        EXPECT_EQ(DigitsOnly(c.text), c.digits);
        EXPECT_EQ(DigitCount(c.text), c.digits.size());
    }
}

TEST(FieldAt, CutsAtTheSeparator) {
    struct Case {
        std::string_view text;
        char separator;
        int n;
        std::string_view field;
    };
    constexpr std::string_view kEntry = "1 01/01/2008 - 05/01/2008 [ 5 ]";
    const Case cases[] = {
        {kEntry, ' ', 0, ""},
        {kEntry, ' ', 1, "1"},
        {kEntry, ' ', 2, "01/01/2008"},
        {kEntry, ' ', 3, "-"},
        {kEntry, ' ', 4, "05/01/2008"},
        {kEntry, ' ', 5, "["},
        {kEntry, ' ', 6, "5"},
        {kEntry, ' ', 7, "]"},
        {kEntry, ' ', 8, ""},
        {kEntry, ' ', -1, ""},
        {kEntry, ' ', INT_MIN, ""},
        {kEntry, ' ', INT_MAX, ""},
        // Separators in a row make empty fields; a trailing separator leaves an empty last field.
        {"a;b;;d;", ';', 1, "a"},
        {"a;b;;d;", ';', 2, "b"},
        {"a;b;;d;", ';', 3, ""},
        {"a;b;;d;", ';', 4, "d"},
        {"a;b;;d;", ';', 5, ""},
        {"a;b;;d;", ';', 6, ""},
        // No separator at all: the whole text is field 1.
        {"abc", ';', 1, "abc"},
        {"abc", ';', 2, ""},
        {"", ';', 1, ""},
        {"", ';', 2, ""},
        {";", ';', 1, ""},
        {";", ';', 2, ""},
        {";", ';', 3, ""},
        // A leading separator makes field 1 empty.
        {" 2", ' ', 1, ""},
        {" 2", ' ', 2, "2"},
        {"2  3", ' ', 2, ""},
        {"2  3", ' ', 3, "3"},
        // An entry as the list is built holds its period number alone.
        {"4", ' ', 2, ""},
        {"4  -  [ 0 ]", ' ', 2, ""},
        {"4  -  [ 0 ]", ' ', 3, "-"},
        {"4  -  [ 0 ]", ' ', 4, ""},
        {"4  -  [ 0 ]", ' ', 6, "0"},
        // Only the separator cuts: other characters, line ends included, belong to the field.
        {"a\nb;c\r", ';', 1, "a\nb"},
        {"a\nb;c\r", ';', 2, "c\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("FieldAt(\"" + Escaped(c.text) + "\", '" + c.separator + "', " + std::to_string(c.n) + ")");
        EXPECT_EQ(FieldAt(c.text, c.separator, c.n), c.field);
    }
}

TEST(CompactToSlashed, EightDigitsOrNothing) {
    struct Case {
        std::string_view text;
        std::string_view slashed;
    };
    const Case cases[] = {
        {"01032008", "01/03/2008"},
        {"31122009", "31/12/2009"},
        {"99999999", "99/99/9999"},  // no range is checked
        {"0103200", ""},
        {"010320081", ""},
        {"abc", ""},
        {"", ""},
        {"-", ""},
        // Eight digits among other characters are read in order.
        {"01/03/2008", "01/03/2008"},
        {"01.03.2008", "01/03/2008"},
        {" 01032008 ", "01/03/2008"},
        {"1/3/2008", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        EXPECT_EQ(CompactToSlashed(c.text), c.slashed);
    }
}

struct SpanCase {
    const char* name;
    std::string_view from;
    std::string_view to;
    int days;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << "DaySpan(\"" << c.from << "\", \"" << c.to << "\")"; }

class DaySpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(DaySpanTest, CountsRealDaysOrWithinTheStartsYear) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(DaySpan(c.from, c.to), c.days);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DaySpanTest,
    testing::Values(
        SpanCase{"TenDaysOfJanuary", "01/01/2008", "10/01/2008", 10},
        SpanCase{"IntoFebruary", "25/01/2008", "05/02/2008", 12},
        SpanCase{"OverLeapFebruary", "20/02/2008", "10/03/2008", 20},
        SpanCase{"OverCommonFebruary", "20/02/2009", "10/03/2009", 19},
        SpanCase{"WholeLeapYear", "01/01/2008", "31/12/2008", 366}, SpanCase{"OneDay", "05/05/2008", "05/05/2008", 1},
        SpanCase{"EndBeforeStart", "10/03/2008", "05/03/2008", 0},
        // Two real dates count their calendar days, across the year end too, at most 366.
        SpanCase{"OverTheYearEnd", "15/12/2008", "10/01/2009", 27},
        SpanCase{"TwoWeeksOverTheYearEnd", "26/12/2027", "08/01/2028", 14},
        SpanCase{"WeekToTheNewYear", "26/12/2027", "01/01/2028", 7},
        SpanCase{"CompactOverTheYearEnd", "26122027", "08012028", 14},
        SpanCase{"EndInAnEarlierYear", "26/12/2028", "08/01/2027", 0},
        SpanCase{"FourHundredDaysCapped", "01/01/2027", "04/02/2028", 366},
        SpanCase{"TwoYearsCapped", "01/01/2008", "31/12/2009", 366},
        // A text that is no real date keeps the count within the start's year.
        SpanCase{"EndDayPastItsMonthNotCarried", "26/12/2027", "32/01/2028", 0},
        SpanCase{"EndOfSixDigitsNotCarried", "26/12/2027", "8/1/2028", 6},
        SpanCase{"LeapDayInACommonYearNotReal", "20/02/2027", "29/02/2027", 10},
        SpanCase{"EmptyStart", "", "10/01/2008", 0}, SpanCase{"EmptyEnd", "10/01/2008", "", 0},
        SpanCase{"BothEmpty", "", "", 0}, SpanCase{"CompactAndSlashedAlike", "01012008", "10/01/2008", 10},
        SpanCase{"SixDigitsReadAsMonth11", "1/1/2008", "10/01/2008", 0},
        SpanCase{"NoDigitsIsDay0Month0", "abc", "10/01/2008", 10}, SpanCase{"NoDigitsBoth", "abc", "xyz", 1},
        SpanCase{"CappedAt366", "01/01/2008", "35/12/2008", 366},
        SpanCase{"DayPastItsMonth", "10/06/2008", "39/07/2008", 60},
        SpanCase{"Day35OfMarch", "01/03/2008", "35/03/2008", 35},
        SpanCase{"FourthOfAprilCountsAlike", "01/03/2008", "04/04/2008", 35},
        SpanCase{"Day31OfApril", "01/04/2008", "31/04/2008", 31}, SpanCase{"Day0", "00/03/2008", "05/03/2008", 6},
        SpanCase{"Day0Both", "00/01/2008", "00/01/2008", 1}, SpanCase{"Day0End", "01/03/2008", "00/04/2008", 31},
        SpanCase{"HugeStartDayGoesNegative", "99/01/2008", "01/02/2008", 0},
        SpanCase{"HugeEndDayCapped", "01/01/2008", "99/12/2008", 366},
        // A start month above 12 has no rest to add; months above 12 in between add nothing.
        SpanCase{"StartMonth13", "01/13/2008", "10/14/2008", 10},
        SpanCase{"EndMonth14", "15/11/2008", "10/14/2008", 57}, SpanCase{"Month0Start", "05/00/2008", "03/02/2008", 34},
        // Real dates follow the Gregorian calendar: 2100 has no 29 February, 2000 has one.
        SpanCase{"CenturyWithoutLeapDay", "20/02/2100", "10/03/2100", 19},
        SpanCase{"Year2000", "20/02/2000", "10/03/2000", 20},
        SpanCase{"LeapStartCommonEnd", "20/02/2008", "10/03/2009", 366},
        SpanCase{"CommonStartLeapEnd", "20/02/2009", "10/03/2008", 0},
        // Other texts: every fourth year leap, centuries included, only the start's year counts.
        SpanCase{"CenturyCountsAsLeapForNoDate", "20/02/2100", "35/03/2100", 45},
        // Padded on the left to eight; of more digits the last eight count.
        SpanCase{"SevenDigitsPadded", "1032008", "10/03/2008", 10},
        SpanCase{"TenDigitsLastEight", "9901032008", "10/03/2008", 10},
        // 1308 pads to 00001308: day 0, month 0 of the year 1308, a leap year.
        SpanCase{"FourDigitsPadded", "1/3/08", "10/03/2008", 70},
        SpanCase{"DottedDates", "01.03.2008", "10.03.2008", 10},
        // Year 0000 names no day: such a date counts by the simple rule, as 0 divides by 4.
        SpanCase{"EndInYear0000", "26/07/1999", "27/09/0000", 64},
        SpanCase{"StartInYear0000", "21/01/0000", "29/12/2010", 344},
        SpanCase{"BothInYear0000", "20/02/0000", "10/03/0000", 20},
        SpanCase{"Year0001IsReal", "31/12/0001", "01/01/0002", 2},
        SpanCase{"LastDayOfYear9999", "31/12/9999", "31/12/9999", 1},
        // No day of the calendar though written as one: counted by the simple rule.
        SpanCase{"LeapDayOf2100", "28/02/2100", "29/02/2100", 2},
        SpanCase{"LeapDayOf2028IsReal", "28/02/2028", "01/03/2028", 3},
        SpanCase{"LeapDayOf2027", "28/02/2027", "29/02/2027", 2}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// A typed date: the forms the edits and the grid read, and whether it names a day.
TEST(ReadDateText, FormsAndDaysOfTheCalendar) {
    struct Case {
        std::string_view text;
        DateForm form;
        std::string_view slashed;
    };
    const Case cases[] = {
        {"01.09.2027", DateForm::Date, "01/09/2027"},
        {"1.9.2027", DateForm::Date, "01/09/2027"},
        {"1/9/2027", DateForm::Date, "01/09/2027"},
        {"01092027", DateForm::Date, "01/09/2027"},
        {"01/09/2027", DateForm::Date, "01/09/2027"},
        {" 1-09-2027 ", DateForm::Date, "01/09/2027"},
        {"2008-01-02", DateForm::Date, "20/08/0102"},  // eight digits, read by their places
        {"29.02.2028", DateForm::Date, "29/02/2028"},
        {"29.02.2000", DateForm::Date, "29/02/2000"},
        {"29.2.2027", DateForm::NoSuchDate, "29/02/2027"},
        {"29.02.2100", DateForm::NoSuchDate, "29/02/2100"},
        {"32.13.2027", DateForm::NoSuchDate, "32/13/2027"},
        {"31.04.2027", DateForm::NoSuchDate, "31/04/2027"},
        {"31022027", DateForm::NoSuchDate, "31/02/2027"},
        {"00.06.2027", DateForm::NoSuchDate, "00/06/2027"},
        {"01.06.0000", DateForm::NoSuchDate, "01/06/0000"},
        {"01.01.0001", DateForm::Date, "01/01/0001"},
        {"", DateForm::Blank, ""},
        {" \t ", DateForm::Blank, ""},
        {"1.9.27", DateForm::NotADate, ""},
        {"123.6.2027", DateForm::NoSuchDate, "12/36/2027"},  // eight digits, read by their places
        {"123.6.20", DateForm::NotADate, ""},
        {"1.6.20.27", DateForm::NotADate, ""},
        {"0109202", DateForm::NotADate, ""},
        {"завтра", DateForm::NotADate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        const DateReading reading = ReadDateText(c.text);
        EXPECT_EQ(static_cast<int>(reading.form), static_cast<int>(c.form));
        EXPECT_EQ(reading.slashed, c.slashed);
        EXPECT_EQ(ReadTypedDate(c.text), c.form == DateForm::Date ? c.slashed : "");
        EXPECT_EQ(IsRealDate(c.slashed), c.form == DateForm::Date);
    }
}

TEST(DayToPixel, PlacesEveryDateIn2008) {
    struct Case {
        std::string_view date;
        int pixel;
    };
    const Case cases[] = {
        {"01/01/2008", 2},   {"31/01/2008", 62},  {"29/02/2008", 120},
        {"01/03/2008", 122}, {"01/03/2009", 122}, {"15/07/2010", 394},
        {"31/12/2008", 732}, {"35/12/2008", 732}, {"", 0},
        {"abc", 0},          {"01032008", 122},   {"00/01/2008", 0},
        {"10/03/2008", 140}, {"01/07/2008", 366}, {"28/02/2009", 118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.date));
        EXPECT_EQ(DayToPixel(c.date), c.pixel);
    }
}

TEST(ToInt, SignAndDecimalDigitsWithin32Bits) {
    struct Case {
        std::string_view text;
        int value;
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"-0", 0},
        {"+0", 0},
        {"20", 20},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"+2147483647", INT_MAX},
        {"000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        EXPECT_EQ(ToInt(c.text), c.value);
    }
}

TEST(ToInt, RefusesAnythingElse) {
    const std::string_view texts[] = {
        "",           " ",           " 1",
        "1 ",         "+",           "-",
        "--1",        "+-1",         "1-",
        "2,3",        "1.0",         "1e3",
        "0x10",       "$10",         "x10",
        "2147483648", "-2147483649", "99999999999999999999",
        "\xB9",       "1\n",         std::string_view("1\0", 2),
    };
    for (const std::string_view text : texts) {
        SCOPED_TRACE(Escaped(text));
        EXPECT_THROW(ToInt(text), ConversionError);
    }
}

TEST(ToInt, ErrorCarriesTheText) {
    try {
        ToInt("2,5");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Code(), ErrorCode::NotAnInteger);
        EXPECT_EQ(e.Data().text, "2,5");
    }
}

}  // namespace
}  // namespace core
