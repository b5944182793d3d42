// The tooltip texts read from the table and the overlap check: a bar's period and conflicts, an
// employee's deputies, the timeline's date in the schedule's year.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/HoverTexts.h"
#include "core/Overlap.h"
#include "core/RussianCount.h"
#include "core/ScheduleTable.h"
#include "core/ShownText.h"
#include "core/YearOfMostStarts.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

class BarHoverTextTest : public testing::Test {
protected:
    void SetUp() override {
        table_.SetCell(kNameColumn, 1, "Ivanov I. I.");
        table_.SetCell(kDeputiesColumn, 1, "2 5");
        table_.SetCell(kNameColumn, 2, "Petrova A. V.");
        table_.SetCell(kNameColumn, 5, "Smirnov D. A.");
        table_.SetCell(kDeputiesColumn, 3, "1");  // row 3 has no name and names row 1
        coretest::SetPeriod(table_, 1, 1, "01062027", "14062027");
        coretest::SetPeriod(table_, 1, 2, "26122027", "08012028");
        coretest::SetPeriod(table_, 2, 3, "10062027", "20062027");
        coretest::SetPeriod(table_, 2, 4, "01012028", "02012028");
        coretest::SetPeriod(table_, 3, 1, "05062027", "06062027");
        coretest::SetPeriod(table_, 5, 1, "01072027", "01072027");
        MarkOverlaps(table_, overlaps_);
    }

    ScheduleTable table_;
    OverlapResult overlaps_;
};

