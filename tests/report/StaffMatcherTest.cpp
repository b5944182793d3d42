// Schedule employees matched to staff list lines by name.
#include <gtest/gtest.h>

#include "report/StaffMatcher.h"

namespace report {
namespace {

StaffList Staff(const std::vector<const char*>& names) {
    TableRows rows;
    rows.push_back({1,
                    {{0, QStringLiteral("ФИО")},
                     {1, QStringLiteral("Должность")},
                     {2, QStringLiteral("Табельный номер")},
                     {3, QStringLiteral("Подразделение")}}});
    int line = 2;
    for (const char* name : names) {
        rows.push_back({line++, {{0, QString::fromUtf8(name)}}});
    }
    return StaffList::FromRows(QStringLiteral("staff.csv"), rows);
}

struct MatchCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<const char*> staff;
    std::vector<const char*> schedule;
    std::vector<StaffMatch> expected;  // the staff line's index when found, the lines when ambiguous
};

StaffMatch Found(int index) { return {StaffMatchKind::Found, index, {}}; }
StaffMatch Missing() { return {}; }
StaffMatch Ambiguous(std::vector<int> lines) { return {StaffMatchKind::Ambiguous, -1, std::move(lines)}; }

class StaffMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(StaffMatching, ByName) {
    const MatchCase& c = GetParam();
    const StaffList staff = Staff(c.staff);
    std::vector<QString> names;
    // All names go into one call because one result can depend on the others: «Иванов С. П.» is
    // found for Сергей Петрович alone, but for neither employee once Семён Павлович is in the
    // schedule too.
    for (const char* name : c.schedule) {
        names.push_back(QString::fromUtf8(name));
    }
    EXPECT_EQ(StaffMatcher(staff).Match(names), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StaffMatching,
    ::testing::Values(
        MatchCase{"Exact", {"Петров Пётр", "Иванов Иван Иванович"}, {"Иванов Иван Иванович"}, {Found(1)}},
        MatchCase{"CaseYoAndSpaces", {"ПЁТР  петров "}, {"  Пётр Петров", "пЕтр   ПЕТРОВ"}, {Found(0), Found(0)}},
        MatchCase{"Missing", {"Иванов Иван Иванович"}, {"Иванова Ивана Ивановна", ""}, {Missing(), Missing()}},
        MatchCase{
            "TwoLinesOfOneName", {"Иванов И.", "Иванов Иван", "иванов иван"}, {"Иванов Иван"}, {Ambiguous({3, 4})}},
        MatchCase{"InitialsInTheStaffList",
                  {"Иванов С. П.", "Сидоров С.С."},
                  {"Иванов Сергей Петрович", "Сидоров Сидор Сидорович"},
                  {Found(0), Found(1)}},
        MatchCase{"InitialsWithoutDotsOrWithOneInitial",
                  {"Иванов С П", "Петров П."},
                  {"Иванов Сергей Петрович", "Петров Павел Ильич"},
                  {Found(0), Found(1)}},
        MatchCase{"InitialsThatFitTwoEmployeesMatchNeither",
                  {"Иванов С. П."},
                  {"Иванов Сергей Петрович", "Иванов Семён Павлович"},
                  {Missing(), Missing()}},
        MatchCase{"AFullMatchLeavesTheInitialsToTheOther",
                  {"Иванов Сергей Петрович", "Иванов С. П."},
                  {"Иванов Сергей Петрович", "Иванов Семён Павлович"},
                  {Found(0), Found(1)}},
        MatchCase{"InitialsThatDoNotFit", {"Иванов С. П.", "Иванова С. П."}, {"Иванов Пётр Сергеевич"}, {Missing()}},
        MatchCase{"InitialsInTheSchedule",
                  {"Иванов Сергей Петрович", "Петров Павел Ильич"},
                  {"Иванов С.П.", "Петров П. И."},
                  {Found(0), Found(1)}},
        MatchCase{"InitialsInTheScheduleFittingTwoLines",
                  {"Иванов Сергей Петрович", "Иванов Семён Павлович"},
                  {"Иванов С. П."},
                  {Ambiguous({2, 3})}}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(NameKey, OneFormForOneName) {
    EXPECT_EQ(NameKey(QStringLiteral("  Пётр\t \u00A0Петров ")), QStringLiteral("петр петров"));
    // QString compares null and empty as equal, so either passes here.
    EXPECT_EQ(NameKey(QString()), QString());
}

}  // namespace
}  // namespace report
