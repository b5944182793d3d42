// Choosing a period and typing its dates: when a typed date is applied (Tab, a click on another
// control, Enter) and when it is not (another window, a menu, a press on a bar).
#include <functional>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "core/DateText.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// Sends real key and mouse events to the date edits and period lists of the window, then checks
// that the row's parts agree: the list entry with its day count, the digits in the hidden table,
// the bar's place and width, and the row's total. Most tests load the same three rows, type a date
// that stays pending in the edit, leave the edit in some way and look at whether the date was
// applied. The parameterised fixtures build on the helpers here, and the two event filters look at
// a row at the very moment the focus arrives. On screen a day is two pixels wide and day n of the
// timeline starts at 2 * n + 4.
class PeriodEditing : public WindowTest {
protected:
    // Row 1 names row 2 as deputy; their first periods share 5 to 7 March.
    void LoadSample() {
        // Row 1 has 10 + 5 = 15 days and row 3 has 14. The entries, totals and bar positions
        // expected in the tests are worked out from these dates, so a change here has to be
        // carried through to them.
        OpenWithMenu(WriteSchedule({
            ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}, {"01052008", "05052008"}}),
            ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}}),
            ScheduleLine("3", "", "Сидоров", {{"01072008", "14072008"}}),
        }));
        ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    }
    // Leaves the text pending: nothing here moves the focus away again, so the caller decides how
    // the edit is left. The Delete key is needed for an empty text, for which keyClicks sends no
    // key and the old date would remain.
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        // A failed ASSERT ends only this helper. The calling test is marked as failed but goes on
        // with its next line.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // The edit must show the characters just as typed; they are brought into the form of a
        // date only when the edit is left.
        ASSERT_EQ(edit->text(), text);
    }
    // Steps through the entries one key at a time, as a user does, so the entries in between are
    // chosen on the way. The index must be one of the list's 0 to 9: on the last entry Down moves
    // no further and the loop would not end.
    void ChooseByKeyboard(QComboBox* list, int index) {
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex() < index) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        while (list->currentIndex() > index) {
            QTest::keyClick(list, Qt::Key_Up);
        }
    }
    // Expects the typed text still in the edit while everything derived from the period is as
    // loaded. 1 March is day 61 of 2008, so the bar stands at 2 * 61 + 4 = 126.
    void ExpectRowOneUnchanged(const QString& typed) {
        EXPECT_EQ(StartEdit(1)->text(), typed);
        EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
        EXPECT_EQ(Cell(5, 1), "01032008");
        EXPECT_EQ(Bar(1, 1)->x(), 126);
        EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("15"));
    }
};

TEST_F(PeriodEditing, ChoosingByKeyboardShowsThePeriodAndChangesNothingElse) {
    LoadSample();
    ChooseByKeyboard(PeriodList(1), 1);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/05/2008"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("05/05/2008"));
    EXPECT_EQ(PeriodList(1)->itemText(1), QStringLiteral("2 01/05/2008 - 05/05/2008 [ 5 ]"));
    // Column 5 holds the start of period 1. It must not take over the date of period 2, which the
    // edits now show.
    EXPECT_EQ(Cell(5, 1), "01032008");
    ChooseByKeyboard(PeriodList(1), 3);  // an entry without dates empties both edits
    EXPECT_TRUE(StartEdit(1)->text().isEmpty());
    EXPECT_TRUE(EndEdit(1)->text().isEmpty());
}

