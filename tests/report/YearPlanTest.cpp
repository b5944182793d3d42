// The plan of one year over several schedule files: its year, the units, the staff data, and
// the form's lines in order.
#include <gtest/gtest.h>

#include "report/T7Form.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::SetEmployee;
using reporttest::SetPeriod;

// One employee's periods are put through the plan and the form for three asked years. A period
// belongs as a whole to the year it starts in, so its January days are not moved to the next
// year's plan, and a start that is no real date belongs to none.
TEST(YearPlan, TheYearMostPeriodsStartInAndPeriodsAcrossTheYearEnd) {
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов"), "");
    SetPeriod(table, 1, 1, "26122026", "08012027");  // starts in 2026: on that year's form, in full
    SetPeriod(table, 1, 2, "01062027", "14062027");
    SetPeriod(table, 1, 3, "01082027", "10082027");
    SetPeriod(table, 1, 4, "31022027", "05032027");  // no real start: counts for no year
    // Asked year 0 lets the plan choose: two real starts fall in 2027 and one in 2026, so 2027
    // wins. Its 23 days are 13 in June, 14 less the holiday on the 12th, and 10 in August. A year
    // that is named stands even when no period starts in it, as 2030 does.
    for (const auto& [asked, year, days] :
         {std::tuple{0, 2027, 23}, std::tuple{2026, 2026, 6}, std::tuple{2030, 2030, 0}}) {
        SCOPED_TRACE(asked);
        const auto plan = reporttest::PlanOf({{QStringLiteral("a.grf"), table}}, {}, asked);
        EXPECT_EQ(plan->Year(), year);
        const PlanEmployee& ivanov = plan->Employees().at(0);
        EXPECT_EQ(ivanov.countedTotal, days);
        const T7Form form(*plan, {});
        if (year == 2026) {
            // The size is asserted, not just expected, because the lines below index the first
            // element.
            ASSERT_EQ(form.Lines().size(), 1U);
            EXPECT_EQ(form.Lines()[0].cells[kPlannedColumn], QStringLiteral("26.12.2026"));
            EXPECT_EQ(form.Lines()[0].cells[kDaysColumn],
                      QStringLiteral("6"));  // fourteen days, eight of them New Year holidays
        }
        if (year == 2030) {
            ASSERT_EQ(form.Lines().size(), 1U);  // the employee all the same, without a vacation
            EXPECT_EQ(form.Lines()[0].cells[kNameColumn], QStringLiteral("Иванов"));
            EXPECT_EQ(form.Lines()[0].cells[kPlannedColumn], QString());
        }
    }
}

// The unit comes from the first source that has one: the employee's staff list row, then the
// department handed to the plan, then the schedule's file name without its folder and ".grf".
TEST(YearPlan, UnitsFromTheStaffListTheDepartmentOrTheFileName) {
    core::ScheduleTable sales;
    SetEmployee(sales, 1, QStringLiteral("Борисов Борис"), "");
    SetEmployee(sales, 2, QStringLiteral("Алексеев Алексей"), "");
    core::ScheduleTable store;
    SetEmployee(store, 1, QStringLiteral("Яковлев Яков"), "");
    // Row 1 holds the headings that say what each column is, and each cell carries its own column
    // index, so a row may leave cells out.
    TableRows rows{{1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Табельный номер")},
                     {3, QStringLiteral("Подразделение")}}},
                   {2,
                    {{0, QStringLiteral("Яковлев Яков")},
                     {1, QStringLiteral("Кладовщик")},
                     {2, QStringLiteral("77")},
                     {3, QStringLiteral("Бухгалтерия")}}}};
    // Only Яковлев is on the staff list, so his unit is taken from there and not from the name of
    // his file. The sales employees are not listed and no department is given, so theirs is the
    // file name.
    const auto plan =
        reporttest::PlanOf({{QStringLiteral("/x/Отдел продаж.grf"), sales}, {QStringLiteral("Склад.v2.grf"), store}},
                           StaffList::FromRows(QStringLiteral("s.csv"), rows), 2027);
    EXPECT_EQ(plan->EmployeeAt(0, 1)->unit, QStringLiteral("Отдел продаж"));
    EXPECT_EQ(plan->EmployeeAt(1, 1)->unit, QStringLiteral("Бухгалтерия"));
    // The same table with a department given: «Продажи» now takes the place of the file name
    // «Отдел продаж».
    const auto single =
        reporttest::PlanOf({{QStringLiteral("Отдел продаж.grf"), sales}}, {}, 2027, 28, QStringLiteral("Продажи"));
    EXPECT_EQ(single->EmployeeAt(0, 2)->unit, QStringLiteral("Продажи"));
}

