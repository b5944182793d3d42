// Pressing and dragging period bars with the mouse: the press, the bar following the pointer
// within the timeline, the dates read back from its place, the row rebuilt and the colours.
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// Drives period bars through the fixture's press, move and release helpers and checks the outcome
// in bar geometry, period list, date edits, cells, totals and colours. A press selects the period
// and keeps the point grabbed; a move with the left button held shifts the bar by whole days from
// there, reads the dates off the new place, then rewrites the row and recolours. The expected
// numbers share one scale: two pixels a day, left = 2 * day + 4, with 1 January as day 1 and a
// place for 29 February in common years too. Moves take row panel coordinates, presses and
// releases take bar coordinates.
class BarDrag : public WindowTest {
protected:
    // Presses bar (row, period) at `anchor`, moves the pointer by each offset from the press
    // point in turn, then lets go.
    void Drag(int row, int period, int anchor, const std::vector<int>& offsets) {
        // Taken before the press and then kept: the bar moves during the drag, but offsets count
        // from this fixed point, so {1, 2, 3} ends three pixels away, not six.
        const int pressX = Bar(row, period)->x() + anchor;
        PressBar(row, period, anchor);
        for (int offset : offsets) {
            MoveOverPanel(row, period, pressX + offset);
        }
        // The release wants a position within the bar, which has moved by now. Grabbed at 7 with
        // the bar at 134 and moved by 20, the pointer is at 161 and the bar at 154, so the release
        // lands at 7 again. The offsets must not be empty, since back() needs an element.
        ReleaseBar(row, period, pressX + offsets.back() - Bar(row, period)->x());
    }
};

// Uses the second period of the fifth row, so that a mix-up of row and period numbers, or a
// fallback to the first of either, would show.
TEST_F(BarDrag, PressSelectsTheBarsPeriodAndShowsItsDates) {
    Load({ScheduleLine("1", "", "", {}), ScheduleLine("2", "", "", {}), ScheduleLine("3", "", "", {}),
          ScheduleLine("4", "", "", {}),
          ScheduleLine("5", "", "Пятый", {{"01032008", "10032008"}, {"01052008", "05052008"}})});
    // Loading leaves the first period selected, so the change to index 1 below can come from the
    // press alone.
    ASSERT_EQ(PeriodList(5)->currentIndex(), 0);
    // Kept to show that neither the press nor the release shifts or resizes the bar; without a
    // move between them the period stays as loaded.
    const QRect before = Bar(5, 2)->geometry();
    PressBar(5, 2, 3);
    EXPECT_EQ(PeriodList(5)->currentIndex(), 1);
    EXPECT_EQ(StartEdit(5)->text(), QStringLiteral("01/05/2008"));
    EXPECT_EQ(EndEdit(5)->text(), QStringLiteral("05/05/2008"));
    EXPECT_EQ(Bar(5, 2)->geometry(), before);
    // Cells are addressed column first, then row, the other way round from Bar(row, period).
    // Column 7 is the start of period 2; period 1 takes columns 5 and 6.
    EXPECT_EQ(Cell(7, 5), "01052008");
    ReleaseBar(5, 2, 3);
    EXPECT_EQ(Bar(5, 2)->geometry(), before);
}