TEST_F(PeriodEditing, ChoosingAnEntryAsBuiltEmptiesTheEdits) {
    // The text is set without giving the edit the focus, so there is no leaving of the edit that
    // could apply it. Choosing an entry alone has to clear it.
    StartEdit(2)->setText(QStringLiteral("что-то"));
    ChooseByKeyboard(PeriodList(2), 3);
    // No file was opened, so the entry is still the bare number. After a load an entry without
    // dates has a dash and a day count as well.
    EXPECT_EQ(PeriodList(2)->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(StartEdit(2)->text().isEmpty());
    EXPECT_TRUE(EndEdit(2)->text().isEmpty());
}

TEST_F(PeriodEditing, ClickingTheListWhileTypingAppliesTheDateToTheOldPeriodFirst) {
    LoadSample();
    // The date belongs to period 1, the one selected while it was typed. Were it applied only
    // after the new choice, it would land in period 2.
    TypeInto(StartEdit(1), QStringLiteral("03.03.2008"));
    QComboBox* list = PeriodList(1);
    QTest::mouseClick(list, Qt::LeftButton);
    // The edit was left for the list before the list opened.
    EXPECT_EQ(list->itemText(0), QStringLiteral("1 03/03/2008 - 10/03/2008 [ 8 ]"));
    EXPECT_EQ(Cell(5, 1), "03032008");
    ASSERT_TRUE(list->view()->isVisible());
    // The open list starts on entry 0, so one Down and Return choose period 2. These keys go to
    // the list's view, which is what shows the entries while the list is open.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/05/2008"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("05/05/2008"));
}

struct LeaveWay {
    const char* name;
    // Gets the edit to be left and a start edit in another row. Key cases send their key to the
    // first, the click case clicks the second.
    std::function<void(QLineEdit* edit, QWidget* elsewhere)> leave;
    bool focusOnOtherDateEdit;  // Enter goes to the row's other date edit
};
void PrintTo(const LeaveWay& c, std::ostream* out) { *out << c.name; }

class LeavingAnEdit : public PeriodEditing, public ::testing::WithParamInterface<LeaveWay> {};

TEST_P(LeavingAnEdit, AppliesTheTypedStartDate) {
    LoadSample();
    TypeInto(StartEdit(1), QStringLiteral("01.02.2008"));
    GetParam().leave(StartEdit(1), StartEdit(3));
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/02/2008"));
    // 1 February to 10 March 2008: 29 + 10 days.
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/02/2008 - 10/03/2008 [ 39 ]"));
    EXPECT_EQ(PeriodList(1)->currentIndex(), 0);
    EXPECT_EQ(Cell(5, 1), "01022008");
    // 1 February is day 32, which gives 2 * 32 + 4 = 68. The 39 days make a width of 78, and with
    // the 5 days of period 2 the total is 44.
    EXPECT_EQ(Bar(1, 1)->x(), 68);
    EXPECT_EQ(Bar(1, 1)->width(), 78);
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("44"));
    // A false flag only means that the target of the focus is not checked. It does not say that
    // the focus goes elsewhere: Tab in a start edit reaches the end edit too, as TypedDates
    // expects.
    if (GetParam().focusOnOtherDateEdit) {
        EXPECT_EQ(QApplication::focusWidget(), EndEdit(1));
    }
    EXPECT_NE(QApplication::focusWidget(), StartEdit(1));
}

