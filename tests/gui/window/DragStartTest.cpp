// When a press on a bar becomes a drag, and how far the period goes: nothing moves until the
// pointer has gone the start-drag distance from the press; from then on dx pixels from the press
// are dx / 2 days, halves toward zero, the same to the left as to the right.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>
#include <QWindow>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// Row 1's week of 13 to 19 September 2027 stands at left 518 (day 257 of the timeline).
constexpr int kWeekLeft = 518;
const char* const kWeekEntry = "1 13/09/2027 - 19/09/2027 [ 7 ]";

// The desktop's start-drag distance for one test, put back afterwards.
class StartDistance {
public:
    explicit StartDistance(int pixels) : before_(QApplication::startDragDistance()) {
        if (pixels > 0) {
            QApplication::setStartDragDistance(pixels);
        }
    }
    ~StartDistance() { QApplication::setStartDragDistance(before_); }
    StartDistance(const StartDistance&) = delete;
    StartDistance& operator=(const StartDistance&) = delete;

private:
    int before_;
};

// dd/mm/yyyy of 13 September 2027 moved by `days`, by the plain calendar.
QString WeekStartMovedBy(int days) {
    using namespace std::chrono;
    const year_month_day date{sys_days(year(2027) / September / 13) + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return QString::fromLatin1(text);
}

class DragStart : public WindowTest {
protected:
    void LoadWeek() {
        OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"13092027", "19092027"}})}));
        ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
        ASSERT_EQ(Bar(1, 1)->x(), kWeekLeft);
    }
    int Steps() const { return form->Document().History()->count(); }
    // The week as the user sees it after being moved by `days` (0: where the file put it).
    void ExpectWeekMovedBy(int days) {
        const QString start = WeekStartMovedBy(days);
        const QString end = WeekStartMovedBy(days + 6);
        EXPECT_EQ(StartEdit(1)->text(), start);
        EXPECT_EQ(EndEdit(1)->text(), end);
        EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 %1 - %2 [ 7 ]").arg(start, end));
        EXPECT_EQ(Cell(5, 1), Utf8(QString(start).remove(QLatin1Char('/'))));
        EXPECT_EQ(Cell(6, 1), Utf8(QString(end).remove(QLatin1Char('/'))));
        EXPECT_EQ(Bar(1, 1)->x(), kWeekLeft + 2 * days);
        EXPECT_EQ(Bar(1, 1)->width(), 14);
        EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("7"));
    }
};

