// Every check of a year's plan, one row of the table each, from a plan that has no problem.
#include <gtest/gtest.h>

#include <functional>

#include "report/PlanChecks.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::SetEmployee;
using reporttest::SetPeriod;

// Иванов names Петров; 28 days each in 2027 (no public holiday inside), no overlap.
core::ScheduleTable CleanTable() {
    // Dates are passed as day, month and year without separators. The "2" given for Иванов is a
    // row number of this same table, so his deputy is whoever stands in row 2.
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван Иванович"), "2");
    SetPeriod(table, 1, 1, "01072027", "28072027");
    SetEmployee(table, 2, QStringLiteral("Петров Пётр Петрович"), "");
    // 14 + 14 days make up the 28 of the entitlement, and a part of at least 14 days is there too.
    // A case that moves or shortens these parts must keep both facts true, or it has to expect the
    // further problem as well.
    SetPeriod(table, 2, 1, "01092027", "14092027");
    SetPeriod(table, 2, 2, "01102027", "14102027");
    return table;
}

StaffList StaffOf(const std::vector<const char*>& names) {
    TableRows rows{{1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Табельный номер")},
                     {3, QStringLiteral("Подразделение")}}}};
    int line = 2;
    for (const char* name : names) {
        rows.push_back({line++, {{0, QString::fromUtf8(name)}, {1, QStringLiteral("Инженер")}}});
    }
    return StaffList::FromRows(QStringLiteral("штат.csv"), rows);
}

// One problem that CheckPlan must report. These are compared by position, so a case lists them in
// the order in which the problems come out.
struct Expected {
    int row;
    const char* text;  // a part of the problem's text
};

struct CheckCase {
    const char* name;
    // Runs on a new CleanTable() for each case, so one case cannot affect another.
    std::function<void(core::ScheduleTable&)> change;
    // The complete list for the case: one problem more or fewer fails it, so a side effect of the
    // change, such as a total that falls short, has to be listed too.
    std::vector<Expected> expected;
    std::vector<const char*> staff = {};  // empty: no staff list
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of CheckCase.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckPlanTable : public ::testing::TestWithParam<CheckCase> {};

// Applies the case's change to the clean table, builds a plan from that single file and compares
// all that CheckPlan says with the expected list. The header passed is empty, so the problems come
// from the table and the staff list.
TEST_P(CheckPlanTable, NamesEachProblemOnce) {
    const CheckCase& c = GetParam();
    core::ScheduleTable table = CleanTable();
    c.change(table);
    // No names means a default StaffList, not StaffOf({}), which would be a list with a header and
    // nobody in it. With the default one, no employee is reported as missing from the list, as the
    // Clean case shows.
    const auto plan =
        reporttest::PlanOf({{QStringLiteral("Отдел.grf"), table}}, c.staff.empty() ? StaffList() : StaffOf(c.staff),
                           2027, kDefaultNormDays, QStringLiteral("Отдел"));
    const Problems problems = CheckPlan(*plan, {});
    // Stops the case on a different count, because the loop below uses the index of a problem to
    // read c.expected as well.
    ASSERT_EQ(problems.size(), c.expected.size())
        << (problems.empty() ? std::string() : ProblemLine(problems.front()).toStdString());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].file, QStringLiteral("Отдел.grf"));
        EXPECT_EQ(problems[i].row, c.expected[i].row);
        EXPECT_TRUE(problems[i].text.contains(QString::fromUtf8(c.expected[i].text))) << problems[i].text.toStdString();
        // The result of EmployeeAt is dereferenced, so the plan must hold an employee for each
        // reported row. That includes row 3 of the NoName case, which has a period but no name.
        EXPECT_EQ(problems[i].employee, plan->EmployeeAt(0, problems[i].row)->name);
    }
}