TEST_P(LeavingAnEdit, AppliesTheTypedEndDate) {
    LoadSample();
    TypeInto(EndEdit(1), QStringLiteral("15032008"));
    GetParam().leave(EndEdit(1), StartEdit(3));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("15/03/2008"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 15/03/2008 [ 15 ]"));
    EXPECT_EQ(Cell(6, 1), "15032008");
    // The end moves from 10 to 15 March, so the bar grows from 10 to 15 days at two pixels each,
    // and the total becomes 15 + 5 = 20.
    EXPECT_EQ(Bar(1, 1)->width(), 30);
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("20"));
    if (GetParam().focusOnOtherDateEdit) {
        EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, LeavingAnEdit,
    ::testing::Values(
        LeaveWay{"Tab", [](QLineEdit* edit, QWidget*) { QTest::keyClick(edit, Qt::Key_Tab); }, false},
        LeaveWay{"Backtab",
                 [](QLineEdit* edit, QWidget*) { QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier); }, false},
        LeaveWay{"ClickOnAnotherRow", [](QLineEdit*, QWidget* other) { QTest::mouseClick(other, Qt::LeftButton); },
                 false},
        LeaveWay{"Enter", [](QLineEdit* edit, QWidget*) { QTest::keyClick(edit, Qt::Key_Return); }, true},
        LeaveWay{"KeypadEnterWithCtrl",
                 [](QLineEdit* edit, QWidget*) {
                     // Qt gives the keypad's Enter a key code of its own, different from
                     // Key_Return. Both must work, also with a modifier held down.
                     QTest::keyClick(edit, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what the row showed when the other edit got the focus.
class FocusInProbe : public QObject {
public:
    FocusInProbe(QComboBox* list, QObject* parent) : QObject(parent), list_(list) {}
    // Stays empty if the focus never arrives, so a comparison with an expected entry fails then as
    // well.
    QString entryAtFocusIn;

protected:
    // Qt calls an event filter before the watched widget handles the event. The entry read here
    // therefore shows whether the date was applied before the end edit even learned that it has
    // the focus.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            entryAtFocusIn = list_->itemText(0);
        }
        // Returning true would swallow the event, and the edit would not react to getting the
        // focus.
        return false;
    }

private:
    QComboBox* list_;
};

TEST_F(PeriodEditing, EnterAppliesTheDateInsideTheFocusMoveThenAlternates) {
    LoadSample();
    FocusInProbe probe(PeriodList(1), nullptr);
    EndEdit(1)->installEventFilter(&probe);
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(probe.entryAtFocusIn, QStringLiteral("1 02/03/2008 - 10/03/2008 [ 9 ]"));
    EXPECT_EQ(QApplication::focusWidget(), EndEdit(1));
    EndEdit(1)->removeEventFilter(&probe);

    // Held down, Enter sends the focus back and forth, applying each edit as it is left.
    EndEdit(1)->selectAll();
    QTest::keyClicks(EndEdit(1), QStringLiteral("12032008"));
    QTest::keyClick(EndEdit(1), Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    // Start and end were applied one after the other: 2 to 12 March is 11 days.
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 02/03/2008 - 12/03/2008 [ 11 ]"));
    // Nothing was typed in the start edit this time. Enter must still move the focus, and the end
    // date applied just before must survive it.
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), EndEdit(1));
    EXPECT_EQ(Cell(6, 1), "12032008");
}

TEST_F(PeriodEditing, OtherKeysApplyNothing) {
    LoadSample();
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    // Escape and Left are handled inside the edit and do not move the focus, so the date stays
    // pending.
    QTest::keyClick(StartEdit(1), Qt::Key_Escape);
    QTest::keyClick(StartEdit(1), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    ExpectRowOneUnchanged(QStringLiteral("02032008"));
}

enum class Away { AnotherWindow, OpenedMenu };
void PrintTo(Away away, std::ostream* out) { *out << (away == Away::AnotherWindow ? "AnotherWindow" : "OpenedMenu"); }

class TypedDateStays : public PeriodEditing, public ::testing::WithParamInterface<Away> {
protected:
    // Away from the edit and back, without another control of the window taking the focus.
    void GoAwayAndBack(Away away) {
        // The other window has to be hidden before the form is activated again, so that the form
        // gets the keyboard back. Inside the form the focus stays on the edit throughout.
        if (away == Away::AnotherWindow) {
            QWidget other;
            other.show();
            Activate(&other);
            other.hide();
            Activate(form.get());
            return;
        }
        QMenuBar* bar = form->menuBar();
        QAction* file = bar->actions().front();
        // Menu titles are no widgets of their own, so the click goes to the bar at the middle of
        // the title's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        ASSERT_TRUE(file->menu()->isVisible());
        // The first Escape closes the menu. The second goes to the bar itself, so that no title
        // stays selected there and keeps the keys from the edit.
        QTest::keyClick(file->menu(), Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
    }
};

TEST_P(TypedDateStays, UntilTheEditIsLeftWithinTheWindow) {
    LoadSample();
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    GoAwayAndBack(GetParam());
    ExpectRowOneUnchanged(QStringLiteral("02032008"));
    EXPECT_TRUE(errors.isEmpty());

    // Shows that the typed text was only waiting: once the edit has the focus, an ordinary Tab
    // applies it, and 2 to 10 March is 9 days.
    StartEdit(1)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(StartEdit(1), Qt::Key_Tab);
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 02/03/2008 - 10/03/2008 [ 9 ]"));
}

INSTANTIATE_TEST_SUITE_P(Window, TypedDateStays, ::testing::Values(Away::AnotherWindow, Away::OpenedMenu),
                         [](const auto& info) {
                             return std::string(info.param == Away::AnotherWindow ? "AnotherWindow" : "OpenedMenu");
                         });

// A command of the menu bar, clicked while a date is typed, takes the typed date in first.
TEST_F(PeriodEditing, PrintClickedWhileTypingListsThePeriodAsTyped) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Restores the process-wide current directory even when an ASSERT returns early; otherwise
    // later tests would run in this test's folder.
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    form = MakeShownForm();  // its start directory is the test's folder
    LoadSample();
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    QMenuBar* bar = form->menuBar();
    auto* print = form->findChild<QAction*>(QStringLiteral("N4"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(print).center());
    const std::string list = FileBytes(dir.filePath(QStringLiteral("temp.fl")));
    // The printed list is written to a file, so the new start in it proves that the date was taken
    // in before the list was made, not afterwards.
    EXPECT_NE(list.find("02/03/2008;10/03/2008;"), std::string::npos) << list;
    // The click on the menu bar takes no focus from the edit. The date is therefore applied by the
    // command and not by leaving the edit.
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("02/03/2008"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 02/03/2008 - 10/03/2008 [ 9 ]"));
    EXPECT_EQ(Cell(5, 1), "02032008");
    EXPECT_EQ(form->Document().History()->count(), 1) << "one step, as leaving the edit makes";
}

TEST_F(PeriodEditing, PressingABarLosesTheTypedDateAndKeepsTheFocus) {
    LoadSample();
    // Period 2 is selected while the date is typed, and then the bar of period 1 is pressed. The
    // press switches the row to period 1 and refills the edits, so the typed date must reach
    // neither period.
    ChooseByKeyboard(PeriodList(1), 1);
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    // Press and release use the same position, so the bar is not dragged and its dates stay.
    PressBar(1, 1, 3);
    ReleaseBar(1, 1, 3);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    EXPECT_EQ(PeriodList(1)->currentIndex(), 0);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/03/2008"));
    EXPECT_EQ(PeriodList(1)->itemText(1), QStringLiteral("2 01/05/2008 - 05/05/2008 [ 5 ]"));
    EXPECT_EQ(Cell(7, 1), "01052008");
}

// Describes a start typed into period 1 of row 1, whose end stays 10 March 2008. The expected
// total is the day count in the entry plus the 5 days of period 2.
struct TypedStart {
    const char* name;
    const char* typed;
    const char* shown;
    const char* entry;
    int barWidth;  // 0: hidden
    const char* total;
};
void PrintTo(const TypedStart& c, std::ostream* out) { *out << c.name; }

class TypedStartDate : public PeriodEditing, public ::testing::WithParamInterface<TypedStart> {};

TEST_P(TypedStartDate, IsNormalisedAndCountedAgainstTheEnd) {
    LoadSample();
    const TypedStart& c = GetParam();
    TypeInto(StartEdit(1), QString::fromUtf8(c.typed));
    QTest::keyClick(StartEdit(1), Qt::Key_Tab);
    EXPECT_EQ(StartEdit(1)->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(PeriodList(1)->itemText(0), QString::fromUtf8(c.entry));
    EXPECT_EQ(Bar(1, 1)->isVisible(), c.barWidth > 0);
    if (c.barWidth > 0) {
        EXPECT_EQ(Bar(1, 1)->width(), c.barWidth);
    }
    EXPECT_EQ(TotalEdit(1)->text(), QString::fromUtf8(c.total));
    // The table keeps the date without separators: 05/03/2008 becomes 05032008, and an emptied
    // edit leaves an empty cell.
    EXPECT_EQ(Cell(5, 1), core::DigitsOnly(c.shown));
}

// In DigitsByPosition the digits 20080102 are read as day 20, month 08, year 0102. The count is
// capped at 366, which makes the total 371. On the timeline 20 August is day 233, at 2 * 233 + 4 =
// 470, and the bar is cut at the right end, 738, so 268 remain. An emptied edit removes the start,
// whereas a text that is no date leaves the old one in place.
INSTANTIATE_TEST_SUITE_P(
    Window, TypedStartDate,
    ::testing::Values(
        TypedStart{"Dotted", "05.03.2008", "05/03/2008", "1 05/03/2008 - 10/03/2008 [ 6 ]", 12, "11"},
        // Eight digits read by position make a real date of the year 102: its real days, capped.
        TypedStart{"DigitsByPosition", "2008-01-02", "20/08/0102", "1 20/08/0102 - 10/03/2008 [ 366 ]", 268, "371"},
        TypedStart{"OneDigitDayAndMonth", "1/3/2008", "01/03/2008", "1 01/03/2008 - 10/03/2008 [ 10 ]", 20, "15"},
        // No date: the start it had stays.
        TypedStart{"SixDigits", "010308", "01/03/2008", "1 01/03/2008 - 10/03/2008 [ 10 ]", 20, "15"},
        TypedStart{"Emptied", "", "", "1  - 10/03/2008 [ 0 ]", 0, "5"},
        TypedStart{"AfterTheEnd", "11/03/2008", "11/03/2008", "1 11/03/2008 - 10/03/2008 [ 0 ]", 0, "5"},
        // Written as a date, but no day of the calendar: kept like a text that is no date.
        TypedStart{"NoRealDate", "31/02/2008", "01/03/2008", "1 01/03/2008 - 10/03/2008 [ 10 ]", 20, "15"},
        TypedStart{"NineDigits", "010320081", "01/03/2008", "1 01/03/2008 - 10/03/2008 [ 10 ]", 20, "15"}),
    [](const auto& info) { return std::string(info.param.name); });

// Describes both dates typed into row 3, which has only this one period, so the row's total is the
// day count of the entry.
struct TypedPeriod {
    const char* name;
    const char* start;
    const char* end;
    const char* entry;
    int left;  // 0: hidden
    int width;
    int total = -1;  // -1: half the width; a bar cut at the timeline's right end is narrower
};
void PrintTo(const TypedPeriod& c, std::ostream* out) { *out << c.name; }

class TypedDates : public PeriodEditing, public ::testing::WithParamInterface<TypedPeriod> {};

// Both dates typed, the start edit left by Tab for the end edit, the end edit left by Tab.
TEST_P(TypedDates, GiveTheDayCountAndBarOfBothEdits) {
    LoadSample();
    const TypedPeriod& c = GetParam();
    TypeInto(StartEdit(3), QString::fromUtf8(c.start));
    QTest::keyClick(StartEdit(3), Qt::Key_Tab);
    // Tab applies the start and moves on to the end edit, so at this point the new start is
    // already combined with the old end, 14 July.
    ASSERT_EQ(QApplication::focusWidget(), EndEdit(3));
    TypeInto(EndEdit(3), QString::fromUtf8(c.end));
    QTest::keyClick(EndEdit(3), Qt::Key_Tab);
    EXPECT_EQ(PeriodList(3)->itemText(0), QString::fromUtf8(c.entry));
    EXPECT_EQ(PeriodList(3)->currentText(), QString::fromUtf8(c.entry));
    EXPECT_EQ(Bar(3, 1)->isHidden(), c.width == 0);
    if (c.width > 0) {
        EXPECT_EQ(Bar(3, 1)->geometry(), QRect(c.left, 35, c.width, 21));
    }
    // A width of 12 stands for 6 days. A bar cut at the right end gives the total itself: 64
    // pixels show 32 days, but the period counts 366.
    EXPECT_EQ(TotalEdit(3)->text(), QString::number(c.total < 0 ? c.width / 2 : c.total));
}

// 30 December is day 365, at 734, and only two days fit before the right end at 738, so a period
// of 4 days gets a width of 4. In ThirtyFirstOfAprilIsNoDate the start stays 1 July while the
// valid end, 5 May, is taken, which leaves no days. Positions follow a leap year in every year: 2
// March 2009 stands at day 62, as in 2008, which gives 128.
INSTANTIATE_TEST_SUITE_P(
    Window, TypedDates,
    ::testing::Values(
        TypedPeriod{"SixDays", "05/03/2008", "10/03/2008", "1 05/03/2008 - 10/03/2008 [ 6 ]", 134, 12},
        TypedPeriod{"StartAfterEnd", "11/03/2008", "10/03/2008", "1 11/03/2008 - 10/03/2008 [ 0 ]", 0, 0},
        TypedPeriod{"EndInAnEarlierMonthOfTheNextYear", "30/12/2008", "02/01/2009", "1 30/12/2008 - 02/01/2009 [ 4 ]",
                    734, 4, 4},
        TypedPeriod{"EndLaterInTheNextYear", "30/11/2008", "02/12/2009", "1 30/11/2008 - 02/12/2009 [ 366 ]", 674, 64,
                    366},
        TypedPeriod{"EndInAnEarlierYear", "30/11/2009", "02/12/2008", "1 30/11/2009 - 02/12/2008 [ 0 ]", 0, 0},
        // Dates the calendar does not have keep the dates the period had (1 to 14 July).
        TypedPeriod{"ThirtyFirstOfAprilIsNoDate", "31.04.2008", "05.05.2008", "1 01/07/2008 - 05/05/2008 [ 0 ]", 0, 0},
        TypedPeriod{"MonthThirteenIsNoDate", "15/13/2008", "20/13/2008", "1 01/07/2008 - 14/07/2008 [ 14 ]",
                    2 * 183 + 4, 28},
        TypedPeriod{"Year2009", "02/03/2009", "03/03/2009", "1 02/03/2009 - 03/03/2009 [ 2 ]", 128, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes what the row shows when the end edit of row 3 gets the focus, then spoils a table
// cell of that row: only a rebuild after the focus move can put it right again.
class FocusInSpoiler : public QObject {
public:
    FocusInSpoiler(QAbstractItemModel* cells, QComboBox* list) : cells_(cells), list_(list) {}
    QString entryAtFocusIn;
    // Counts the arrivals, so that a focus sent back and forth within one key press would be
    // noticed.
    int focusIns = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The entry is read before the cell is spoilt, so the record shows the row as the
            // focus move left it.
            ++focusIns;
            entryAtFocusIn = list_->itemText(0);
            // The model takes the row first: this is row 3, column 5, the same cell that Cell(5,
            // 3) reads, holding the start of period 1.
            cells_->setData(cells_->index(3, 5), QStringLiteral("spoilt"));
        }
        return false;
    }

private:
    QAbstractItemModel* cells_;  // the hidden grid StringGrid2
    QComboBox* list_;
};

TEST_F(PeriodEditing, EnterInRowThreeAppliesInsideTheFocusMoveThenRebuildsAgain) {
    LoadSample();
    FocusInSpoiler spoiler(Find<QTableView>(QStringLiteral("StringGrid2"))->model(), PeriodList(3));
    ASSERT_EQ(EndEdit(3)->objectName(), QStringLiteral("Edit8"));
    EndEdit(3)->installEventFilter(&spoiler);
    TypeInto(StartEdit(3), QStringLiteral("03.07.2008"));
    QTest::keyClick(StartEdit(3), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    EndEdit(3)->removeEventFilter(&spoiler);
    EXPECT_EQ(spoiler.focusIns, 1);
    EXPECT_EQ(spoiler.entryAtFocusIn, QStringLiteral("1 03/07/2008 - 14/07/2008 [ 12 ]"));
    EXPECT_EQ(QApplication::focusWidget(), EndEdit(3));
    EXPECT_EQ(StartEdit(3)->text(), QStringLiteral("03/07/2008"));
    // The filter wrote "spoilt" here when the end edit got the focus, so the digits can only come
    // from a second rebuild after that.
    EXPECT_EQ(Cell(5, 3), "03072008");
    // 3 July is day 185, and the 12 days up to 14 July make a width of 24.
    EXPECT_EQ(Bar(3, 1)->geometry(), QRect(2 * 185 + 4, 35, 24, 21));

    // And back: Enter in Edit8 applies it and puts the focus in Edit7.
    EndEdit(3)->selectAll();
    QTest::keyClicks(EndEdit(3), QStringLiteral("5/7/08"));
    QTest::keyClick(EndEdit(3), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(3));
    EXPECT_EQ(EndEdit(3)->text(), QStringLiteral("14/07/2008")) << "a year of two digits is no date: the end stays";
    EXPECT_EQ(PeriodList(3)->itemText(0), QStringLiteral("1 03/07/2008 - 14/07/2008 [ 12 ]"));
    EXPECT_EQ(Bar(3, 1)->geometry(), QRect(2 * 185 + 4, 35, 24, 21));
    EXPECT_EQ(TotalEdit(3)->text(), QStringLiteral("12"));
}

// Enter sent to a start edit that does not hold the focus, in an active window and in one
// that is not active: the edit's date is applied all the same, and the focus goes on to Edit8.
TEST_F(PeriodEditing, EnterSentToAnEditWithoutTheFocusStillAppliesIt) {
    LoadSample();
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        // Parks the focus in another row, so the edit that gets the Enter key has no focus to
        // lose.
        TotalEdit(5)->setFocus(Qt::TabFocusReason);
        QWidget other;
        if (!active) {
            other.show();
            Activate(&other);
        }
        // The second pass uses another date than the first. Otherwise it could succeed on what the
        // first pass left in the row.
        const QString typed = active ? QStringLiteral("03072008") : QStringLiteral("04072008");
        StartEdit(3)->setText(typed);
        QTest::keyClick(StartEdit(3), Qt::Key_Return);
        // Asks the form for its own focus widget, because QApplication::focusWidget() looks at the
        // active window, and in the second pass that is not the form.
        EXPECT_EQ(form->focusWidget(), EndEdit(3));
        EXPECT_EQ(StartEdit(3)->text(), typed.left(2) + QStringLiteral("/07/2008"));
        EXPECT_EQ(PeriodList(3)->itemText(0),
                  QStringLiteral("1 %1/07/2008 - 14/07/2008 [ %2 ]").arg(typed.left(2)).arg(active ? 12 : 11));
        EXPECT_EQ(Cell(5, 3), Utf8(typed));
        if (!active) {
            other.hide();
            Activate(form.get());
        }
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PeriodEditing, EnterWithNoPeriodSelectedMovesTheFocusAndOnlyRebuilds) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"01.03.2008", "10.03.2008"}})}));
    ASSERT_EQ(Cell(5, 1), "01.03.2008");  // as read until the row is rebuilt
    // With no entry selected there is no period the typed date could belong to, so Enter must not
    // write it anywhere.
    PeriodList(1)->setCurrentIndex(-1);
    TypeInto(StartEdit(1), QStringLiteral("05032008"));
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), EndEdit(1));
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("05032008"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
    EXPECT_EQ(PeriodList(1)->currentIndex(), -1);
    // The dots from the file are gone although no date was applied, which shows that the row was
    // rebuilt from its own dates.
    EXPECT_EQ(Cell(5, 1), "01032008");
    EXPECT_EQ(Cell(6, 1), "10032008");
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
    EXPECT_TRUE(errors.isEmpty());
}