// Two files into one form: by unit, then name (as Russian sorts them, «ё» and case too), then
// planned date; the staff list fills columns 2 and 4 and only its note goes into column 10.
TEST(T7Form, TwoFilesSortedIntoOneForm) {
    core::ScheduleTable sales;
    SetEmployee(sales, 1, QStringLiteral("Ёлкин Егор"), "2");
    SetPeriod(sales, 1, 1, "01082027", "14082027");
    // Entered after the August period though it is earlier, so the form has to sort by date and
    // cannot just keep the order of the table.
    SetPeriod(sales, 1, 2, "01032027", "14032027");
    SetEmployee(sales, 2, QStringLiteral("ежов Ефим"), "1");
    SetPeriod(sales, 2, 1, "05082027", "18082027");  // overlaps Ёлкин: still nothing in column 10
    core::ScheduleTable accounts;
    SetEmployee(accounts, 1, QStringLiteral("Яшин Ян"), "");
    SetPeriod(accounts, 1, 1, "01052027", "28052027");
    // The name differs from the schedule's in case and has two spaces, and must still find Ёлкин.
    // The row has no cell for column 3, so his unit falls back to the file name. The number is
    // text, which keeps the leading zeros of "0012".
    TableRows rows{{1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Табельный номер")},
                     {3, QStringLiteral("Подразделение")},
                     {4, QStringLiteral("Примечание")}}},
                   {2,
                    {{0, QStringLiteral("ЁЛКИН  ЕГОР")},
                     {1, QStringLiteral("Продавец")},
                     {2, QStringLiteral("0012")},
                     {4, QStringLiteral("Совместитель")}}}};
    const auto plan =
        reporttest::PlanOf({{QStringLiteral("Продажи.grf"), sales}, {QStringLiteral("Бухгалтерия.grf"), accounts}},
                           StaffList::FromRows(QStringLiteral("s.csv"), rows));
    const T7Form form(*plan, {});
    EXPECT_EQ(form.Year(), 2027);
    std::vector<std::tuple<QString, QString, QString>> shown;
    for (const T7Line& line : form.Lines()) {
        // These three columns are the sort keys, so comparing the whole list checks both the order
        // and the number of lines.
        shown.emplace_back(line.cells[kUnitColumn], line.cells[kNameColumn], line.cells[kPlannedColumn]);
    }
    // By bare character codes «Ё» would come before the small «е» and put Ёлкин ahead of ежов. The
    // accounts file is handed over second, yet its unit comes first.
    const std::vector<std::tuple<QString, QString, QString>> expected = {
        {QStringLiteral("Бухгалтерия"), QStringLiteral("Яшин Ян"), QStringLiteral("01.05.2027")},
        {QStringLiteral("Продажи"), QStringLiteral("ежов Ефим"), QStringLiteral("05.08.2027")},
        {QStringLiteral("Продажи"), QStringLiteral("Ёлкин Егор"), QStringLiteral("01.03.2027")},
        {QStringLiteral("Продажи"), QStringLiteral("Ёлкин Егор"), QStringLiteral("01.08.2027")},
    };
    EXPECT_EQ(shown, expected);
    // Index 2 is Ёлкин's March line in the order checked above: 14 days less the one holiday.
    const T7Line& yolkin = form.Lines()[2];
    EXPECT_EQ(yolkin.cells[kPositionColumn], QStringLiteral("Продавец"));
    EXPECT_EQ(yolkin.cells[kNumberColumn], QStringLiteral("0012"));
    EXPECT_EQ(yolkin.cells[kNoteColumn], QStringLiteral("Совместитель"));
    EXPECT_EQ(yolkin.days, 13);  // 8 March is a holiday
    // Index 1 is ежов, who has no staff row and so no note, although his vacation shares 5 to 14
    // August with Ёлкин's.
    EXPECT_EQ(form.Lines()[1].cells[kNoteColumn], QString());
}

}  // namespace
}  // namespace report
