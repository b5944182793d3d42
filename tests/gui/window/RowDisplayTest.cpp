// Rebuilding a row from its period list: the table's date cells, the bars and the total follow
// the entries' dates, whatever the entries' bracketed day counts say.
#include <QApplication>
#include <QTest>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

class RowDisplay : public WindowTest {
protected:
    // Enter in the start edit with no period selected: the exit applies nothing, so the only
    // change is the row rebuilt from its entries as they stand.
    void RebuildByEnter(int row) {
        PeriodList(row)->setCurrentIndex(-1);
        StartEdit(row)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), StartEdit(row));
        QTest::keyClick(StartEdit(row), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), EndEdit(row));
    }
};

TEST_F(RowDisplay, RowAsBuiltEmptiesItsCellsAndShowsNoBars) {
    for (int column = 5; column <= 24; ++column) {
        SetCell(column, 6, QStringLiteral("01032008"));
    }
    RebuildByEnter(6);
    for (int column = 5; column <= 24; ++column) {
        EXPECT_EQ(Cell(column, 6), "") << column;
    }
    for (int period = 1; period <= 10; ++period) {
        EXPECT_TRUE(Bar(6, period)->isHidden()) << period;
        EXPECT_EQ(PeriodList(6)->itemText(period - 1), QString::number(period));
    }
    EXPECT_EQ(TotalEdit(6)->text(), QStringLiteral("0"));
    EXPECT_EQ(Cell(25, 6), "");
    EXPECT_TRUE(errors.isEmpty());
}

struct EntryCase {
    const char* name;
    const char* entry;  // period 2's entry, put into the list as it stands
    const char* startCell;
    const char* endCell;
    int left;  // 0: hidden
    int width;
    int total;  // with period 1's five days
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class RebuildingFromAnEntry : public RowDisplay, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(RebuildingFromAnEntry, FollowsItsDates) {
    const EntryCase& c = GetParam();
    OpenWithMenu(
        WriteSchedule({ScheduleLine("1", "", "Иванов", {{"01052008", "05052008"}, {"01062008", "30062008"}})}));
    ASSERT_TRUE(errors.isEmpty());
    PeriodList(1)->setItemText(1, QString::fromUtf8(c.entry));
    RebuildByEnter(1);
    EXPECT_EQ(Cell(7, 1), c.startCell);
    EXPECT_EQ(Cell(8, 1), c.endCell);
    TaggedPanel* bar = Bar(1, 2);
    EXPECT_EQ(bar->isHidden(), c.width == 0);
    if (c.width > 0) {
        EXPECT_EQ(bar->geometry(), QRect(c.left, 35, c.width, 21));
    }
    EXPECT_EQ(TotalEdit(1)->text(), QString::number(c.total));
    // The entry itself is not touched by the rebuild.
    EXPECT_EQ(PeriodList(1)->itemText(1), QString::fromUtf8(c.entry));
    EXPECT_EQ(Bar(1, 1)->geometry(), QRect(2 * 122 + 4, 35, 10, 21));
}

INSTANTIATE_TEST_SUITE_P(
    Window, RebuildingFromAnEntry,
    ::testing::Values(
        EntryCase{"FirstToTenthOfMarch", "2 01/03/2008 - 10/03/2008 [ 10 ]", "01032008", "10032008", 126, 20, 15},
        EntryCase{"WrongBracketedCount", "2 01/03/2008 - 10/03/2008 [ 99 ]", "01032008", "10032008", 126, 20, 15},
        EntryCase{"EndBeforeStart", "2 10/03/2008 - 05/03/2008 [ 0 ]", "10032008", "05032008", 0, 0, 5},
        EntryCase{"StartWithoutEnd", "2 10/03/2008 -  [ 0 ]", "10032008", "", 0, 0, 5},
        EntryCase{"OneDay", "2 10/03/2008 - 10/03/2008 [ 1 ]", "10032008", "10032008", 144, 2, 6},
        EntryCase{"OnlyItsNumber", "2", "", "", 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowDisplay, HiddenMaroonBarComesBackMaroonWithoutACheck) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}}),
                                ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}})}));
    ASSERT_EQ(BarColour(1, 1), kMaroon);
    const auto typeEnd = [this](const QString& text) {
        EndEdit(1)->setFocus(Qt::TabFocusReason);
        EndEdit(1)->selectAll();
        QTest::keyClick(EndEdit(1), Qt::Key_Delete);
        QTest::keyClicks(EndEdit(1), text);
        QTest::keyClick(EndEdit(1), Qt::Key_Tab);
    };
    typeEnd(QStringLiteral("01022008"));  // before the start: no days
    ASSERT_TRUE(Bar(1, 1)->isHidden());
    typeEnd(QStringLiteral("20032008"));
    ASSERT_TRUE(Bar(1, 1)->isVisible());
    EXPECT_EQ(Bar(1, 1)->geometry(), QRect(126, 35, 40, 21));
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(RowPanel(1)->grab().toImage().pixelColor(160, 45), kMaroon);
}

}  // namespace
}  // namespace window_test