// The second click of a double click is a press like the first: it selects the bar's period and
// a drag from then on is measured from where it happened.
TEST_F(BarDrag, ADoubleClickCountsAsASecondPress) {
    Load({ScheduleLine("1", "", "", {{"05032008", "14032008"}, {"01052008", "05052008"}})});
    PressBar(1, 1, 2);
    ReleaseBar(1, 1, 2);
    // Leaves period 2 selected, so that the double click on bar 1 has a selection to change. Bar 1
    // keeps 2 as its grab point from the press before.
    PressBar(1, 2, 2);
    ReleaseBar(1, 2, 2);
    ASSERT_EQ(PeriodList(1)->currentIndex(), 1);

    TaggedPanel* bar = Bar(1, 1);
    const int left = bar->x();
    const QPointF second(12, 10);
    // Sent as a lone double click event, with no ordinary press at 12 before it, so a grab point
    // of 12 can come from this event alone.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, second, bar->mapToGlobal(second), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &doubleClick);
    EXPECT_EQ(PeriodList(1)->currentIndex(), 0);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("05/03/2008"));

    // Ten pixels on from the double click. Measured from the older press at 2, the same pointer
    // position would put the bar at left + 20 instead of left + 10.
    MoveOverPanel(1, 1, left + 12 + 10);
    EXPECT_EQ(bar->x(), left + 10) << "the drag starts where the second click was";
    ReleaseBar(1, 1, 22);
}

TEST_F(BarDrag, OtherButtonsAloneDoNothingAndKeepTheLastPress) {
    Load({ScheduleLine("1", "", "", {{"05032008", "14032008"}, {"01052008", "05052008"}})});
    // Gives bar 1 a grab point of 7, which has to outlast the right and middle presses at 30
    // further down.
    PressBar(1, 1, 7);
    ReleaseBar(1, 1, 7);
    PressBar(1, 2, 2);  // period 2 selected
    ReleaseBar(1, 2, 2);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        PressBar(1, 1, 30, button);
        // Index 1 is period 2: a press that counted would have switched the list to period 1 and
        // the edits to its March dates.
        EXPECT_EQ(PeriodList(1)->currentIndex(), 1);
        EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/05/2008"));
        MoveOverPanel(1, 1, 300, button);  // moves without the left button do nothing either
        ReleaseBar(1, 1, 30, button);
    }
    EXPECT_EQ(Bar(1, 1)->x(), 134);
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 05/03/2008 - 14/03/2008 [ 10 ]"));

    // A move with the left button held still goes from the last left press on the bar.
    PeriodList(1)->setCurrentIndex(0);
    // The pointer is 20 pixels past the grab point at 7, so the bar goes from 134 to 154. Had a
    // press at 30 replaced the 7, the bar would have been asked to go left, to 131.
    MoveOverPanel(1, 1, 134 + 7 + 20);
    EXPECT_EQ(Bar(1, 1)->x(), 154);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("15/03/2008"));
}

// A bar never pressed has no point to be dragged from: a move with the button held over it
// changes nothing. A press is kept until the next one on its bar, a load of another schedule
// included.
TEST_F(BarDrag, NoDragBeforeThePressAndThePressSurvivesALoad) {
    const std::vector<std::string> lines{
        ScheduleLine("1", "", "", {{"05032008", "14032008"}, {"01052008", "05052008"}})};
    Load(lines);
    // The left button counts as held here, so the lack of an earlier press on this bar is what
    // keeps it at 134.
    MoveOverPanel(1, 1, 200);
    EXPECT_EQ(Bar(1, 1)->x(), 134);
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 05/03/2008 - 14/03/2008 [ 10 ]"));
    EXPECT_EQ(Cell(5, 1), "05032008");
    // The ignored move must not leave an undo step either; an empty history shows that the
    // document was not edited through it.
    EXPECT_EQ(form->Document().History()->count(), 0);
    // Period 2 lasts five days, so its bar is ten pixels wide and 9 is its last pixel.
    PressBar(1, 2, 9);
    ReleaseBar(1, 2, 9);
    Load(lines);
    // There is no press after the second load to select the period, so the test selects it by hand
    // before moving its bar.
    PeriodList(1)->setCurrentIndex(1);
    MoveOverPanel(1, 2, 300);
    // The pointer asks for 300 - 9 = 291, which is 43 pixels right of the loaded place 248. The
    // odd pixel is dropped, giving 42 and a left of 290: day 143, or 22 May.
    EXPECT_EQ(Bar(1, 2)->x(), 300 - 9 - 1);  // the even left of the day under 291
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("22/05/2008"));
}