struct PressCase {
    const char* name;
    int distance;  // the desktop's start-drag distance; 0 keeps Qt's own (more than 5)
    int dx;        // the pointer's one move after the press, from the press point
    int dy;
    int days;  // how far the week goes
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressThenOneMove : public DragStart, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressThenOneMove, MovesTheWeekOnlyPastTheStartDistance) {
    const PressCase& c = GetParam();
    const StartDistance distance(c.distance);
    if (c.distance > 0) {
        ASSERT_EQ(QApplication::startDragDistance(), c.distance);
    } else {
        ASSERT_GT(QApplication::startDragDistance(), 5) << "Qt's own distance";
    }
    LoadWeek();
    const int anchor = 6;
    PressBar(1, 1, anchor);
    MoveOverPanel(1, 1, kWeekLeft + anchor + c.dx, Qt::LeftButton, c.dy);
    ReleaseBar(1, 1, anchor + c.dx);
    ExpectWeekMovedBy(c.days);
    // A press that never became a drag, or a drag back to where it began, is no change at all.
    EXPECT_EQ(Steps(), c.days != 0 ? 1 : 0);
    EXPECT_EQ(form->Document().IsModified(), c.days != 0);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Window, PressThenOneMove,
    ::testing::Values(
        // Qt's own distance: a hand's shake of up to 5 pixels either way is a press.
        PressCase{"QtStill", 0, 0, 0, 0}, PressCase{"QtRight1", 0, 1, 0, 0}, PressCase{"QtLeft1", 0, -1, 0, 0},
        PressCase{"QtRight2", 0, 2, 0, 0}, PressCase{"QtLeft2", 0, -2, 0, 0}, PressCase{"QtRight3", 0, 3, 0, 0},
        PressCase{"QtLeft3", 0, -3, 0, 0}, PressCase{"QtRight4", 0, 4, 0, 0}, PressCase{"QtLeft4", 0, -4, 0, 0},
        PressCase{"QtRight5", 0, 5, 0, 0}, PressCase{"QtLeft5", 0, -5, 0, 0}, PressCase{"QtRight5Down3", 0, 5, 3, 0},
        PressCase{"QtLeft5Up3", 0, -5, -3, 0},
        // Past it, half the pixels from the press in whole days.
        PressCase{"QtRight10", 0, 10, 0, 5}, PressCase{"QtLeft10", 0, -10, 0, -5}, PressCase{"QtRight11", 0, 11, 0, 5},
        PressCase{"QtLeft11", 0, -11, 0, -5}, PressCase{"QtRight13", 0, 13, 0, 6}, PressCase{"QtLeft13", 0, -13, 0, -6},
        PressCase{"QtRight101", 0, 101, 0, 50}, PressCase{"QtLeft101", 0, -101, 0, -50},
        // A desktop that starts drags after 3 pixels: the moves of 0 to 5 pixels cross it.
        PressCase{"Near3Still", 3, 0, 0, 0}, PressCase{"Near3Right1", 3, 1, 0, 0}, PressCase{"Near3Left1", 3, -1, 0, 0},
        PressCase{"Near3Right2", 3, 2, 0, 0}, PressCase{"Near3Left2", 3, -2, 0, 0},
        PressCase{"Near3Right3", 3, 3, 0, 1}, PressCase{"Near3Left3", 3, -3, 0, -1},
        PressCase{"Near3Right4", 3, 4, 0, 2}, PressCase{"Near3Left4", 3, -4, 0, -2},
        PressCase{"Near3Right5", 3, 5, 0, 2}, PressCase{"Near3Left5", 3, -5, 0, -2},
        // Up and down count toward the distance, never toward the days.
        PressCase{"Near3Right1Down2", 3, 1, 2, 0}, PressCase{"Near3Right2Up1", 3, 2, -1, 1},
        PressCase{"Near3Left2Down1", 3, -2, 1, -1}, PressCase{"Near3Down5", 3, 0, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three clicks on the bar through the window system, each with the pointer slipping a pixel
// aside before the button comes up, leave the week where it was.
TEST_F(DragStart, ThreeShakyPressesKeepTheWeek) {
    LoadWeek();
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    for (const int slip : {-1, 1, 0}) {
        for (int press = 0; press < 3; ++press) {
            const QPoint at = RowPanel(1)->mapTo(form.get(), QPoint(kWeekLeft + 7, 45));
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseMove(window, at + QPoint(slip, 0));
            QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(slip, 0));
            ExpectWeekMovedBy(0);
        }
    }
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Document().IsModified());
}

// A long drag follows the pointer both ways without drifting: wherever the pointer has been,
// the week stands dx / 2 days from where it was pressed.
TEST_F(DragStart, ALongDragThereAndBack) {
    LoadWeek();
    // Out to 206 (the week ending on 31 December), back to -300 (16 April), then to 40.
    std::vector<int> offsets;
    for (int dx = 20; dx < 206; dx += 7) {
        offsets.push_back(dx);
    }
    for (int dx = 206; dx > -300; dx -= 9) {
        offsets.push_back(dx);
    }
    for (int dx = -300; dx < 40; dx += 11) {
        offsets.push_back(dx);
    }
    offsets.push_back(40);
    const int anchor = 3;
    PressBar(1, 1, anchor);
    for (const int dx : offsets) {
        SCOPED_TRACE("dx " + std::to_string(dx));
        MoveOverPanel(1, 1, kWeekLeft + anchor + dx);
        const int days = dx / 2;
        ExpectWeekMovedBy(days);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("%1 – %2").arg(WeekStartMovedBy(days), WeekStartMovedBy(days + 6)));
    }
    ReleaseBar(1, 1, anchor + 40);
    EXPECT_EQ(Steps(), 1) << "the whole drag is one step";
    TriggerMenu("Undo");
    ExpectWeekMovedBy(0);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
}

}  // namespace
}  // namespace window_test
