// The one calendar, deputy lists read as numbers, and texts cut for showing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "core/Calendar.h"
#include "core/DeputyList.h"
#include "core/MissingDates.h"
#include "core/ShownText.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

using coretest::Escaped;
using namespace std::chrono;

TEST(RealDateOf, NamesADayOnlyForEightDigitsOfAGregorianDate) {
    struct Case {
        std::string_view text;
        std::optional<year_month_day> day;
    };
    const Case cases[] = {
        {"01032027", 2027y / March / 1},
        {"01.03.2027", 2027y / March / 1},  // read by its digits
        {"29022028", 2028y / February / 29},
        {"29022027", std::nullopt},
        {"29022100", std::nullopt},  // a century that is no leap year
        {"29022000", 2000y / February / 29},
        {"31042027", std::nullopt},
        {"32012027", std::nullopt},
        {"15132027", std::nullopt},
        {"00012027", std::nullopt},
        {"01010000", std::nullopt},  // there is no year 0
        {"01010001", 1y / January / 1},
        {"31129999", 9999y / December / 31},
        {"1032027", std::nullopt},
        {"010320271", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        EXPECT_EQ(RealDateOf(c.text), c.day);
    }
}

// The dates a file holds that the calendar lacks, each named by row, period and side, in order;
// empty cells and real days are no such date, and the hidden row 21 is not looked at.
TEST(DatesNotInCalendar, NamesEachCellWhereItStands) {
    ScheduleTable table;
    table.SetCell(StartColumn(1), 4, "29022027");
    table.SetCell(EndColumn(1), 4, "01032027");
    table.SetCell(StartColumn(10), 2, "01062027");
    table.SetCell(EndColumn(10), 2, "31062027");
    table.SetCell(StartColumn(3), 20, "осенью");
    table.SetCell(StartColumn(2), 4, "29022028");
    table.SetCell(StartColumn(1), 21, "32132027");
    std::string found;
    for (const MissingDate& date : DatesNotInCalendar(coretest::PlanOf(table))) {
        found += std::to_string(date.row) + "/" + std::to_string(date.period) + (date.end ? " end " : " start ") +
                 date.text + "; ";
    }
    EXPECT_EQ(found, "2/10 end 31062027; 4/1 start 29022027; 20/3 start осенью; ");
}

TEST(ReadDeputyList, ReadsTheFirstTwentyFieldsAndRefusesAListOfNoNumbers) {
    struct Case {
        std::string_view text;
        std::vector<int> numbers;
        bool readable;
        std::string_view badField;
    };
    const Case cases[] = {
        {"", {}, true, ""},
        {"2 3", {2, 3}, true, ""},
        {" 2  3 ", {2, 3}, true, ""},
        {"0 25 -0 +4", {0, 25, 0, 4}, true, ""},
        {"2,4", {}, false, "2,4"},
        {"2 x 4", {}, false, "x"},
        {"2 -1", {}, false, "-1"},
        {"+-1", {}, false, "+-1"},
        {"99999999999", {}, false, "99999999999"},
        {"2147483647 007", {2147483647, 7}, true, ""},
        {"2 2147483648", {}, false, "2147483648"},
        {"-2147483648", {}, false, "-2147483648"},
        {"3 + 4", {}, false, "+"},
        {"3 -", {}, false, "-"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 x",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.text));
        const DeputyList list = ReadDeputyList(c.text);
        EXPECT_EQ(list.readable, c.readable);
        EXPECT_EQ(list.badField, c.badField);
        EXPECT_EQ(std::vector<int>(list.numbers.begin(), list.numbers.begin() + list.count), c.numbers);
    }
    EXPECT_TRUE(NamesOtherEmployee(20, 3));
    EXPECT_FALSE(NamesOtherEmployee(3, 3));
    EXPECT_FALSE(NamesOtherEmployee(0, 3));
    EXPECT_FALSE(NamesOtherEmployee(21, 3));
}

TEST(ShownText, CutsALongTextAndMarksTheCut) {
    EXPECT_EQ(ShownText("abc", 3), "abc");
    EXPECT_EQ(ShownText("abcd", 3), "abc\x85");
    EXPECT_EQ(ShownText(std::string(5000, 'x')).size(), kShownTextLimit + 1);
    // In UTF-16 the two units of one character stay together: the cut comes before them.
    const std::u16string_view emoji = u"ab\U0001F600c";
    EXPECT_EQ(CutToShow(emoji, 5, u'\u2026'), emoji);
    EXPECT_EQ(CutToShow(emoji, 4, u'\u2026'), u"ab\U0001F600\u2026");
    EXPECT_EQ(CutToShow(emoji, 3, u'\u2026'), u"ab\u2026");
}

}  // namespace
}  // namespace core
