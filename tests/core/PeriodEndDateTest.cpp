// The last day of a period. A real start date with one day or more gives the real calendar
// date, over any number of month and year ends; anything else keeps the old carrying rule.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateText.h"
#include "core/Errors.h"
#include "tests/support/Rounds.h"

namespace core {
namespace {

// One row of the tables below: `days` counts the start day itself, so 10/01/2008 with 5 days ends
// on 14/01/2008, and 0 days ends on the day before the start. `end` is the exact text expected,
// leading zeros and slashes included.
struct EndCase {
    // Becomes the last part of the test's name, so googletest needs it unique within its suite and
    // made of letters, digits and underscores only.
    const char* name;
    std::string_view start;
    int days;
    std::string_view end;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << "PeriodEndDate(\"" << c.start << "\", " << c.days << ")"; }

// Both suites, real starts and the old rule, run through this one fixture; they differ only in
// their rows and in the prefix of the test names.
class PeriodEndDateTest : public testing::TestWithParam<EndCase> {};

TEST_P(PeriodEndDateTest, GivesTheLastDay) {
    const EndCase& c = GetParam();
    EXPECT_EQ(PeriodEndDate(c.start, c.days), c.end);
}

// Real starts, one day or more: the true calendar date.
INSTANTIATE_TEST_SUITE_P(
    RealStart, PeriodEndDateTest,
    testing::Values(
        EndCase{"SameMonth", "10/01/2008", 5, "14/01/2008"}, EndCase{"NextMonth", "25/01/2008", 10, "03/02/2008"},
        EndCase{"TwoMonthEndsLeap", "20/01/2008", 45, "04/03/2008"},
        EndCase{"TwoMonthEndsCommon", "20/01/2009", 45, "05/03/2009"},
        EndCase{"ThirtyDayMonth", "15/04/2008", 20, "04/05/2008"}, EndCase{"ToLeapDay", "30/01/2008", 31, "29/02/2008"},
        EndCase{"PastCommonFebruary", "28/02/2009", 2, "01/03/2009"},
        EndCase{"MarchToApril", "31/03/2008", 31, "30/04/2008"}, EndCase{"YearEnd", "20/12/2008", 20, "08/01/2009"},
        EndCase{"OneDay", "15/06/2008", 1, "15/06/2008"}, EndCase{"CenturyNotLeap", "28/02/2100", 2, "01/03/2100"},
        EndCase{"Year2000Leap", "28/02/2000", 2, "29/02/2000"},
        // Carried over as many month ends as needed.
        EndCase{"FebruaryToApril", "20/02/2008", 45, "04/04/2008"},
        EndCase{"JulyToSeptember", "20/07/2008", 45, "02/09/2008"},
        EndCase{"NovemberToNextYear", "15/11/2008", 60, "13/01/2009"},
        EndCase{"TwoHundredDays", "01/01/2008", 200, "18/07/2008"},
        EndCase{"WholeLeapYear", "01/01/2008", 366, "31/12/2008"},
        EndCase{"YearAndADay", "01/01/2009", 366, "01/01/2010"},
        EndCase{"IntoLeapDayFromDecember", "31/12/2007", 61, "29/02/2008"},
        EndCase{"LastDayOfLeapYear", "31/12/2008", 1, "31/12/2008"},
        EndCase{"DottedStart", "05.03.2008", 10, "14/03/2008"}, EndCase{"CompactStart", "05032008", 10, "14/03/2008"},
        // The year is whatever digits 5 to 8 hold, written with four digits.
        EndCase{"ThreeDigitYear", "0101200", 5, "05/01/0200"}, EndCase{"OneDigitYear", "01012", 1, "01/01/0002"},
        EndCase{"NinthDigitIgnored", "010120089", 1, "01/01/2008"},
        EndCase{"Year400Leap", "28/02/0400", 2, "29/02/0400"}, EndCase{"PastYear9999", "20/12/9999", 20, "08/01/0000"}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// No real date, or no days: the carrying rule as it stands, surplus kept in the day number.
INSTANTIATE_TEST_SUITE_P(
    OldRule, PeriodEndDateTest,
    testing::Values(EndCase{"ZeroDaysDayBefore", "15/06/2008", 0, "14/06/2008"},
                    EndCase{"ZeroDaysFirstOfMonth", "01/01/2008", 0, "00/01/2008"},
                    EndCase{"ZeroDaysFirstOfMarch", "01/03/2008", 0, "00/03/2008"},
                    EndCase{"ZeroDaysDay32", "32/01/2008", 0, "31/01/2008"},
                    EndCase{"Day0OneMonthEnd", "00/02/2008", 40, "10/03/2008"},
                    EndCase{"Day0SurplusKept", "00/02/2008", 100, "70/03/2008"},
                    EndCase{"Day0OnlyLastTwoDigits", "00/01/2008", 200, "39/03/2008"},
                    EndCase{"Day32SurplusKept", "32/01/2008", 100, "71/03/2008"},
                    EndCase{"Day32OfDecember", "32/12/2008", 1, "01/01/2009"},
                    EndCase{"Day32OfDecemberSurplus", "32/12/2008", 60, "60/01/2009"},
                    EndCase{"ThirtyFirstOfApril", "31/04/2008", 1, "01/05/2008"},
                    EndCase{"ThirtyFirstOfAprilSurplus", "31/04/2008", 60, "60/05/2008"},
                    EndCase{"LeapDayOfCommonYear", "29/02/2009", 1, "01/03/2009"},
                    EndCase{"LeapDayOfCommonYearSurplus", "29/02/2009", 40, "40/03/2009"},
                    EndCase{"LeapDayOfCentury", "29/02/2100", 1, "01/03/2100"},
                    EndCase{"Day40OfJanuaryLeap", "40/01/2008", 1, "09/02/2008"},
                    EndCase{"Day60OfJanuaryCommon", "60/01/2009", 1, "01/03/2009"},
                    EndCase{"Month13", "10/13/2008", 40, "49/13/2008"},
                    EndCase{"Month0", "05/00/2008", 3, "07/00/2008"},
                    // The digits 132008 read as day 13, month 20, year 8.
                    EndCase{"SlashesWithoutZeros", "1/3/2008", 5, "17/20/0008"},
                    // Year 0000 names no day: its February still counts 29 days, as 0 divides by 400.
                    EndCase{"Year0000", "20/02/0000", 45, "35/03/0000"},
                    EndCase{"Year0000OneMonthEnd", "20/01/0000", 20, "08/02/0000"},
                    EndCase{"Year0000December", "20/12/0000", 20, "08/01/0001"}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Five digits are the least that work: "01012" above gives year 0002, while "01/01/abcd" holds
// only four digits and throws. Separators and letters don't count. Each start is tried with 1 day
// and with 0, because the error must come whichever rule the day count would lead to.
TEST(PeriodEndDate, StartWithFewerThanFiveDigitsIsAConversionError) {
    for (const std::string_view start : {"", "0101", "01/01", "abcd", "-", "1/1/", "01/01/abcd"}) {
        SCOPED_TRACE(std::string(start));
        EXPECT_THROW(PeriodEndDate(start, 1), ConversionError);
        EXPECT_THROW(PeriodEndDate(start, 0), ConversionError);
    }
}

// Writes the expected text in the form PeriodEndDate gives. The year is taken modulo 10000, so
// 10000 becomes 0000, as in the PastYear9999 case.
std::string Slashed(int day, unsigned month, int year) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02u/%04d", day, month, year % 10000);
    return text;
}

// Every start date of `year` (or its month edges only) with 1..366 days, against the calendar.
void CompareYear(int year, bool everyDay, int& compared, std::vector<std::string>& mismatches) {
    using namespace std::chrono;
    // The parameter `year` hides the chrono type of the same name, hence the full qualification;
    // `last` below does the same to std::chrono::last.
    const sys_days first = sys_days(std::chrono::year{year} / January / 1);
    const sys_days last = sys_days(std::chrono::year{year} / December / 31);
    for (sys_days startDay = first; startDay <= last; startDay += days{1}) {
        const year_month_day start{startDay};
        const unsigned d = static_cast<unsigned>(start.day());
        const unsigned lastOfMonth = static_cast<unsigned>((start.year() / start.month() / std::chrono::last).day());
        // Outside the full years this keeps four starts a month: the 1st, the 15th and the last
        // two days. In a month of 31 days, 29 is skipped (30 < 31) and 30 is kept (31 < 31 is
        // false).
        if (!everyDay && d != 1 && d != 15 && d + 1 < lastOfMonth) {
            continue;
        }
        const std::string startText = Slashed(static_cast<int>(d), static_cast<unsigned>(start.month()), year);
        // Starts at 1 because zero days follow the old carrying rule, which the calendar doesn't
        // match: 01/01/2008 with 0 days gives 00/01/2008.
        for (int count = 1; count <= kMaxDaySpan; ++count) {
            // The start is the first day of the period, so only count - 1 days are added.
            const year_month_day end{startDay + days{count - 1}};
            const std::string expected = Slashed(static_cast<int>(static_cast<unsigned>(end.day())),
                                                 static_cast<unsigned>(end.month()), static_cast<int>(end.year()));
            const std::string got = PeriodEndDate(startText, count);
            ++compared;
            // The list is shared by all the years, so 20 mismatches are kept in total; later ones
            // are dropped while `compared` goes on counting.
            if (got != expected && mismatches.size() < 20) {
                mismatches.push_back(startText + " + " + std::to_string(count) + ": expected " + expected + ", got " +
                                     got);
            }
        }
    }
}

TEST(PeriodEndDate, RealStartsMatchTheCalendar) {
    int compared = 0;
    std::vector<std::string> mismatches;
    for (int year = 1901; year <= 2099; ++year) {
        // These five years, leap and common, run in full whatever the divisor is; the others run
        // at their month edges, and only when the divisor divides them.
        const bool everyDay = year == 2008 || year == 2009 || year == 2000 || year == 2011 || year == 2012;
        if (everyDay || year % testsupport::kRoundsDivisor == 0) {
            CompareYear(year, everyDay, compared, mismatches);
        }
    }
    // Years outside the loop above, chosen for the century rule: 1900 and 2100 are common, 400,
    // 1600 and 2400 leap. In 1582 chrono leaves no gap, as it carries the Gregorian calendar
    // backwards. 9998 is late enough: 366 days from 31/12/9998 end on 31/12/9999, still four
    // digits.
    for (const int year : {1, 4, 99, 100, 200, 400, 1582, 1600, 1700, 1800, 1900, 2100, 2200, 2400, 3000, 9998}) {
        CompareYear(year, year == 1900 || year == 2100, compared, mismatches);
    }
    // Keeps the test from passing on too few comparisons. With spans up to 366 days, the seven
    // full years give 936,228 and the fourteen edge years just above 245,952, so 1,182,180 are
    // made even if the divisor admits no further year.
    EXPECT_GT(compared, testsupport::Rounds(1000000));
    std::string report;
    for (const std::string& m : mismatches) {
        report += m + "\n";
    }
    // One check for the whole run, so a broken rule gives a short list rather than a failure for
    // each date.
    EXPECT_TRUE(mismatches.empty()) << "first mismatches of " << compared << " compared:\n" << report;
}

}  // namespace
}  // namespace core
