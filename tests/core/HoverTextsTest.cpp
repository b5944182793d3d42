// The tooltip texts read from the table and the overlap check: a bar's period and conflicts, an
// employee's deputies.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/HoverTexts.h"
#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "core/ShownText.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

// Brackets show that every name and list field went through the decoder.
std::string Bracketed(std::string_view text) { return "<" + std::string(text) + ">"; }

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
         "Пересекается с 2 <Petrova A. V.>: 10/06/2027 – 20/06/2027, дней: 11 (заместитель этого сотрудника)\n"
         "Пересекается с 3: 05/06/2027 – 06/06/2027, дней: 2 (называет этого сотрудника заместителем)"},
        {"NamedAsDeputy", 2, 3,
         "10/06/2027 – 20/06/2027, дней: 11\n"
         "Пересекается с 1 <Ivanov I. I.>: 01/06/2027 – 14/06/2027, дней: 14 (называет этого сотрудника "
         "заместителем)"},
        {"OverTheYearEnd", 1, 2,
         "26/12/2027 – 08/01/2028, дней: 14\n"
         "Пересекается с 2 <Petrova A. V.>: 01/01/2028 – 02/01/2028, дней: 2 (заместитель этого сотрудника)"},
        {"NoConflict", 5, 1, "01/07/2027 – 01/07/2027, дней: 1"},
        {"NoDates", 4, 1, "без даты – без даты, дней: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps_.Marks().IsMarked(c.row, c.period), c.text.find('\n') != std::string_view::npos);
        EXPECT_EQ(BarHoverText(table_, overlaps_, c.row, c.period, &Bracketed), c.text);
    }
}

TEST(DeputiesHoverText, NumbersWithTheirNames) {
    ScheduleTable table;
    table.SetCell(kNameColumn, 2, "Petrova A. V.");
    table.SetCell(kNameColumn, 5, "Smirnov D. A.");
    struct Case {
        const char* list;
        std::string_view text;
    };
    const Case cases[] = {
        {"2 5", "Замещают: 2 <Petrova A. V.>, 5 <Smirnov D. A.>"},
        {"  5  2 ", "Замещают: 5 <Smirnov D. A.>, 2 <Petrova A. V.>"},
        {"4", "Замещают: 4"},                         // a row without a name
        {"2 x 30", "Замещают: 2 <Petrova A. V.>, <x>, <30>"},  // fields that name no employee, as written
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        table.SetCell(kDeputiesColumn, 1, c.list);
        EXPECT_EQ(DeputiesHoverText(table, 1, &Bracketed), c.text);
    }
}

// Names and list fields of any length are shown cut at 1000 characters with "…": a tooltip
// of names of megabytes stays small.
TEST(HoverTexts, LongNamesAndFieldsAreCut) {
    const std::string longName(3 * kShownTextLimit, 'n');
    const std::string cutName = std::string(kShownTextLimit, 'n') + kCp1251Ellipsis;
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

    const std::string bar = BarHoverText(table, overlaps, 1, 1, &Bracketed);
    EXPECT_NE(bar.find("Пересекается с 2 <" + cutName + ">: "), std::string::npos) << bar.size();
    EXPECT_NE(bar.find("Пересекается с 3 <" + exactName + ">: "), std::string::npos);
    EXPECT_EQ(bar.find(std::string(kShownTextLimit + 1, 'n')), std::string::npos) << "a name shown whole";

    table.SetCell(kDeputiesColumn, 1, "2 " + longName + " 3");
    EXPECT_EQ(DeputiesHoverText(table, 1, &Bracketed),
              "Замещают: 2 <" + cutName + ">, <" + cutName + ">, 3 <" + exactName + ">");
}

}  // namespace
}  // namespace core
