// Days counted as vacation: public holidays inside a period are not counted.
#include <gtest/gtest.h>

#include "report/VacationDays.h"

namespace report {
namespace {

// One period and what CountPeriodDays must make of it, dates written as DDMMYYYY. For real dates
// in order, both end days belong to the period, and counted and holidays together make up the days
// looked at: 01.05 to 14.05.2027 is 14 days, less 1 and 9 May, so 12 and 2.
struct DaysCase {
    const char* name;
    const char* start;
    const char* end;
    // Compared only where realDates is true. Elsewhere the loop expects the calendar count
    // instead, so the 0 in those rows is not checked.
    int counted;
    int holidays;
    bool realDates;
};

TEST(CountPeriodDays, HolidaysAreNotCounted) {
    // The period longer than a year stops after 366 days: the 365 of 2027 and 1 January 2028. That
    // makes 14 + 1 = 15 holidays and 351 counted days.
    const DaysCase cases[] = {
        {"MayWithTwoHolidays", "01052027", "14052027", 12, 2, true},
        {"OverTheYearEndIntoNewYearHolidays", "30122026", "10012027", 4, 8, true},
        {"NoHoliday", "01072027", "28072027", 28, 0, true},
        {"AcrossTheYearEndWithoutHoliday", "26122027", "31122027", 6, 0, true},
        {"AcrossTheYearEndFourteenDays", "26122027", "08012028", 6, 8, true},
        {"WholeYear", "01012027", "31122027", 351, 14, true},
        {"EveryOtherHoliday", "20022027", "10032027", 17, 2, true},
        {"RussiaDayAndUnityDay", "12062027", "12062027", 0, 1, true},
        {"LeapDay", "28022028", "01032028", 3, 0, true},
        {"EndBeforeStart", "10052027", "01052027", 0, 0, true},
        {"LongerThanAYearCountsItsFirst366Days", "01012027", "31122029", 351, 15, true},
        {"NoRealStart", "31022027", "10032027", 0, 0, false},
        {"NoEnd", "01052027", "", 0, 0, false},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodDays days = CountPeriodDays(c.start, c.end);
        EXPECT_EQ(days.counted, c.realDates ? c.counted : days.calendar);
        EXPECT_EQ(days.holidays, c.holidays);
        EXPECT_EQ(days.realDates, c.realDates);
    }
}

TEST(CountPeriodDays, WithoutHolidaysEveryCalendarDayCounts) {
    const PeriodDays days = CountPeriodDays("01072027", "28072027");
    EXPECT_EQ(days.calendar, 28);
    EXPECT_EQ(days.counted, days.calendar);
}

// Without two real dates nothing is known about holidays: the schedule's own count stands.
TEST(CountPeriodDays, OtherTextsKeepTheScheduleCount) {
    const PeriodDays days = CountPeriodDays("01052027", "1405202");
    EXPECT_FALSE(days.realDates);
    EXPECT_EQ(days.holidays, 0);
    EXPECT_EQ(days.counted, days.calendar);
}

TEST(RealDate, OnlyRealGregorianDates) {
    EXPECT_EQ(RealDate("29022028"), (CalendarDate{2028, 2, 29}));
    EXPECT_EQ(RealDate("01.05.2027"), (CalendarDate{2027, 5, 1}));
    // A century year is a leap year only when 400 divides it, so 29 February fails for 1900 and
    // passes for 2000 below. The other texts break the day, the month, the length or the year.
    for (const char* text : {"29022027", "29021900", "31042027", "00052027", "01132027", "0105202", "", "010520271",
                             "01010000", "31120000"}) {
        EXPECT_FALSE(RealDate(text)) << text;
    }
    EXPECT_TRUE(RealDate("29022000"));
    EXPECT_EQ(RealDate("01010001"), (CalendarDate{1, 1, 1}));
}

// Year 0000 names no day: no holiday is looked for, and the schedule's own count stands.
TEST(CountPeriodDays, Year0000IsNoDate) {
    // Taken as ordinary January dates, these ten days would hold eight holidays and leave 2
    // counted; the 10 expected below shows that none were taken off.
    const PeriodDays days = CountPeriodDays("01010000", "10010000");
    EXPECT_FALSE(days.realDates);
    EXPECT_EQ(days.calendar, 10);
    EXPECT_EQ(days.holidays, 0);
    EXPECT_EQ(days.counted, 10);
}

TEST(IsPublicHoliday, TheFixedHolidays) {
    int count = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            // Each true adds 1: 8 for 1 to 8 January and 6 for the single days. Impossible days
            // such as 30 February are asked too and must add nothing.
            count += IsPublicHoliday(month, day);
        }
    }
    EXPECT_EQ(count, 14);
    // The first element spells out std::pair because the list takes its type from it; bare braces
    // give none.
    for (const auto& [month, day] : {std::pair{1, 1}, {1, 8}, {2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}, {11, 4}}) {
        EXPECT_TRUE(IsPublicHoliday(month, day)) << day << "." << month;
    }
    EXPECT_FALSE(IsPublicHoliday(1, 9));
    EXPECT_FALSE(IsPublicHoliday(12, 31));
}

}  // namespace
}  // namespace report
