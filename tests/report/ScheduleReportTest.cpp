// A schedule as the report sees it: employees, counted totals against the norm, conflicts.
#include <gtest/gtest.h>

#include "report/ScheduleReport.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::ConflictSchedule;
using reporttest::SetEmployee;
using reporttest::SetPeriod;

// Employees() holds the rows in use, so its index is not the row number: rows 1, 2, 3 and 5 give
// four entries. EmployeeAt() takes the row itself and returns a null pointer for row 4, which was
// left blank.
TEST(ScheduleReport, EmployeesTotalsAndTheNorm) {
    core::ScheduleTable table = ConflictSchedule();
    SetPeriod(table, 5, 3, "01092027", "");  // no name, one period: still an employee
    const ScheduleReport report(table);
    ASSERT_EQ(report.Employees().size(), 4U);
    const ReportEmployee& ivanov = report.Employees()[0];
    EXPECT_EQ(ivanov.name, QStringLiteral("Иванов Иван Иванович"));
    ASSERT_EQ(ivanov.periods.size(), 2U);
    EXPECT_EQ(ivanov.periods[0].days.counted, 12);
    EXPECT_EQ(ivanov.periods[1].days.counted, 16);
    EXPECT_EQ(ivanov.countedTotal, 28);
    EXPECT_FALSE(ivanov.differsFromNorm);
    EXPECT_EQ(report.EmployeeAt(2)->countedTotal, 14);
    EXPECT_TRUE(report.EmployeeAt(2)->differsFromNorm);
    EXPECT_FALSE(report.EmployeeAt(3)->differsFromNorm);
    // The list keeps filled periods without gaps, so period 3 sits at index 0 and its number must
    // be read from the entry.
    EXPECT_EQ(report.EmployeeAt(5)->periods.at(0).period, 3);
    EXPECT_EQ(report.EmployeeAt(4), nullptr);

    const ScheduleReport longer(table, 14);  // the norm is a setting
    // With 14 as the norm the two verdicts swap: 28 counted days now differ and Петров's 14 fit.
    EXPECT_TRUE(longer.EmployeeAt(1)->differsFromNorm);
    EXPECT_FALSE(longer.EmployeeAt(2)->differsFromNorm);
}

// Rows 1 and 2 share 10–14 May. Each names the other, so the one overlap is reported from both
// sides, the lower naming row first. Сидоров names row 1 as well, but his July days meet nothing.
TEST(ScheduleReport, ConflictsOncePerNamedDeputy) {
    core::ScheduleTable table = ConflictSchedule();
    table.SetCell(core::kDeputiesColumn, 2, "1");  // now both name each other
    const ScheduleReport report(table);
    const std::vector<core::OverlapPair> conflicts = report.Conflicts();
    ASSERT_EQ(conflicts.size(), 2U);
    EXPECT_EQ(conflicts[0], (core::OverlapPair{1, 1, 2, 1, core::OverlapWay::OtherIsDeputy}));
    EXPECT_EQ(conflicts[1], (core::OverlapPair{2, 1, 1, 1, core::OverlapWay::OtherIsDeputy}));
    EXPECT_EQ(report.PairsOf(1, 1).size(), 2U);  // the same bar, both ways
    EXPECT_EQ(report.RowName(2), QStringLiteral("Петров Пётр Петрович"));
    EXPECT_EQ(report.PeriodDates(2, 1), QStringLiteral("10.05.2027–23.05.2027"));
    EXPECT_EQ(report.RowName(21), QStringLiteral("строка 21 (такого сотрудника нет)"));
    EXPECT_TRUE(report.UnreadableLists().empty());
}

TEST(ScheduleReport, AnUnreadableDeputyListKeepsEarlierConflicts) {
    core::ScheduleTable table = ConflictSchedule();
    table.SetCell(core::kDeputiesColumn, 3, "2,5");
    SetPeriod(table, 3, 2, "10052027", "11052027");
    const ScheduleReport report(table);
    // Row 3's new days fall inside Петров's 10–23 May, yet they add no conflict, as its deputy
    // list cannot be read. The one that stays is Иванов with Петров.
    EXPECT_EQ(report.Conflicts().size(), 1U);
    ASSERT_EQ(report.UnreadableLists().size(), 1U);
    EXPECT_EQ(report.UnreadableLists()[0].row, 3);
    EXPECT_EQ(report.UnreadableLists()[0].text, "2,5");
}

TEST(ScheduleReport, MostCommonYearOfRealStarts) {
    core::ScheduleTable table;
    EXPECT_EQ(ScheduleReport(table).MostCommonYear(), 0);
    SetEmployee(table, 1, QStringLiteral("А"), "");
    SetPeriod(table, 1, 1, "01122026", "10122026");
    SetPeriod(table, 1, 2, "01022027", "10022027");
    EXPECT_EQ(ScheduleReport(table).MostCommonYear(), 2026);  // a tie: the earlier year
    SetPeriod(table, 1, 3, "01032027", "10032027");
    SetPeriod(table, 1, 4, "31022026", "10032026");  // no real date: not counted
    SetPeriod(table, 1, 5, "31022026", "10032026");
    // Real starts now stand at one for 2026 and two for 2027. Were 31 February counted, 2026 would
    // lead with three.
    EXPECT_EQ(ScheduleReport(table).MostCommonYear(), 2027);
}

// Eight digits get their dots; the empty text and a date typed in another form come back
// unchanged.
TEST(DisplayDate, CompactDatesWithDots) {
    EXPECT_EQ(DisplayDate("01052027"), QStringLiteral("01.05.2027"));
    EXPECT_EQ(DisplayDate(""), QString());
    EXPECT_EQ(DisplayDate("1.5.27"), QStringLiteral("1.5.27"));
}

}  // namespace
}  // namespace report