// Counterpart of the test with other buttons alone: here the left button is already down when the
// right one is pressed, and the second press selects and grabs anew.
TEST_F(BarDrag, PressOfAnotherButtonWhileTheLeftIsHeldCounts) {
    Load({ScheduleLine("1", "", "", {{"05032008", "14032008"}, {"01052008", "05052008"}})});
    PressBar(1, 1, 3);
    // Moves the selection away from the pressed bar, so that its return to index 0 proves the
    // right press was acted on.
    PeriodList(1)->setCurrentIndex(1);
    QTest::mousePress(Bar(1, 1), Qt::RightButton, {}, QPoint(12, 10));
    EXPECT_EQ(PeriodList(1)->currentIndex(), 0);
    // With the first grab point, 3, the bar would be asked to go 29 pixels right and not 20, so
    // 154 tells the two presses apart.
    MoveOverPanel(1, 1, 134 + 12 + 20);  // grabbed again at 12
    EXPECT_EQ(Bar(1, 1)->x(), 154);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("15/03/2008"));
    QTest::mouseRelease(Bar(1, 1), Qt::RightButton, {}, QPoint(32, 10));
    ReleaseBar(1, 1, 32);
}

// One drag of a row's second period and what the row must show afterwards. The dates appear in
// three forms: start and end as the edits show them, entry as the list shows them, and without
// slashes in the cells.
struct DragCase {
    const char* name;
    Period period;
    // Pixel within the bar where it is grabbed. It should not affect the result, as offsets are
    // relative to it; the cases vary it to show that.
    int anchor;
    std::vector<int> offsets;  // pointer offsets from the press point, one move each
    const char* start;
    const char* end;
    const char* entry;
    // For 15 March: 31 + 29 + 15 = day 75, and 2 * 75 + 4 = 154.
    int left;   // where the row display puts the bar
    int width;  // 0: hidden
    // Days of the dragged period alone, both ends included. The test adds the 2 days of the row's
    // other period, so 10 here means a row total of 12.
    int total;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class DraggingABar : public BarDrag, public ::testing::WithParamInterface<DragCase> {};

// Checks each place where the dates are kept after one complete drag, so that a row rebuilt only
// in part would fail.
TEST_P(DraggingABar, ReadsTheDatesBackFromItsPlace) {
    const DragCase& c = GetParam();
    // The first period, 1 to 2 November, is never touched. It makes the dragged one the second, so
    // its entry is item 1 and its cells are columns 7 and 8.
    Load({ScheduleLine("1", "", "Иванов", {{"01112008", "02112008"}, c.period})});
    Drag(1, 2, c.anchor, c.offsets);
    EXPECT_EQ(StartEdit(1)->text(), QString::fromUtf8(c.start));
    EXPECT_EQ(EndEdit(1)->text(), QString::fromUtf8(c.end));
    EXPECT_EQ(PeriodList(1)->itemText(1), QString::fromUtf8(c.entry));
    // The row's entries are rebuilt during the drag, and the selection must still be on the
    // dragged period afterwards, not back on the first.
    EXPECT_EQ(PeriodList(1)->currentIndex(), 1);
    EXPECT_EQ(PeriodList(1)->currentText(), QString::fromUtf8(c.entry));
    // Cells hold dates without separators: "15/03/2008" in the edit is "15032008" in the cell.
    EXPECT_EQ(Cell(7, 1), Utf8(QString::fromUtf8(c.start).remove(QLatin1Char('/'))));
    EXPECT_EQ(Cell(8, 1), Utf8(QString::fromUtf8(c.end).remove(QLatin1Char('/'))));
    EXPECT_EQ(Bar(1, 2)->isVisible(), c.width > 0);
    // Place and size are compared for a visible bar alone, as a hidden one has no place the user
    // could see.
    if (c.width > 0) {
        EXPECT_EQ(Bar(1, 2)->x(), c.left);
        EXPECT_EQ(Bar(1, 2)->width(), c.width);
    }
    EXPECT_EQ(TotalEdit(1)->text(), QString::number(2 + c.total));
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
}

// 29 February keeps its column in common years. In LeapDayIndexIn2009 the bar goes from 68 to 124,
// that column; 2009 has no such day, so it reads as 1 March and the bar is drawn at 126. At the
// right end, left plus width must stay below 739: 31 December stands at 736 and ends at 738. A
// move past a bound is refused and not cut short, so in TenDaysToTheYearEndIn2009 the offset 1000
// does nothing and 408 then takes the bar from 310 to 718.
INSTANTIATE_TEST_SUITE_P(Window, DraggingABar,
                         ::testing::Values(DragCase{"TwentyPixelsRight",
                                                    {"05032008", "14032008"},
                                                    7,
                                                    {20},
                                                    "15/03/2008",
                                                    "24/03/2008",
                                                    "2 15/03/2008 - 24/03/2008 [ 10 ]",
                                                    154,
                                                    20,
                                                    10},
                                           DragCase{"OddLeftGivesTheSameDay",
                                                    {"05032008", "14032008"},
                                                    7,
                                                    {21},
                                                    "15/03/2008",
                                                    "24/03/2008",
                                                    "2 15/03/2008 - 24/03/2008 [ 10 ]",
                                                    154,
                                                    20,
                                                    10},
                                           DragCase{"InSmallStepsPastTheStartDistance",
                                                    {"05032008", "14032008"},
                                                    0,
                                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                                    "11/03/2008",
                                                    "20/03/2008",
                                                    "2 11/03/2008 - 20/03/2008 [ 10 ]",
                                                    146,
                                                    20,
                                                    10},
                                           DragCase{"StopsAtTheLeftBound",
                                                    {"05032008", "14032008"},
                                                    5,
                                                    {-100, -128, -129, -1000},
                                                    "01/01/2008",
                                                    "10/01/2008",
                                                    "2 01/01/2008 - 10/01/2008 [ 10 ]",
                                                    6,
                                                    20,
                                                    10},
                                           DragCase{"CrossesMonthEnds",
                                                    {"20012008", "05032008"},
                                                    3,
                                                    {20},
                                                    "30/01/2008",
                                                    "15/03/2008",
                                                    "2 30/01/2008 - 15/03/2008 [ 46 ]",
                                                    64,
                                                    92,
                                                    46},
                                           DragCase{"LastDayOf2008",
                                                    {"10062008", "10062008"},
                                                    0,
                                                    {300, 408, 409, 600},
                                                    "31/12/2008",
                                                    "31/12/2008",
                                                    "2 31/12/2008 - 31/12/2008 [ 1 ]",
                                                    736,
                                                    2,
                                                    1},
                                           DragCase{"LeapDay2008",
                                                    {"01022008", "01022008"},
                                                    0,
                                                    {56},
                                                    "29/02/2008",
                                                    "29/02/2008",
                                                    "2 29/02/2008 - 29/02/2008 [ 1 ]",
                                                    124,
                                                    2,
                                                    1},
                                           DragCase{"LeapDayIndexIn2009",
                                                    {"01022009", "01022009"},
                                                    0,
                                                    {56},
                                                    "01/03/2009",
                                                    "01/03/2009",
                                                    "2 01/03/2009 - 01/03/2009 [ 1 ]",
                                                    126,
                                                    2,
                                                    1},
                                           // A press with a jitter or none at all keeps the period in every year.
                                           DragCase{"OnePixelKeepsTheDayIn2009",
                                                    {"02032009", "02032009"},
                                                    0,
                                                    {1},
                                                    "02/03/2009",
                                                    "02/03/2009",
                                                    "2 02/03/2009 - 02/03/2009 [ 1 ]",
                                                    128,
                                                    2,
                                                    1},
                                           DragCase{"StandingStillKeepsTheDayIn2009",
                                                    {"02032009", "02032009"},
                                                    0,
                                                    {0},
                                                    "02/03/2009",
                                                    "02/03/2009",
                                                    "2 02/03/2009 - 02/03/2009 [ 1 ]",
                                                    128,
                                                    2,
                                                    1},
                                           DragCase{"OnePixelKeepsTheWeekIn2027",
                                                    {"03032027", "09032027"},
                                                    5,
                                                    {1},
                                                    "03/03/2027",
                                                    "09/03/2027",
                                                    "2 03/03/2027 - 09/03/2027 [ 7 ]",
                                                    130,
                                                    14,
                                                    7},
                                           DragCase{"LastDayStaysIn2009",
                                                    {"10062009", "10062009"},
                                                    0,
                                                    {408},
                                                    "31/12/2009",
                                                    "31/12/2009",
                                                    "2 31/12/2009 - 31/12/2009 [ 1 ]",
                                                    736,
                                                    2,
                                                    1},
                                           DragCase{"TenDaysToTheYearEndIn2009",
                                                    {"01062009", "10062009"},
                                                    0,
                                                    {1000, 408},
                                                    "22/12/2009",
                                                    "31/12/2009",
                                                    "2 22/12/2009 - 31/12/2009 [ 10 ]",
                                                    718,
                                                    20,
                                                    10},
                                           DragCase{"WeekToTheYearEndIn2027",
                                                    {"05062027", "11062027"},
                                                    3,
                                                    {406, 407, 1000},
                                                    "25/12/2027",
                                                    "31/12/2027",
                                                    "2 25/12/2027 - 31/12/2027 [ 7 ]",
                                                    724,
                                                    14,
                                                    7},
                                           DragCase{"WholeYearCannotMove",
                                                    {"01012008", "31122008"},
                                                    100,
                                                    {10, -3},
                                                    "01/01/2008",
                                                    "31/12/2008",
                                                    "2 01/01/2008 - 31/12/2008 [ 366 ]",
                                                    6,
                                                    732,
                                                    366}),
                         [](const auto& info) { return std::string(info.param.name); });

// A move that leaves the bar where it stands, off either bound or gone up or down only, still
// reads its dates back, rebuilds the row and recolours every bar.
struct StillMove {
    const char* name;
    int panelX;  // where the pointer goes, in the row panel; the bar was pressed at 5
    // Vertical distance of the pointer. The four cases that run off a bound leave it at zero; the
    // other two use it to send a move that yields no whole day sideways.
    int dy = 0;
};
void PrintTo(const StillMove& c, std::ostream* out) { *out << c.name; }

class MoveThatLeavesTheBar : public BarDrag, public ::testing::WithParamInterface<StillMove> {};

// As the bar itself does not move, the test plants values in the cells and the start edit first,
// and recognises each stage of the move by what it does to them.
TEST_P(MoveThatLeavesTheBar, StillRunsTheWholeChain) {
    // Row 1's period 1, 1 to 10 March, stands at 126; row 2 is its deputy.
    Load({ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}, {"01052008", "05052008"}}),
          ScheduleLine("2", "", "Петрова", {{"01062008", "05062008"}})});
    // The press comes before the planted values, so nothing it writes to the edits can replace
    // them.
    PressBar(1, 1, 5);
    // Row 1 is away in March and May and its deputy in June, so nothing overlaps yet; a maroon bar
    // later on must come from the move.
    ASSERT_EQ(BarColour(1, 1), kNavy);
    // Changed behind the window's back: the deputy now overlaps, the start's year is 2009, and
    // period 2's cells hold something the entries do not.
    SetCell(5, 2, QStringLiteral("05032009"));
    SetCell(6, 2, QStringLiteral("06032009"));
    // A place on the timeline gives a day and a month but no year. The move takes the year from
    // this edit, which is why both dates come back in 2009.
    StartEdit(1)->setText(QStringLiteral("01/03/2009"));
    // Column 7 is the start of period 2, which is not being dragged. Its date returns below
    // because the whole row is written again from the list entries.
    SetCell(7, 1, QStringLiteral("x"));
    MoveOverPanel(1, 1, GetParam().panelX, Qt::LeftButton, GetParam().dy);
    // The place of 1 March reads back as 1 March in 2009 too, and stays where it is.
    EXPECT_EQ(Bar(1, 1)->x(), 126);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/03/2009"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("10/03/2009"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2009 - 10/03/2009 [ 10 ]"));
    EXPECT_EQ(Cell(5, 1), "01032009");
    EXPECT_EQ(Cell(7, 1), "01052008");
    // The period now runs from 1 to 10 March 2009 and the deputy's from 5 to 6 March 2009, so both
    // bars turn maroon.
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    ReleaseBar(1, 1, 5);
}

