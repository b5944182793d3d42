// When a press on a bar becomes a drag, where the bar goes, and from its left edge back to the
// period's dates.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/BarDrag.h"
#include "core/DateText.h"
#include "core/Errors.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

struct EdgeCase {
    int dayIndex;
    std::string_view leap;    // day and month in a leap year (2008, 2000)
    std::string_view common;  // day and month in a year without 29 February (2027, 2100)
};

// Day index d is the d-th day of 2008 in the start's year; only 29 February may move, to 1 March.
// A one-day period keeps start and end equal, so the end shows the start's date too.
TEST(ApplyBarPosition, MonthEdges) {
    const EdgeCase cases[] = {
        {0, "01/01", "01/01"},   {1, "01/01", "01/01"},   {31, "31/01", "31/01"},  {32, "01/02", "01/02"},
        {59, "28/02", "28/02"},  {60, "29/02", "01/03"},  {61, "01/03", "01/03"},  {62, "02/03", "02/03"},
        {91, "31/03", "31/03"},  {92, "01/04", "01/04"},  {121, "30/04", "30/04"}, {122, "01/05", "01/05"},
        {152, "31/05", "31/05"}, {153, "01/06", "01/06"}, {182, "30/06", "30/06"}, {183, "01/07", "01/07"},
        {213, "31/07", "31/07"}, {214, "01/08", "01/08"}, {244, "31/08", "31/08"}, {245, "01/09", "01/09"},
        {274, "30/09", "30/09"}, {275, "01/10", "01/10"}, {305, "31/10", "31/10"}, {306, "01/11", "01/11"},
        {335, "30/11", "30/11"}, {336, "01/12", "01/12"}, {365, "30/12", "30/12"}, {366, "31/12", "31/12"},
        {367, "01/01", "01/01"},
    };
    for (const EdgeCase& c : cases) {
        for (const int left : {2 * c.dayIndex + 4, 2 * c.dayIndex + 5}) {
            for (const auto& [year, dayMonth] :
                 {std::pair{std::string_view("2008"), c.leap}, std::pair{std::string_view("2000"), c.leap},
                  std::pair{std::string_view("2027"), c.common}, std::pair{std::string_view("2100"), c.common}}) {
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
        // 31 December stays where it is in a year without 29 February.
        {"Day366Of2009", 0, "1 31/12/2009 - 31/12/2009 [ 1 ]", "31/12/2009", 736, "31/12/2009", "31/12/2009",
         "1 31/12/2009 - 31/12/2009 [ 1 ]"},
        {"OnePixelIn2009KeepsTheDate", 0, "1 02/03/2009 - 11/03/2009 [ 10 ]", "02/03/2009", 129, "02/03/2009",
         "11/03/2009", "1 02/03/2009 - 11/03/2009 [ 10 ]"},
        {"OnePixelIn2027KeepsTheDate", 0, "1 03/03/2027 - 09/03/2027 [ 7 ]", "03/03/2027", 131, "03/03/2027",
         "09/03/2027", "1 03/03/2027 - 09/03/2027 [ 7 ]"},
        {"TenDaysToRightBound2009", 4, "5 01/12/2009 - 10/12/2009 [ 10 ]", "01/12/2009", 718, "22/12/2009",
         "31/12/2009", "5 22/12/2009 - 31/12/2009 [ 10 ]"},
        {"WeekToRightBound2027", 0, "1 05/06/2027 - 11/06/2027 [ 7 ]", "05/06/2027", 724, "25/12/2027", "31/12/2027",
         "1 25/12/2027 - 31/12/2027 [ 7 ]"},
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
        {"CenturyWithoutLeapDay", 0, "1 01/01/2100 - 01/01/2100 [ 1 ]", "01/01/2100", 124, "01/03/2100", "01/03/2100",
         "1 01/03/2100 - 01/03/2100 [ 1 ]"},
        {"LeapDayOf2000", 0, "1 01/01/2000 - 01/01/2000 [ 2 ]", "01/01/2000", 124, "29/02/2000", "01/03/2000",
         "1 29/02/2000 - 01/03/2000 [ 2 ]"},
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
        {"1", "05/03/2008"},  // an entry as the list is built
        {"1  -  [ 1 ]", ""},  // a bar of two date fields without digits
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

// Every start that DayToPixel places is read back unchanged from its place and one pixel to its
// right: a press with no movement, or a jitter, never changes a period.
TEST(ApplyBarPosition, PlaceReadsBackEveryStart) {
    for (const int year : {2027, 2028, 2100, 2000}) {
        std::string start = "01/01/" + std::to_string(year);
        for (int day = 0; day < 366; ++day) {
            const std::string entry = "1 " + start + " - " + start + " [ 5 ]";
            for (const int jitter : {0, 1}) {
                BarPosition out;
                ApplyBarPosition(0, entry, start, BarSpanOf(start, 5).left + jitter, out);
                ASSERT_EQ(out.start, start) << "jitter " << jitter;
                ASSERT_EQ(out.end, PeriodEndDate(start, 5));
            }
            const std::string next = PeriodEndDate(start, 2);
            if (next.substr(6) != start.substr(6)) {
                break;
            }
            start = next;
        }
    }
}

TEST(ApplyBarPosition, ErrorNamesTheRowAndThePeriod) {
    BarPosition out;
    try {
        ApplyBarPosition(1, "2 x - y [ 3 ]", "", 154, out, 3);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Code(), ErrorCode::DragWithoutYear);
        EXPECT_EQ(error.Data().row, 3);
        EXPECT_EQ(error.Data().period, 2);
    }
    try {
        ApplyBarPosition(4, "5 01/01/2027 - 01/01/2027", "01/01/2027", 154, out, 7);
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Code(), ErrorCode::DragWithoutDays);
        EXPECT_EQ(error.Data().row, 7);
        EXPECT_EQ(error.Data().period, 5);
    }
}

// The table DayToPixel's way back walks: day index to day and month of 2008.
TEST(DayMonthOfIndex, DaysOf2008) {
    struct Case {
        int dayIndex;
        int day;
        int month;
    };
    const Case cases[] = {{1, 1, 1},     {31, 31, 1},   {32, 1, 2}, {59, 28, 2}, {60, 29, 2}, {61, 1, 3},
                          {365, 30, 12}, {366, 31, 12}, {0, 1, 1},  {367, 1, 1}, {-5, 1, 1}};
    for (const Case& c : cases) {
        const DayMonth date = DayMonthOfIndex(c.dayIndex);
        EXPECT_EQ(date.day, c.day) << "index " << c.dayIndex;
        EXPECT_EQ(date.month, c.month) << "index " << c.dayIndex;
    }
}

// The date the place of a day of 2008 stands for in another year.
TEST(DateOfPlace, TheLeapDaysPlaceIsTheFirstOfMarchInAYearWithoutIt) {
    struct Case {
        int dayIndex;
        int year;
        DayMonth date;
    };
    const Case cases[] = {
        {60, 2028, {29, 2}},   {60, 2000, {29, 2}}, {60, 2027, {1, 3}},  {60, 2100, {1, 3}},
        {60, 1900, {1, 3}},    {59, 2027, {28, 2}}, {61, 2027, {1, 3}},  {61, 2028, {1, 3}},
        {366, 2027, {31, 12}}, {0, 2028, {1, 1}},   {367, 2027, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateOfPlace(c.dayIndex, c.year), c.date) << "index " << c.dayIndex << " year " << c.year;
    }
}

// A press and the pointer's moves after it. The bar of 7 days stands at left 300; the press is
// at (400, 20), anywhere on the bar.
constexpr int kPressLeft = 300;
constexpr int kBarWidth = 14;
constexpr int kQtStartDistance = 10;  // QApplication::startDragDistance() unless the desktop says otherwise

DragPress Pressed() { return DragPress{400, 20, kPressLeft, false}; }

// Moves of 0 to 5 pixels either way right after the press, nearer than the start distance: no
// drag, nothing changes. With no start distance at all, each moves by half its pixels, halves
// toward zero, the same to the left as to the right.
TEST(DraggedLeft, SmallMovesAfterThePress) {
    struct Case {
        int dx;
        std::optional<int> atQtDistance;
        int withoutDistance;
    };
    const Case cases[] = {
        {0, std::nullopt, 300},  {1, std::nullopt, 300}, {-1, std::nullopt, 300}, {2, std::nullopt, 302},
        {-2, std::nullopt, 298}, {3, std::nullopt, 302}, {-3, std::nullopt, 298}, {4, std::nullopt, 304},
        {-4, std::nullopt, 296}, {5, std::nullopt, 304}, {-5, std::nullopt, 296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        DragPress press = Pressed();
        EXPECT_EQ(DraggedLeft(press, 400 + c.dx, 20, kQtStartDistance, kBarWidth, kPressLeft), c.atQtDistance);
        EXPECT_FALSE(press.moving);
        DragPress eager = Pressed();
        EXPECT_EQ(DraggedLeft(eager, 400 + c.dx, 20, 0, kBarWidth, kPressLeft), c.withoutDistance);
        DragPress mirrored = Pressed();
        EXPECT_EQ(DraggedLeft(mirrored, 400 - c.dx, 20, 0, kBarWidth, kPressLeft).value() - kPressLeft,
                  kPressLeft - c.withoutDistance);
    }
}

// Once the pointer has gone the start distance (up, down or sideways), the drag goes on however
// near the press the pointer comes back; the bar stays where half the pixels from the press put it.
TEST(DraggedLeft, ALongDragAndBackToThePress) {
    DragPress press = Pressed();
    EXPECT_EQ(DraggedLeft(press, 407, 22, kQtStartDistance, kBarWidth, kPressLeft), std::nullopt);  // 9 pixels
    EXPECT_EQ(DraggedLeft(press, 407, 23, kQtStartDistance, kBarWidth, kPressLeft), 306);           // 10 pixels
    EXPECT_TRUE(press.moving);
    // Past the timeline's left end the bar stays at its last place.
    const std::pair<int, int> moves[] = {{460, 360}, {461, 360}, {399, 300}, {401, 300}, {398, 298},
                                         {397, 298}, {403, 302}, {400, 300}, {100, 300}};
    int left = 306;
    for (const auto& [x, expected] : moves) {
        SCOPED_TRACE("x " + std::to_string(x));
        const std::optional<int> moved = DraggedLeft(press, x, 20, kQtStartDistance, kBarWidth, left);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(*moved, expected);
        left = *moved;
    }
}

TEST(DraggedLeft, TheTimelinesEndsHoldTheBar) {
    struct Case {
        int dx;
        int currentLeft;
        int left;
    };
    // A 14-pixel bar may stand at 6 to 724.
    const Case cases[] = {
        {-294, 300, 6},  {-295, 300, 6},  {-296, 300, 300},       {-2000, 100, 100},       {424, 300, 724},
        {425, 300, 724}, {426, 300, 300}, {2000000000, 500, 500}, {-2000000000, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        DragPress press{0, 0, kPressLeft, true};
        EXPECT_EQ(DraggedLeft(press, c.dx, 0, kQtStartDistance, kBarWidth, c.currentLeft), c.left);
    }
    // The pointer anywhere on the screen counts without overflow.
    DragPress far{-2000000000, 2000000000, kPressLeft, false};
    EXPECT_EQ(DraggedLeft(far, 2000000000, -2000000000, kQtStartDistance, kBarWidth, 77), 77);
}

// Three presses, each with the pointer one pixel to the left or right, keep 13 September; a
// drag of 20 pixels moves the period ten days, the same either way.
TEST(DraggedLeft, PressesNeverMoveAPeriodAndDragsMoveItEvenly) {
    for (const int startDistance : {kQtStartDistance, 1, 0}) {
        for (const int step : {-1, 1}) {
            std::string entry = "1 13/09/2027 - 19/09/2027 [ 7 ]";
            std::string startEdit = "13/09/2027";
            for (int press = 0; press < 3; ++press) {
                const int left = BarSpanOf(startEdit, 7).left;
                DragPress pressed{50, 5, left, false};
                if (const std::optional<int> moved = DraggedLeft(pressed, 50 + step, 5, startDistance, 14, left)) {
                    BarPosition out;
                    ApplyBarPosition(0, entry, startEdit, *moved, out);
                    entry = out.entry;
                    startEdit = out.start;
                }
            }
            EXPECT_EQ(entry, "1 13/09/2027 - 19/09/2027 [ 7 ]") << "distance " << startDistance << " step " << step;
        }
    }
    for (const auto& [dx, start] : {std::pair{20, "23/09/2027"}, std::pair{-20, "03/09/2027"},
                                    std::pair{21, "23/09/2027"}, std::pair{-21, "03/09/2027"}}) {
        const int left = BarSpanOf("13/09/2027", 7).left;
        DragPress pressed{50, 5, left, false};
        const std::optional<int> moved = DraggedLeft(pressed, 50 + dx, 5, kQtStartDistance, 14, left);
        ASSERT_TRUE(moved.has_value());
        BarPosition out;
        ApplyBarPosition(0, "1 13/09/2027 - 19/09/2027 [ 7 ]", "13/09/2027", *moved, out);
        EXPECT_EQ(out.start, start) << "dx " << dx;
    }
}

TEST(BarLeftAllowed, WithinTheTimeline) {
    struct Case {
        int left;
        int width;
        bool allowed;
    };
    const Case cases[] = {
        {5, 2, false},   {6, 2, true},    {736, 2, true},   {737, 2, false}, {6, 732, true},
        {7, 732, false}, {5, 732, false}, {-100, 2, false}, {718, 20, true}, {719, 20, false},
        {6, 0, true},    {738, 0, true},  {739, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarLeftAllowed(c.left, c.width), c.allowed) << "left " << c.left << " width " << c.width;
    }
}

TEST(DayIndexOfLeft, TruncatesTowardZero) {
    const std::pair<int, int> cases[] = {{4, 0},  {5, 0},  {6, 1},  {7, 1},   {3, 0},
                                         {2, -1}, {1, -1}, {0, -2}, {-1, -2}, {738, 367}};
    for (const auto& [left, day] : cases) {
        EXPECT_EQ(DayIndexOfLeft(left), day) << "left " << left;
    }
}

}  // namespace
}  // namespace core