// Controls that take no focus: a click on them leaves the typed date unapplied.
TEST_F(PeriodEditing, ClickOnWhatTakesNoFocusAppliesNothing) {
    LoadSample();
    QWidget* scrollBar = form->findChild<QScrollArea*>()->verticalScrollBar();
    // The points on the row panels lie at height 10, above the bars, which start at 35. A hit on a
    // bar would select its period and refill the edits.
    const std::pair<QWidget*, QPoint> targets[] = {
        {NameLabel(1), QPoint(5, 5)},
        {Find<QWidget>(QStringLiteral("Label2")), QPoint(3, 3)},
        {Find<QWidget>(QStringLiteral("Label4")), QPoint(3, 3)},
        {Find<QWidget>(QStringLiteral("Image1")), QPoint(300, 3)},
        {RowPanel(1), QPoint(215, 10)},
        {RowPanel(2), QPoint(215, 10)},
        {scrollBar, QPoint(scrollBar->width() / 2, scrollBar->height() - 30)},
    };
    // Typed once for all the clicks, so the check after the loop covers them together, while the
    // focus is checked after each one.
    TypeInto(StartEdit(1), QStringLiteral("02032008"));
    for (const auto& [target, point] : targets) {
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        EXPECT_EQ(QApplication::focusWidget(), StartEdit(1)) << target->objectName().toStdString();
    }
    ExpectRowOneUnchanged(QStringLiteral("02032008"));
}