// The bar was grabbed at 5, so 4 + 5 asks for a left of 4 and 720 + 5 for 720, each just outside
// what a bar of width 20 may take. One sideways pixel is half a day and rounds back to none.
INSTANTIATE_TEST_SUITE_P(Window, MoveThatLeavesTheBar,
                         ::testing::Values(StillMove{"UpAndDownOnly", 126 + 5, 12},
                                           StillMove{"UpAndDownOneSidewaysPixel", 126 + 5 + 1, -11},
                                           StillMove{"LeftOfTheBound", 4 + 5}, StillMove{"FarLeft", -500},
                                           StillMove{"RightOfTheBound", 720 + 5}, StillMove{"FarRight", 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lefts a 10-day bar (width 20) may take: strictly between 5 and 739 - 20. The bar moves by
// whole days from the press, an odd pixel's half day going toward the press.
TEST_F(BarDrag, BoundsAreStrictOnBothSides) {
    Load({ScheduleLine("1", "", "Иванов", {{"05032008", "14032008"}})});
    struct Step {
        int left;      // where the pointer asks the bar to go (pressed at its left edge)
        int expected;  // where the bar stands after the move
    };
    // The steps form one drag and depend on their order, since a refused move leaves the bar where
    // the step before put it: 720 gives 100 after 100, but 718 after 719. For 5 the shift from 134
    // is -129, which becomes -128 and gives 6; for 719 it is 585, which becomes 584 and gives 718.
    const Step steps[] = {{4, 134}, {5, 6}, {4, 6}, {100, 100}, {720, 100}, {719, 718}, {720, 718}, {-100000, 718}};
    // Grabbed at pixel 0, so the pointer's panel position is the left edge asked for.
    PressBar(1, 1, 0);
    for (const Step& step : steps) {
        MoveOverPanel(1, 1, step.left);
        EXPECT_EQ(Bar(1, 1)->x(), step.expected) << step.left;
    }
    // The last place, 718, is day (718 - 4) / 2 = 357 of a leap year, 22 December; ten days from
    // there end on the 31st.
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("22/12/2008"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("31/12/2008"));
    ReleaseBar(1, 1, 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BarDrag, ColoursFollowEveryMove) {
    // Row 1 names rows 2 and 3; row 4 names row 1; row 5 has nothing to do with row 1.
    Load({ScheduleLine("1", "2 3", "Иванов", {{"01012008", "05012008"}}),
          ScheduleLine("2", "", "Петрова", {{"03032008", "07032008"}}),
          ScheduleLine("3", "", "Сидоров", {{"05052008", "09052008"}}),
          ScheduleLine("4", "1", "Кузнецова", {{"07072008", "11072008"}}),
          ScheduleLine("5", "", "Смирнов", {{"03032008", "07032008"}})});
    // Reads the first bar of each of the five rows afresh at every call, so one comparison catches
    // a bar wrongly coloured as well as one not reset.
    const auto colours = [this] {
        return std::vector<QColor>{BarColour(1, 1), BarColour(2, 1), BarColour(3, 1), BarColour(4, 1), BarColour(5, 1)};
    };
    ASSERT_EQ(colours(), (std::vector<QColor>{kNavy, kNavy, kNavy, kNavy, kNavy}));

    // Remembered for the picture check at the end, when the bar has long left this place.
    const int pressX = Bar(1, 1)->x();
    PressBar(1, 1, 0);
    // Day 63 is 31 + 29 + 3. The bar now has the very dates of rows 2 and 5, yet row 5 stays navy,
    // as neither row names the other.
    MoveOverPanel(1, 1, 2 * 63 + 4);  // 3 March
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("03/03/2008"));
    EXPECT_EQ(colours(), (std::vector<QColor>{kMaroon, kMaroon, kNavy, kNavy, kNavy}));
    // Day 126 is 5 May, the dates of deputy row 3. Row 2 must return to navy in the same move, so
    // colours are worked out anew and not just added.
    MoveOverPanel(1, 1, 2 * 126 + 4);  // 5 May
    EXPECT_EQ(colours(), (std::vector<QColor>{kMaroon, kNavy, kMaroon, kNavy, kNavy}));
    // Day 189 is 7 July, the dates of row 4. Row 1 does not name row 4, but row 4 names row 1, so
    // the relation counts from either side.
    MoveOverPanel(1, 1, 2 * 189 + 4);  // 7 July
    EXPECT_EQ(colours(), (std::vector<QColor>{kMaroon, kNavy, kNavy, kMaroon, kNavy}));
    MoveOverPanel(1, 1, 2 * 250 + 4);  // September: nobody
    EXPECT_EQ(colours(), (std::vector<QColor>{kNavy, kNavy, kNavy, kNavy, kNavy}));
    ReleaseBar(1, 1, 0);

    // What the user sees over the timeline: the bar where it now stands, the picture where it was.
    const QImage panel = RowPanel(1)->grab().toImage();
    // One pixel inside the bar's left edge at 504. Grabbing the whole panel tests what is painted,
    // not just the geometry the bar reports.
    EXPECT_EQ(panel.pixelColor(2 * 250 + 5, 45), kNavy);
    // The old place, one pixel in, must show the grey of the timeline picture again, with no trace
    // of the bar left behind.
    EXPECT_EQ(panel.pixelColor(pressX + 1, 45), QColor(192, 192, 192));
}

// Through the window system as a pointer does it: once pressed, the bar keeps the mouse
// wherever the pointer goes until the button is let go.
TEST_F(BarDrag, PressedBarKeepsTheMouseUntilReleased) {
    // Events go to the top-level window and not to the bar, so Qt itself chooses the receiver and
    // the bar's hold on the mouse is really tested.
    Load({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}}),
          ScheduleLine("2", "", "Петрова", {{"01062008", "10062008"}})});
    QWindow* window = form->windowHandle();
    // A widget has no window handle until its native window exists, and the mouse calls below need
    // one.
    ASSERT_NE(window, nullptr);
    // Turns a point in a row's panel into form coordinates, which events sent to the window
    // expect.
    const auto inRow = [this](int row, int x, int y) { return RowPanel(row)->mapTo(form.get(), QPoint(x, y)); };
    QTest::mousePress(window, Qt::LeftButton, {}, inRow(1, 130, 45));  // 4 pixels into the bar
    EXPECT_EQ(PeriodList(1)->currentIndex(), 0);
    QTest::mouseMove(window, inRow(1, 300, 45));
    // 300 less the grab point 4 is 296, day 146 of the leap year: 121 days to the end of April,
    // then 25 May.
    EXPECT_EQ(Bar(1, 1)->x(), 296);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("25/05/2008"));
    QTest::mouseMove(window, inRow(2, 204, 45));  // over row 2's bar: still row 1's drag
    EXPECT_EQ(Bar(1, 1)->x(), 200);
    // Day 153 is 1 June, so row 2's bar is still at 310 as loaded, although the pointer was in its
    // panel with the button down.
    EXPECT_EQ(Bar(2, 1)->x(), 2 * 153 + 4);
    EXPECT_EQ(PeriodList(2)->itemText(0), QStringLiteral("1 01/06/2008 - 10/06/2008 [ 10 ]"));
    // The height plays no part in a drag: 20 - 4 = 16 is day 6, 6 January, even with the pointer
    // above the bar.
    QTest::mouseMove(window, inRow(1, 20, 5));  // above the bar, off its height
    EXPECT_EQ(Bar(1, 1)->x(), 16);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("06/01/2008"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inRow(1, 20, 5));
    // The button is up again, so this move must change nothing; the bar would otherwise go to 396.
    QTest::mouseMove(window, inRow(1, 400, 45));
    EXPECT_EQ(Bar(1, 1)->x(), 16);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("06/01/2008"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BarDrag, PeriodWithoutDatesCannotBeDraggedAndSaysWhy) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"-", "-"}})}));
    ASSERT_EQ(errors.size(), 1);  // told at opening: «-» is no date of the calendar
    errors.clear();
    // A period without dates is drawn as if on day 0: left 2 * 0 + 4 = 4, one day wide.
    ASSERT_EQ(Bar(1, 1)->geometry(), QRect(4, 35, 2, 21));
    PressBar(1, 1, 1);
    EXPECT_TRUE(StartEdit(1)->text().isEmpty());
    EXPECT_TRUE(EndEdit(1)->text().isEmpty());
    MoveOverPanel(1, 1, 15);
    // The error from opening was cleared, so this one belongs to the move, which found no dates to
    // work from.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(Bar(1, 1)->x(), 14);  // moved before the dates failed, and stays moved
    // The failure comes before the row is written back, so the entry and the cell keep what was
    // loaded even though the bar has moved.
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1  -  [ 1 ]"));
    EXPECT_EQ(Cell(5, 1), "-");
    MoveOverPanel(1, 1, 25);
    // The failed move does not end the drag: the next one tries again and reports again.
    EXPECT_EQ(errors.size(), 2);
    ReleaseBar(1, 1, 1);
}