TEST_F(BarHoverTextTest, DatesDaysAndEveryPairBehindTheMark) {
    struct Case {
        const char* name;
        int row;
        int period;
        std::string_view text;
    };
    const Case cases[] = {
        {"DeputyAndNamingRow", 1, 1,
         "01/06/2027 – 14/06/2027, дней: 14\n"
         "Пересекается с 2 Petrova A. V.: 10/06/2027 – 20/06/2027, дней: 11 (заместитель этого сотрудника)\n"
         "Пересекается с 3: 05/06/2027 – 06/06/2027, дней: 2 (называет этого сотрудника заместителем)"},
        {"NamedAsDeputy", 2, 3,
         "10/06/2027 – 20/06/2027, дней: 11\n"
         "Пересекается с 1 Ivanov I. I.: 01/06/2027 – 14/06/2027, дней: 14 (называет этого сотрудника "
         "заместителем)"},
        {"OverTheYearEnd", 1, 2,
         "26/12/2027 – 08/01/2028, дней: 14\n"
         "Пересекается с 2 Petrova A. V.: 01/01/2028 – 02/01/2028, дней: 2 (заместитель этого сотрудника)"},
        {"NoConflict", 5, 1, "01/07/2027 – 01/07/2027, дней: 1"},
        {"NoDates", 4, 1, "без даты – без даты, дней: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps_.Marks().IsMarked(c.row, c.period), c.text.find('\n') != std::string_view::npos);
        EXPECT_EQ(BarHoverText(coretest::PlanOf(table_), overlaps_, c.row, c.period), c.text);
    }
}

TEST(DeputiesHoverText, NumbersWithTheirNames) {
    ScheduleTable table;
    table.SetCell(kNameColumn, 2, "Petrova A. V.");
    table.SetCell(kNameColumn, 5, "Smirnov D. A.");
    table.SetCell(EndColumn(3), 4, "14062027");
    table.SetCell(kNameColumn, 6, " \t");
    struct Case {
        const char* list;
        std::string_view text;
    };
    const Case cases[] = {
        {"2 5", "Замещают: 2 Petrova A. V., 5 Smirnov D. A."},
        {"  5  2 ", "Замещают: 5 Smirnov D. A., 2 Petrova A. V."},
        {"4", "Замещают: 4"},  // a row without a name, with a date: somebody all the same
        // A row with no name and no date is nobody, as a number past the last row.
        {"15", "Замещают: 15\n15 — такого сотрудника нет"},
        {"6 2", "Замещают: 6, 2 Petrova A. V.\n6 — такого сотрудника нет"},
        // Fields that name no employee, as written, and what is wrong with them.
        {"2 x 30",
         "Замещают: 2 Petrova A. V., x, 30\n"
         "Список не учитывается при проверке пересечений: «x» — не номер сотрудника"},
        {"2,5", "Замещают: 2,5\nСписок не учитывается при проверке пересечений: «2,5» — не номер сотрудника"},
        {"5 -3",
         "Замещают: 5 Smirnov D. A., -3\n"
         "Список не учитывается при проверке пересечений: «-3» — отрицательный номер"},
        {"2 25 1 0",
         "Замещают: 2 Petrova A. V., 25, 1, 0\n25 — такого сотрудника нет\n"
         "1 — это сам сотрудник\n0 — такого сотрудника нет"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        table.SetCell(kDeputiesColumn, 1, c.list);
        EXPECT_EQ(DeputiesHoverText(coretest::PlanOf(table), 1), c.text);
    }
}

// Two employees who name each other: each overlap is one line, told as mutual.
TEST(BarHoverText, MutualDeputiesAreOneLine) {
    ScheduleTable table;
    table.SetCell(kNameColumn, 1, "Ivanov");
    table.SetCell(kNameColumn, 2, "Petrova");
    table.SetCell(kNameColumn, 3, "Sidorov");
    table.SetCell(kDeputiesColumn, 1, "2 3");
    table.SetCell(kDeputiesColumn, 2, "1");
    table.SetCell(kDeputiesColumn, 4, "4");
    coretest::SetPeriod(table, 1, 1, "01062027", "14062027");
    coretest::SetPeriod(table, 2, 1, "10062027", "20062027");
    coretest::SetPeriod(table, 2, 2, "01062027", "02062027");
    coretest::SetPeriod(table, 3, 1, "14062027", "15062027");
    coretest::SetPeriod(table, 4, 1, "01072027", "02072027");
    OverlapResult overlaps;
    MarkOverlaps(table, overlaps);
    struct Case {
        int row;
        int period;
        std::string_view text;
    };
    const Case cases[] = {
        {1, 1,
         "01/06/2027 – 14/06/2027, дней: 14\n"
         "Пересекается с 2 Petrova: 10/06/2027 – 20/06/2027, дней: 11 (взаимные заместители)\n"
         "Пересекается с 2 Petrova: 01/06/2027 – 02/06/2027, дней: 2 (взаимные заместители)\n"
         "Пересекается с 3 Sidorov: 14/06/2027 – 15/06/2027, дней: 2 (заместитель этого сотрудника)"},
        {2, 1,
         "10/06/2027 – 20/06/2027, дней: 11\n"
         "Пересекается с 1 Ivanov: 01/06/2027 – 14/06/2027, дней: 14 (взаимные заместители)"},
        {3, 1,
         "14/06/2027 – 15/06/2027, дней: 2\n"
         "Пересекается с 1 Ivanov: 01/06/2027 – 14/06/2027, дней: 14 (называет этого сотрудника заместителем)"},
        {4, 1,
         "01/07/2027 – 02/07/2027, дней: 2\n"
         "Пересекается с 4: 01/07/2027 – 02/07/2027, дней: 2 (свой номер в списке замов)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.period));
        EXPECT_EQ(BarHoverText(coretest::PlanOf(table), overlaps, c.row, c.period), c.text);
    }
}

// The place of a day of 2008 names its date in the schedule's year: in a year without
// 29 February that place is 1 March, as a bar dragged there starts on 1 March.
TEST(TimelineDateText, NamesThePlacesDateInTheYear) {
    struct Case {
        int dayIndex;
        std::string_view leap;    // 2028, 2000
        std::string_view common;  // 2027, 2100
    };
    const Case cases[] = {
        {1, "1 января", "1 января"},         {31, "31 января", "31 января"},    {59, "28 февраля", "28 февраля"},
        {60, "29 февраля", "1 марта"},       {61, "1 марта", "1 марта"},        {62, "2 марта", "2 марта"},
        {257, "13 сентября", "13 сентября"}, {366, "31 декабря", "31 декабря"},
    };
    for (const Case& c : cases) {
        for (const int x : {2 * c.dayIndex + 4, 2 * c.dayIndex + 5}) {
            SCOPED_TRACE("x " + std::to_string(x));
            EXPECT_EQ(TimelineDateText(x, 2028), c.leap);
            EXPECT_EQ(TimelineDateText(x, 2000), c.leap);
            EXPECT_EQ(TimelineDateText(x, 2027), c.common);
            EXPECT_EQ(TimelineDateText(x, 2100), c.common);
        }
    }
    // Outside the days: the frame and the room around the timeline tell nothing.
    for (const int x : {-3, 0, 5, 738, 739, 760}) {
        EXPECT_EQ(TimelineDateText(x, 2027), "") << "x " << x;
    }
}

TEST(ScheduleYear, MostRealStartsOrTheFallback) {
    ScheduleTable table;
    EXPECT_EQ(ScheduleYear(table, 2031), 2031);
    coretest::SetPeriod(table, 1, 1, "01122026", "10122026");
    coretest::SetPeriod(table, 2, 1, "01022027", "10022027");
    EXPECT_EQ(ScheduleYear(table, 2031), 2026);  // a tie: the earlier year
    coretest::SetPeriod(table, 3, 4, "01032027", "10032027");
    coretest::SetPeriod(table, 4, 1, "31022026", "10032026");  // no real start: not counted
    coretest::SetPeriod(table, 4, 2, "01010000", "10012026");
    coretest::SetPeriod(table, kCarriedRow, 1, "01012026", "10012026");  // not an employee row
    EXPECT_EQ(ScheduleYear(table, 2031), 2027);
}

// A tooltip says what fits on a screen: everyone a deputy of everyone, every period overlapping,
// gives 20 lines of conflicts and a count of the rest.
TEST(BarHoverText, PastTwentyConflictsCountsTheRest) {
    ScheduleTable table;
    std::string everyone;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        everyone += std::to_string(row) + " ";
    }
    for (int row = 1; row <= kEmployeeRows; ++row) {
        table.SetCell(kDeputiesColumn, row, everyone);
        for (int period = 1; period <= kPeriods; ++period) {
            coretest::SetPeriod(table, row, period, "01062027", "14062027");
        }
    }
    OverlapResult overlaps;
    MarkOverlaps(table, overlaps);
    const std::string text = BarHoverText(coretest::PlanOf(table), overlaps, 1, 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21) << "the period, 20 conflicts, the rest counted";
    // 20 rows x 10 periods, the bar itself among them (its row names itself): 200 bars, 20 named.
    const std::string rest = "\n… и ещё 180 пересечений";
    EXPECT_EQ(text.substr(text.size() - rest.size()), rest);
}

TEST(NounAfter, TakesTheFormRussianTakesAfterTheNumber) {
    constexpr NounForms kForms{"день", "дня", "дней"};
    const std::pair<long long, std::string_view> cases[] = {{0, "дней"},  {1, "день"},  {2, "дня"},    {4, "дня"},
                                                            {5, "дней"},  {11, "дней"}, {12, "дней"},  {14, "дней"},
                                                            {21, "день"}, {22, "дня"},  {111, "дней"}, {101, "день"}};
    for (const auto& [count, form] : cases) {
        EXPECT_EQ(NounAfter(count, kForms), form) << count;
    }
}

// Whatever order the years come in, the earliest of equals.
TEST(YearOfMostStarts, MostStartsTheEarliestOfEquals) {
    EXPECT_EQ(YearOfMostStarts({}), std::nullopt);
    const std::vector<int> tie = {2028, 2027, 2030, 2028, 2027};
    EXPECT_EQ(YearOfMostStarts(tie), 2027);
    const std::vector<int> most = {2027, 2028, 2029, 2028};
    EXPECT_EQ(YearOfMostStarts(most), 2028);
}

// Names and list fields of any length are shown cut at 1000 characters with "…": a tooltip
// of names of megabytes stays small.
TEST(HoverTexts, LongNamesAndFieldsAreCut) {
    const std::string longName(3 * kShownTextLimit, 'n');
    const std::string cutName = std::string(kShownTextLimit, 'n') + "…";
    const std::string exactName(kShownTextLimit, 'e');
    ScheduleTable table;
    for (int row = 1; row <= 3; ++row) {
        table.SetCell(kDeputiesColumn, row, "1 2 3");
        coretest::SetPeriod(table, row, 1, "01062027", "14062027");
    }
    table.SetCell(kNameColumn, 2, longName);
    table.SetCell(kNameColumn, 3, exactName);
    OverlapResult overlaps;
    MarkOverlaps(table, overlaps);

    const std::string bar = BarHoverText(coretest::PlanOf(table), overlaps, 1, 1);
    EXPECT_NE(bar.find("Пересекается с 2 " + cutName + ": "), std::string::npos) << bar.size();
    EXPECT_NE(bar.find("Пересекается с 3 " + exactName + ": "), std::string::npos);
    EXPECT_EQ(bar.find(std::string(kShownTextLimit + 1, 'n')), std::string::npos) << "a name shown whole";

    table.SetCell(kDeputiesColumn, 1, "2 " + longName + " 3");
    const std::string deputies = DeputiesHoverText(coretest::PlanOf(table), 1);
    EXPECT_EQ(deputies.substr(0, deputies.find('\n')), "Замещают: 2 " + cutName + ", " + cutName + ", 3 " + exactName);
    // The list's problem line names the field cut as well.
    EXPECT_NE(deputies.find("\n"), std::string::npos);
    EXPECT_EQ(deputies.find(std::string(kShownTextLimit + 1, 'n')), std::string::npos) << "a field shown whole";
}

}  // namespace
}  // namespace core