TEST_F(PeriodEditing, OpenListShowsAllTenPeriods) {
    LoadSample();
    QComboBox* list = PeriodList(1);
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 10);
    for (int period = 1; period <= 10; ++period) {
        // The rectangle is relative to the visible part of the list. Lying within it from top to
        // bottom means that the entry can be seen without scrolling.
        const QRect item = view->visualRect(view->model()->index(period - 1, 0));
        EXPECT_GE(item.top(), 0) << period;
        EXPECT_LE(item.bottom(), view->viewport()->rect().bottom()) << period;
    }
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(PeriodEditing, AnyTextInADateEditIsHandled) {
    LoadSample();
    // The two texts with eight plain digits spell 01032008, the start that row 1 already has. The
    // final check on the start therefore holds whether such a text is taken as a date or not.
    const QString texts[] = {
        QString(100000, QLatin1Char('7')),
        QStringLiteral("٠١٠٣٢٠٠٨"),  // digits of another script are no digits here
        QStringLiteral("😀 01 03 2008 😀"),  QStringLiteral("; \r\n \x1a\x01 [ ] - 01032008"),
        QStringLiteral("日本語"),          QString(5000, QChar(0x0416)),
    };
    for (const QString& text : texts) {
        for (QLineEdit* edit : {StartEdit(1), EndEdit(1)}) {
            edit->setFocus(Qt::TabFocusReason);
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_Tab);
            const QString shown = edit->text();
            // After leaving, an edit shows either nothing or a date in its ten characters, two for
            // the day, two for the month, four for the year and two slashes.
            EXPECT_TRUE(shown.isEmpty() || shown.size() == 10) << Utf8(shown.left(40));
            EXPECT_EQ(PeriodList(1)->count(), 10);
        }
    }
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/03/2008")) << "no text that is no date took the start";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PeriodEditing, TypedDateRecoloursAtOnce) {
    LoadSample();
    ASSERT_EQ(BarColour(1, 1), kMaroon);
    TypeInto(EndEdit(1), QStringLiteral("04032008"));  // now 1 to 4 March: no shared day
    QTest::keyClick(EndEdit(1), Qt::Key_Tab);
    ASSERT_EQ(Cell(6, 1), "04032008");
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_EQ(BarColour(2, 1), kNavy);
    // Reads a pixel of the drawn panel, inside the bar, which covers the heights 35 to 55. This
    // proves that the new colour reached the screen image and not just the bar's settings.
    EXPECT_EQ(RowPanel(1)->grab().toImage().pixelColor(Bar(1, 1)->x() + 1, 45), kNavy);

    ChooseByKeyboard(PeriodList(7), 2);  // any list, any row: nothing left to change
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_EQ(BarColour(2, 1), kNavy);

    TypeInto(EndEdit(1), QStringLiteral("06032008"));  // 5 and 6 March shared again
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
}

