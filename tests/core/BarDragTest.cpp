// From a dragged bar's left edge back to the period's dates.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/BarDrag.h"
#include "tests/core/CoreTestSupport.h"
#include "core/Errors.h"

namespace core {
namespace {

struct EdgeCase {
    int dayIndex;
    std::string_view leap;    // day and month in 2008
    std::string_view common;  // day and month in 2009
};

// A one-day period keeps start and end equal, so the end shows the start's date too.
TEST(ApplyBarPosition, MonthEdges) {
    const EdgeCase cases[] = {
        {0, "01/01", "01/01"},   {1, "01/01", "01/01"},   {31, "31/01", "31/01"},  {32, "01/02", "01/02"},
        {59, "28/02", "28/02"},  {60, "29/02", "01/03"},  {61, "01/03", "02/03"},  {90, "30/03", "31/03"},
        {91, "31/03", "01/04"},  {92, "01/04", "02/04"},  {120, "29/04", "30/04"}, {121, "30/04", "01/05"},
        {122, "01/05", "02/05"}, {151, "30/05", "31/05"}, {152, "31/05", "01/06"}, {153, "01/06", "02/06"},
        {181, "29/06", "30/06"}, {182, "30/06", "01/07"}, {183, "01/07", "02/07"}, {212, "30/07", "31/07"},
        {213, "31/07", "01/08"}, {214, "01/08", "02/08"}, {243, "30/08", "31/08"}, {244, "31/08", "01/09"},
        {245, "01/09", "02/09"}, {273, "29/09", "30/09"}, {274, "30/09", "01/10"}, {275, "01/10", "02/10"},
        {304, "30/10", "31/10"}, {305, "31/10", "01/11"}, {306, "01/11", "02/11"}, {334, "29/11", "30/11"},
        {335, "30/11", "01/12"}, {336, "01/12", "02/12"}, {365, "30/12", "31/12"}, {366, "31/12", "01/01"},
        {367, "01/01", "01/01"},
    };
    for (const EdgeCase& c : cases) {
        for (const int left : {2 * c.dayIndex + 4, 2 * c.dayIndex + 5}) {
            for (const auto& [year, dayMonth] : {std::pair{std::string_view("2008"), c.leap},
                                                 std::pair{std::string_view("2009"), c.common}}) {
                SCOPED_TRACE("left " + std::to_string(left) + " year " + std::string(year));
                ASSERT_EQ(DayIndexOfLeft(left), c.dayIndex);
                const std::string date = std::string(dayMonth) + "/" + std::string(year);
                BarPosition out;
                ApplyBarPosition(0, "1 01/01/" + std::string(year) + " - 01/01/" + std::string(year) + " [ 1 ]",
                                 "01/01/" + std::string(year), left, out);
                EXPECT_EQ(out.start, date);
                EXPECT_EQ(out.end, date);
                EXPECT_EQ(out.entry, "1 " + date + " - " + date + " [ 1 ]");
            }
        }
    }
}

struct DragCase {
    const char* name;
    int selected;
    std::string_view entry;
    std::string_view startEdit;
    int left;
    std::string_view start;
    std::string_view end;
    std::string_view newEntry;
};

TEST(ApplyBarPosition, Drags) {
    // 5 March 2008 stands at left 134, 2 March 2009 at 128: lefts count every date as one of 2008.
    const DragCase cases[] = {
        {"TwentyPixels", 2, "3 05/03/2008 - 14/03/2008 [ 10 ]", "05/03/2008", 154, "15/03/2008", "24/03/2008",
         "3 15/03/2008 - 24/03/2008 [ 10 ]"},
        {"OddLeft", 2, "3 05/03/2008 - 14/03/2008 [ 10 ]", "05/03/2008", 155, "15/03/2008", "24/03/2008",
         "3 15/03/2008 - 24/03/2008 [ 10 ]"},
        {"RightBound2008", 9, "10 01/06/2008 - 01/06/2008 [ 1 ]", "01/06/2008", 736, "31/12/2008", "31/12/2008",
         "10 31/12/2008 - 31/12/2008 [ 1 ]"},
        {"Day366Of2009", 0, "1 31/12/2009 - 31/12/2009 [ 1 ]", "31/12/2009", 736, "01/01/2009", "01/01/2009",
         "1 01/01/2009 - 01/01/2009 [ 1 ]"},
        {"OnePixelIn2009", 0, "1 02/03/2009 - 11/03/2009 [ 10 ]", "02/03/2009", 129, "03/03/2009", "12/03/2009",
         "1 03/03/2009 - 12/03/2009 [ 10 ]"},
        {"TenDaysToRightBound2009", 4, "5 01/12/2009 - 10/12/2009 [ 10 ]", "01/12/2009", 718, "23/12/2009",
         "01/01/2010", "5 23/12/2009 - 01/01/2010 [ 10 ]"},
        {"LeapDay", 0, "1 01/02/2008 - 01/02/2008 [ 1 ]", "01/02/2008", 124, "29/02/2008", "29/02/2008",
         "1 29/02/2008 - 29/02/2008 [ 1 ]"},
        {"OverMonthEnds", 1, "2 01/01/2008 - 14/02/2008 [ 45 ]", "01/01/2008", 82, "08/02/2008", "23/03/2008",
         "2 08/02/2008 - 23/03/2008 [ 45 ]"},
        {"LeftOfTheTimeline", 0, "1 05/01/2008 - 06/01/2008 [ 2 ]", "05/01/2008", -7, "01/01/2008", "02/01/2008",
         "1 01/01/2008 - 02/01/2008 [ 2 ]"},
        // The day count is the digits of field 6, whatever stands around them.
        {"DaysAmongOtherCharacters", 0, "1 05/03/2008 - 05/03/2008 [ 1x0 ]", "05/03/2008", 134, "05/03/2008",
         "14/03/2008", "1 05/03/2008 - 14/03/2008 [ 10 ]"},
        // The year is characters 5 to 8 of the start's digits, appended as they stand.
        {"DottedStart", 0, "1 05.03.2008 - 05.03.2008 [ 1 ]", "05.03.2008", 154, "15/03/2008", "15/03/2008",
         "1 15/03/2008 - 15/03/2008 [ 1 ]"},
        {"ShortYear", 0, "1 x - y [ 10 ]", "5/3/2008", 154, "15/03/08", "24/03/0008", "1 15/03/08 - 24/03/0008 [ 10 ]"},
        {"CenturyCountsAsLeap", 0, "1 01/01/2100 - 01/01/2100 [ 1 ]", "01/01/2100", 124, "29/02/2100", "01/03/2100",
         "1 29/02/2100 - 01/03/2100 [ 1 ]"},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        BarPosition out{"old start", "old end", "old entry"};
        ApplyBarPosition(c.selected, c.entry, c.startEdit, c.left, out);
        EXPECT_EQ(out.start, c.start);
        EXPECT_EQ(out.end, c.end);
        EXPECT_EQ(out.entry, c.newEntry);
    }
}

TEST(ApplyBarPosition, DayCountOrYearWithoutDigitsIsAConversionError) {
    struct Case {
        std::string_view entry;
        std::string_view startEdit;
    };
    const Case cases[] = {
        {"1", "05/03/2008"},                      // an entry as the list is built
        {"1  -  [ 1 ]", ""},                      // a bar of two date fields without digits
        {"1 05/03/2008 - 05/03/2008 [ x ]", "05/03/2008"},
        {"1 05/03/2008 - 05/03/2008 [ 1 ]", "0503"},
        {"1 05/03/2008 - 05/03/2008 [ 1 ]", "05/03/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / " + std::string(c.startEdit));
        BarPosition out;
        EXPECT_THROW(ApplyBarPosition(0, c.entry, c.startEdit, 154, out), ConversionError);
    }
}

TEST(BarLeftAllowed, WithinTheTimeline) {
    struct Case {
        int left;
        int width;
        bool allowed;
    };
    const Case cases[] = {
        {5, 2, false},   {6, 2, true},     {736, 2, true},    {737, 2, false}, {6, 732, true},
        {7, 732, false}, {5, 732, false},  {-100, 2, false},  {718, 20, true}, {719, 20, false},
        {6, 0, true},    {738, 0, true},   {739, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarLeftAllowed(c.left, c.width), c.allowed) << "left " << c.left << " width " << c.width;
    }
}

TEST(DayIndexOfLeft, TruncatesTowardZero) {
    const std::pair<int, int> cases[] = {{4, 0}, {5, 0}, {6, 1}, {7, 1}, {3, 0}, {2, -1}, {1, -1}, {0, -2}, {-1, -2}, {738, 367}};
    for (const auto& [left, day] : cases) {
        EXPECT_EQ(DayIndexOfLeft(left), day) << "left " << left;
    }
}

}  // namespace
}  // namespace core