// TotalOffTheEntitlement cuts 1–28 July to 1–27, which is 27 days. HolidaysAreNotCounted keeps the
// 14 days of September and moves the other part to 1–14 November, where the holiday on the 4th
// leaves 13, so 14 + 13 = 27. Second periods that are rejected, as in NoSuchDay or EndBeforeStart,
// add nothing to the 28 days of the first, so no wrong total is reported beside them.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckPlanTable,
    ::testing::Values(
        CheckCase{"Clean", [](core::ScheduleTable&) {}, {}},
        CheckCase{"DeputyConflictWithBothDates",
                  [](core::ScheduleTable& t) { SetPeriod(t, 2, 1, "20072027", "02082027"); },
                  {{1,
                    "пересечение с заместителем Петров Пётр Петрович (строка 2): 01.07.2027–28.07.2027 и "
                    "20.07.2027–02.08.2027"}}},
        CheckCase{"MutualDeputiesSaidOnce",
                  [](core::ScheduleTable& t) {
                      // 20 July to 2 August is 12 + 2 = 14 days, so Петров still has 28 in all and
                      // the shared days, 20–28 July, are the only problem.
                      SetPeriod(t, 2, 1, "20072027", "02082027");
                      // Now each of the two names the other. The pair is reported on row 1 and not
                      // a second time from row 2.
                      t.SetCell(core::kDeputiesColumn, 2, "1");
                  },
                  {{1, "пересечение со взаимным заместителем Петров"}}},
        CheckCase{"NamedAsDeputy",
                  [](core::ScheduleTable& t) {
                      SetPeriod(t, 2, 1, "20072027", "02082027");
                      // With this cell emptied only Петров's row holds a deputy list, yet the
                      // problem is expected on row 1, worded from the side of the deputy.
                      t.SetCell(core::kDeputiesColumn, 1, "");
                      t.SetCell(core::kDeputiesColumn, 2, "1");
                  },
                  {{1, "пересечение с замещаемым Петров"}}},
        CheckCase{"TotalOffTheEntitlement",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 1, "01072027", "27072027"); },
                  {{1, "за 2027 год 27 дн. отпуска, а положено 28"}}},
        CheckCase{"HolidaysAreNotCounted",
                  [](core::ScheduleTable& t) { SetPeriod(t, 2, 2, "01112027", "14112027"); },
                  {{2, "за 2027 год 27 дн. отпуска"}}},
        CheckCase{"NoPartOfFourteenDays",
                  [](core::ScheduleTable& t) {
                      // 13 + 13 + 2 days still make 28, so the total is right and only the length
                      // of the parts is at fault: the longest is one day short of 14.
                      SetPeriod(t, 1, 1, "01072027", "13072027");
                      SetPeriod(t, 1, 2, "01082027", "13082027");
                      SetPeriod(t, 1, 3, "01122027", "02122027");
                  },
                  {{1, "ни одна часть отпуска за 2027 год не менее 14 дней (самая длинная — 13 дн.; ст. 125 ТК РФ)"}}},
        CheckCase{"NoSuchDay",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "31022027", "05032027"); },
                  {{1, "отпуск №2: даты «31.02.2027» нет в календаре — в форму не включён"}}},
        CheckCase{"NoSuchMonthInBothDates",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "15132027", "20132027"); },
                  {{1, "отпуск №2: дат «15.13.2027» и «20.13.2027» нет в календаре"}}},
        CheckCase{"EndBeforeStart",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "10102027", "01102027"); },
                  {{1, "отпуск №2: конец 01.10.2027 раньше начала 10.10.2027 — в форму не включён"}}},
        CheckCase{"LongerThanAYear",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "01012027", "31012028"); },
                  {{1, "отпуск №2: 01.01.2027–31.01.2028 — дольше 366 дней"}}},
        CheckCase{"StartWithoutEnd",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "01102027", ""); },
                  {{1, "отпуск №2: есть начало 01.10.2027, нет конца"}}},
        CheckCase{"EndWithoutStart",
                  [](core::ScheduleTable& t) { SetPeriod(t, 1, 2, "", "01102027"); },
                  {{1, "отпуск №2: есть конец 01.10.2027, нет начала"}}},
        CheckCase{"TwoPartsOverlap",
                  [](core::ScheduleTable& t) {
                      // 14 July lies in both parts and counts in each, so 14 + 14 gives the full
                      // 28 and the overlap is reported alone.
                      SetPeriod(t, 1, 1, "01072027", "14072027");
                      SetPeriod(t, 1, 2, "14072027", "27072027");
                  },
                  {{1, "отпуск №1 (01.07.2027–14.07.2027) и отпуск №2 (14.07.2027–27.07.2027) пересекаются"}}},
        CheckCase{"StartsInAnotherYear",
                  [](core::ScheduleTable& t) {
                      // These 14 days are all that count for 2027, since the second part starts in
                      // 2026 and is left out. The short total therefore follows as a second
                      // problem.
                      SetPeriod(t, 1, 1, "01072027", "14072027");
                      SetPeriod(t, 1, 2, "26122026", "08012027");
                  },
                  {{1, "отпуск №2: 26.12.2026–08.01.2027 начинается не в 2027 году — в форму на 2027 год не включён"},
                   {1, "за 2027 год 14 дн. отпуска"}}},
        CheckCase{"DeputyNumbersOutOfRangeAndOwn",
                  [](core::ScheduleTable& t) { t.SetCell(core::kDeputiesColumn, 1, "2 25 1 0"); },
                  {{1, "номер 25 — такого сотрудника нет"},
                   {1, "номер 1 — сам сотрудник"},
                   {1, "номер 0 — такого сотрудника нет"}}},
        // Row 15 has no name and no period: whoever stands there is nobody, and its vacations
        // could never be checked against.
        CheckCase{"DeputyNumberOfAnEmptyRow",
                  [](core::ScheduleTable& t) { t.SetCell(core::kDeputiesColumn, 1, "2 15"); },
                  {{1, "в списке замов номер 15 — такого сотрудника нет (строка 15 пуста)"}}},
        CheckCase{"DeputyListOfNoNumbers",
                  [](core::ScheduleTable& t) {
                      t.SetCell(core::kDeputiesColumn, 1, "2,5");
                      // Петров now overlaps Иванов's July vacation, yet no conflict is expected: a
                      // cell that is not a list of numbers yields no deputies, not even the 2
                      // before the comma.
                      SetPeriod(t, 2, 1, "20072027", "02082027");
                  },
                  {{1, "список замов «2,5» — не список номеров сотрудников"}}},
        CheckCase{"MissingFromTheStaffList",
                  [](core::ScheduleTable&) {},
                  {{2, "нет в списке сотрудников"}},
                  {"Иванов Иван Иванович"}},
        CheckCase{"TwoLinesOfTheStaffList",
                  [](core::ScheduleTable&) {},
                  {{1, "подходит к нескольким строкам списка сотрудников (строки 2, 4)"}},
                  {"Иванов Иван Иванович", "Петров Пётр Петрович", "иванов  иван иванович"}},
        CheckCase{"NameLongerThanShown",
                  [](core::ScheduleTable& t) { SetEmployee(t, 2, QString(1500, QChar(0x0416)), ""); },
                  {{2, "ФИО длиннее 1000 знаков: в документе сокращено"}}},
        CheckCase{"NoName",
                  [](core::ScheduleTable& t) { SetPeriod(t, 3, 1, "01032027", "28032027"); },
                  {{3, "нет ФИО"}, {3, "за 2027 год 27 дн."}}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The staff list's own number of days takes the place of the normal 28 for an employee who has
// one. Иванов has 31 there and falls short with his 28 days; Петров's cell is absent, so 28 holds
// for him and nothing is said.
TEST(CheckPlan, EntitlementFromTheStaffListAndLongHeaderFields) {
    core::ScheduleTable table = CleanTable();
    TableRows rows{{1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Таб. №")},
                     {3, QStringLiteral("Подразделение")},
                     {4, QStringLiteral("Дней отпуска")}}},
                   {2, {{0, QStringLiteral("Иванов Иван Иванович")}, {4, QStringLiteral("31")}}},
                   {3, {{0, QStringLiteral("Петров Пётр Петрович")}}}};
    const auto plan =
        reporttest::PlanOf({{QStringLiteral("a.grf"), table}}, StaffList::FromRows(QStringLiteral("s.csv"), rows), 2027,
                           28, QStringLiteral("Отдел"));
    DocumentHeader header;
    // One character over the limit of 1000.
    header.organization = QString(1001, QLatin1Char('x'));
    const Problems problems = CheckPlan(*plan, header);
    ASSERT_EQ(problems.size(), 2U);
    // A problem of the header belongs to no file, so its file is empty. It comes before the
    // problems of the employees.
    EXPECT_EQ(problems[0].file, QString());
    EXPECT_TRUE(problems[0].text.contains(QStringLiteral("поле «Организация» длиннее 1000 знаков")));
    EXPECT_TRUE(problems[1].text.contains(QStringLiteral("за 2027 год 28 дн. отпуска, а положено 31")))
        << problems[1].text.toStdString();
}

TEST(ProblemLine, NamesFileRowAndEmployeeInOneShortLine) {
    EXPECT_EQ(ProblemLine({QStringLiteral("a.grf"), 3, QStringLiteral("Иванов"), QStringLiteral("что-то не так")}),
              QStringLiteral("«a.grf», строка 3, Иванов: что-то не так"));
    // An empty file, row 0 and an empty employee drop out together with their separators, and only
    // the text is left.
    EXPECT_EQ(ProblemLine({{}, 0, {}, QStringLiteral("поле")}), QStringLiteral("поле"));
    // Control characters in the file name and the employee, and two fields that would each overrun
    // the line by themselves.
    const QString line =
        ProblemLine({QStringLiteral("a\nb.grf"), 1, QString(5000, QChar(0x1b)), QString(5000, QLatin1Char('x'))});
    // The line is cut to exactly 1000 characters. Control characters are written out as \x and two
    // hex digits, so a line feed becomes \x0A and the result stays on one line.
    EXPECT_EQ(line.size(), 1000);
    EXPECT_FALSE(line.contains(QChar(0x1b)));
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_TRUE(line.startsWith(QStringLiteral("«a\\x0Ab.grf», строка 1, \\x1B\\x1B")));
}

}  // namespace
}  // namespace report