TEST_F(PeriodEditing, ScheduleCanBeEnteredFromScratch) {
    // Index 2 is period 3, in a row that no file has filled. The dates must go to this period and
    // not to the first.
    ChooseByKeyboard(PeriodList(4), 2);
    TypeInto(StartEdit(4), QStringLiteral("01062008"));
    QTest::keyClick(StartEdit(4), Qt::Key_Tab);
    EXPECT_EQ(PeriodList(4)->itemText(2), QStringLiteral("3 01/06/2008 -  [ 0 ]"));
    // A start without an end counts no days, so there is no bar to show yet.
    EXPECT_FALSE(Bar(4, 3)->isVisible());
    // The end edit is empty and Tab has just moved the focus to it, so the keys need no clearing
    // first.
    QTest::keyClicks(EndEdit(4), QStringLiteral("10062008"));
    QTest::keyClick(EndEdit(4), Qt::Key_Tab);
    EXPECT_EQ(PeriodList(4)->itemText(2), QStringLiteral("3 01/06/2008 - 10/06/2008 [ 10 ]"));
    EXPECT_EQ(PeriodList(4)->currentText(), QStringLiteral("3 01/06/2008 - 10/06/2008 [ 10 ]"));
    EXPECT_TRUE(Bar(4, 3)->isVisible());
    EXPECT_EQ(Bar(4, 3)->geometry(), QRect(2 * 153 + 4, 35, 20, 21));  // 1 June is day 153
    EXPECT_EQ(TotalEdit(4)->text(), QStringLiteral("10"));
    // Each period takes two columns from column 5 on, so period 3 has its start in 5 + 2 * 2 = 9
    // and its end in 10.
    EXPECT_EQ(Cell(9, 4), "01062008");
    EXPECT_EQ(Cell(10, 4), "10062008");
    // The other periods of the row were as built: their cells are empty, their bars hidden.
    EXPECT_EQ(Cell(5, 4), "");
    EXPECT_FALSE(Bar(4, 1)->isVisible());
}

}  // namespace
}  // namespace window_test