// A deputy list that is no list of numbers names nobody: a drag never stops at it.
TEST_F(BarDrag, BadDeputyListNeverStopsADrag) {
    Load({ScheduleLine("1", "", "Иванов", {{"05032008", "14032008"}})});
    // Set in the cell after loading, because a semicolon separates fields in a schedule file and
    // would split the value there. It sits in row 2, not in the dragged row, since colouring row 1
    // also depends on who names it.
    SetCell(2, 2, QStringLiteral("2;3"));
    PressBar(1, 1, 0);
    MoveOverPanel(1, 1, 134 + 20);
    // The message after << is evaluated on failure alone, when the list has an entry, so front()
    // is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << Utf8(errors.front());
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 15/03/2008 - 24/03/2008 [ 10 ]"));
    EXPECT_EQ(Cell(5, 1), "15032008");
    // A second move shows that the drag goes on after the bad list was met: 134 + 40 = 174 is day
    // 85, 25 March.
    MoveOverPanel(1, 1, 134 + 40);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("25/03/2008"));
    ReleaseBar(1, 1, 40);
}

TEST_F(BarDrag, PressingABarLeavesTheFocusWhereItWas) {
    Load({ScheduleLine("1", "", "Иванов", {{"05032008", "14032008"}})});
    // The focus goes to a field of another row, so it would be noticed if the press took it to the
    // bar or to row 1's own edits.
    TotalEdit(2)->setFocus(Qt::TabFocusReason);
    PressBar(1, 1, 3);
    ReleaseBar(1, 1, 3);
    EXPECT_EQ(QApplication::focusWidget(), TotalEdit(2));
}

}  // namespace
}  // namespace window_test
