// Dates and conflicts a user can trust in any year: periods over the year end, overlaps of typed
// dates, dates typed with one-digit parts, the tooltips over bars, names and timelines, and the
// wheel over a period list.
#include <vector>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// Drives a schedule window with synthetic key, mouse, wheel and help events, then reads back
// edits, period lists, bars, cells and tooltips. Each test loads its own rows, so none relies on
// another's dates. The two helpers cover typing as a user does and asking for a tooltip; pressing,
// moving and releasing a bar comes from the fixture. Pixel numbers share one scale: a day starts
// at x = 2 * place + 4 in a year of 366 places, where place 60 is 29 February. From March on, a
// date in a common year therefore sits one place beyond its own day number.
class PointerTips : public WindowTest {
protected:
    // Types through real key events, replacing whatever the edit held. It doesn't commit: the
    // caller sends Tab or Return, or leaves the date half typed. The ASSERT needs a void function
    // and ends only this helper, so a test goes on after a failed focus check.
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        edit->selectAll();
        // Delete is what empties the edit when `text` is empty, as keyClicks() then sends nothing.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The tooltip `widget` shows when the pointer rests at `pos`.
    static QString TipAt(QWidget* widget, QPoint pos) {
        // A shown tooltip goes at once on a window activation anywhere; hideText() lets it fade.
        QObject elsewhere;
        // The old tooltip has to be gone before the help event, or its text could pass for the
        // answer of `widget`.
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&elsewhere, &activation);
        EXPECT_FALSE(QToolTip::isVisible());
        QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QCoreApplication::sendEvent(widget, &help);
        // An empty string means that no tooltip came up; sendEvent() has already run the handler
        // by now.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(PointerTips, PeriodOverTheYearEndIsCutAtTheRightEndAndDraggedBack) {
    Load({ScheduleLine("1", "", "Иванов", {{"26122027", "08012028"}, {"01032027", "07032027"}})});
    TaggedPanel* bar = Bar(1, 1);
    EXPECT_TRUE(bar->isVisible());
    // 26 December is place 361, so x is 2 * 361 + 4 = 726. Only the 6 days up to 31 December are
    // drawn, 2 pixels each, which gives the width of 12 and a right end at 738. The list and the
    // total still count all 14 days.
    EXPECT_EQ(bar->geometry(), QRect(726, 35, 12, 21));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 26/12/2027 - 08/01/2028 [ 14 ]"));
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("21"));

    PressBar(1, 1, 4);
    MoveOverPanel(1, 1, 726 + 4 + 1);  // no room to the right: the bar stays
    EXPECT_EQ(bar->x(), 726);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("26/12/2027"));
    // The bar was grabbed 4 pixels from its left edge, so the pointer at 630 puts it at 626. That
    // is place (626 - 4) / 2 = 311, 6 November.
    MoveOverPanel(1, 1, 726 + 4 - 100);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("06/11/2027"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("19/11/2027"));
    // Away from the year end all 14 days fit again, so the width is back to 28: the cut never
    // shortened the period itself.
    EXPECT_EQ(bar->geometry(), QRect(626, 35, 28, 21));
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("21"));
    ReleaseBar(1, 1, 4);
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
}

TEST_F(PointerTips, WeekDraggedToTheYearEndStaysVisibleWithItsDays) {
    Load({ScheduleLine("1", "", "Иванов", {{"01032027", "07032027"}, {"01062027", "21062027"}})});
    PressBar(1, 1, 0);
    // A week is 14 pixels wide, so 738 - 14 = 724 is the last x at which it fits. The steps to 740
    // and 900 go beyond that and must leave it on 25 to 31 December.
    for (const int x : {400, 600, 724, 740, 900}) {
        MoveOverPanel(1, 1, x);
        EXPECT_TRUE(Bar(1, 1)->isVisible()) << x;
        // 7 days of the dragged week and 21 of the June period, which must not change at any step.
        EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("28")) << x;
    }
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("25/12/2027"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("31/12/2027"));
    MoveOverPanel(1, 1, 700);  // and back
    EXPECT_EQ(Bar(1, 1)->x(), 700);
    ReleaseBar(1, 1, 0);
}

TEST_F(PointerTips, TypedOverlapTurnsBothBarsMaroonAtOnce) {
    // The second argument is the number of the row's substitute: row 1 names row 2, which makes an
    // overlap between the two a conflict.
    Load({ScheduleLine("1", "2", "Иванов", {{"01072027", "05072027"}}),
          ScheduleLine("2", "", "Петрова", {{"01062027", "10062027"}})});
    ASSERT_EQ(BarColour(1, 1), kNavy);
    // The period becomes 5 June to 5 July and meets 1 to 10 June of row 2. Both bars must change,
    // though only row 1 was edited.
    TypeInto(StartEdit(1), QStringLiteral("05.06.2027"));
    QTest::keyClick(StartEdit(1), Qt::Key_Tab);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("05/06/2027"));
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
    // With the end at 30 June and the start at 20 June, the period begins after row 2 ends on 10
    // June, so both bars go back to navy.
    TypeInto(EndEdit(1), QStringLiteral("30062027"));
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    TypeInto(StartEdit(1), QStringLiteral("20.6.2027"));
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_EQ(BarColour(2, 1), kNavy);
}

TEST_F(PointerTips, DatesWithOneDigitPartsAreReadAndOthersExplained) {
    Load({ScheduleLine("1", "", "Иванов", {{"10062027", "14062027"}})});
    TypeInto(StartEdit(1), QStringLiteral("1.6.2027"));
    QTest::keyClick(StartEdit(1), Qt::Key_Tab);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/06/2027"));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/06/2027 - 14/06/2027 [ 14 ]"));
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("14"));
    EXPECT_TRUE(StartEdit(1)->toolTip().isEmpty());

    // A one-digit month is read, a two-digit year is not.
    TypeInto(EndEdit(1), QStringLiteral("14.6.27"));
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("14/06/2027")) << "a typo keeps the date";
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/06/2027 - 14/06/2027 [ 14 ]"));
    const QString tip = QStringLiteral("Дата «14.6.27» не понята, осталась прежняя. Введите её в виде 01.06.2027");
    EXPECT_EQ(EndEdit(1)->toolTip(), tip);
    // The tooltip is checked only after the event loop has run, since it appears after the focus
    // change that Return sets off.
    QCoreApplication::processEvents();
    EXPECT_EQ(QToolTip::text(), tip) << "shown at the edit once the focus has moved on";

    TypeInto(EndEdit(1), QStringLiteral("14-6-2027"));
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("14/06/2027"));
    EXPECT_TRUE(EndEdit(1)->toolTip().isEmpty()) << "a date read takes the notice away";
}

// A date the calendar does not have keeps the date there was, as an unread one does, and the
// notice says why; an edit emptied on purpose still clears it.
TEST_F(PointerTips, ImpossibleDatesKeepTheDateAndAreExplained) {
    Load({ScheduleLine("1", "", "Иванов", {{"10062027", "14062027"}})});
    // These cover a month and day out of range, 29 February in a common year, a 31st in a month of
    // 30 days with and without separators, and year 0.
    for (const char* typed : {"32.13.2027", "29.02.2027", "31.04.2027", "31042027", "01.01.0000"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromLatin1(typed);
        TypeInto(StartEdit(1), text);
        QTest::keyClick(StartEdit(1), Qt::Key_Return);
        EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("10/06/2027"));
        // The cell keeps the start as eight digits without separators, so this checks the stored
        // date as well as the text on show.
        EXPECT_EQ(Cell(5, 1), "10062027");
        EXPECT_FALSE(Bar(1, 1)->isHidden()) << "the bar stays";
        EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("5"));
        const QString tip = QStringLiteral("Даты «%1» нет в календаре. Введите её в виде 01.06.2027").arg(text);
        EXPECT_EQ(StartEdit(1)->toolTip(), tip);
        QCoreApplication::processEvents();
        EXPECT_EQ(QToolTip::text(), tip);
    }
    TypeInto(StartEdit(1), QString());
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(Cell(5, 1), "") << "emptied on purpose: the date goes";
    EXPECT_TRUE(StartEdit(1)->toolTip().isEmpty());
    TypeInto(StartEdit(1), QStringLiteral("29.02.2028"));
    QTest::keyClick(StartEdit(1), Qt::Key_Return);
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("29/02/2028"));
    EXPECT_TRUE(StartEdit(1)->toolTip().isEmpty());
}

// The place of 29 February on the timeline is 1 March in a year without that day.
TEST_F(PointerTips, TimelineDateFollowsTheSchedulesYear) {
    QLabel* timeline = Find<QLabel>(QStringLiteral("Image1"));
    ASSERT_NE(timeline, nullptr);
    // The scale is that of the row, so the label's own x is subtracted to get a position inside
    // the label. The 5 instead of 4 aims at the second pixel of the day.
    const QPoint leapDay(2 * 60 + 5 - timeline->x(), 10);
    const QPoint lastPlace(2 * 366 + 5 - timeline->x(), 10);
    Load({ScheduleLine("1", "", "Иванов", {{"03032027", "07032027"}})});
    // Place 60 has no day of its own in 2027. The same point must read differently once a 2028
    // schedule is loaded.
    EXPECT_EQ(TipAt(timeline, leapDay), QStringLiteral("1 марта"));
    EXPECT_EQ(TipAt(timeline, lastPlace), QStringLiteral("31 декабря"));
    Load({ScheduleLine("1", "", "Иванов", {{"03032028", "07032028"}})});
    EXPECT_EQ(TipAt(timeline, leapDay), QStringLiteral("29 февраля"));
    EXPECT_EQ(TipAt(timeline, lastPlace), QStringLiteral("31 декабря"));
}

TEST_F(PointerTips, BarTipNamesEveryConflict) {
    // Row 1 is tied to both others in opposite directions: it names row 2 as substitute, and row 3
    // names it. The tip must tell the two relations apart.
    Load({ScheduleLine("1", "2", "Иванов И. И.", {{"01062027", "14062027"}, {"01082027", "02082027"}}),
          ScheduleLine("2", "", "Петрова А. В.", {{"10062027", "20062027"}}),
          ScheduleLine("3", "1", "Сидоров С. С.", {{"05062027", "06062027"}})});
    EXPECT_EQ(TipAt(Bar(1, 1), QPoint(3, 5)),
              QStringLiteral("01/06/2027 – 14/06/2027, дней: 14\n"
                             "Пересекается с 2 Петрова А. В.: 10/06/2027 – 20/06/2027, дней: 11 (заместитель этого "
                             "сотрудника)\n"
                             "Пересекается с 3 Сидоров С. С.: 05/06/2027 – 06/06/2027, дней: 2 (называет этого "
                             "сотрудника заместителем)"));
    // The August period overlaps nobody, so its tip has only its own dates, although the same
    // person has conflicts in June.
    EXPECT_EQ(TipAt(Bar(1, 2), QPoint(1, 5)), QStringLiteral("01/08/2027 – 02/08/2027, дней: 2"));
    EXPECT_EQ(TipAt(NameLabel(1), QPoint(3, 3)), QStringLiteral("Замещают: 2 Петрова А. В."));
    // Being named as a substitute by row 1 doesn't count here; row 2 itself names nobody.
    EXPECT_EQ(TipAt(NameLabel(2), QPoint(3, 3)), QStringLiteral("Замещающих нет"));
}

TEST_F(PointerTips, TimelineTellsTheDateUnderThePointer) {
    Load({ScheduleLine("1", "", "Иванов", {{"03032028", "07032028"}})});  // a leap year's schedule
    QLabel* timeline = Find<QLabel>(QStringLiteral("Image1"));
    ASSERT_NE(timeline, nullptr);
    const int toRow = timeline->x();
    // Place 75 is 15 March, as 1 March is place 61. The 4 aims at the first pixel of the day, and
    // the 5 below at the second, so both edges of a day are tried.
    EXPECT_EQ(TipAt(timeline, QPoint(2 * 75 + 4 - toRow, 10)), QStringLiteral("15 марта"));
    EXPECT_EQ(TipAt(timeline, QPoint(2 * 60 + 5 - toRow, 10)), QStringLiteral("29 февраля"));
    EXPECT_EQ(TipAt(timeline, QPoint(2 * 1 + 4 - toRow, 10)), QStringLiteral("1 января"));
    EXPECT_EQ(TipAt(timeline, QPoint(2 * 366 + 5 - toRow, 10)), QStringLiteral("31 декабря"));
    EXPECT_EQ(TipAt(timeline, QPoint(0, 10)), QString()) << "the frame is no day";
}

TEST_F(PointerTips, DragTipFollowsTheBarWithTheNewDates) {
    Load({ScheduleLine("1", "", "Иванов", {{"05032027", "14032027"}})});
    PressBar(1, 1, 0);
    // 20 pixels are 10 days, so 5 March becomes 15 March and the length of 10 days is kept.
    MoveOverPanel(1, 1, Bar(1, 1)->x() + 20);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("15/03/2027 – 24/03/2027"));
    // Place 336 is 1 December.
    MoveOverPanel(1, 1, 2 * 336 + 4);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("01/12/2027 – 10/12/2027"));
    ReleaseBar(1, 1, 0);
}

TEST_F(PointerTips, DragErrorNamesTheRowAndThePeriod) {
    // The two empty rows and the first period of row 3 make sure the message takes its numbers
    // from the dragged bar: row 3, period 2.
    Load({ScheduleLine("1", "", "", {}), ScheduleLine("2", "", "", {}),
          ScheduleLine("3", "", "Сидоров", {{"01032027", "02032027"}, {"05032027", "06032027"}})});
    PressBar(3, 2, 0);
    // setText() puts in a date without a year and skips the typing and committing, so the drag
    // itself meets the unreadable text.
    StartEdit(3)->setText(QStringLiteral("05/03"));
    MoveOverPanel(3, 2, Bar(3, 2)->x() + 10);
    // This must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Сотрудник 3, период 2: "))) << Utf8(errors.front());
    errors.clear();
    ReleaseBar(3, 2, 0);
}

// A wheel over a list without the focus scrolls the rows; the half-typed date keeps the focus.
TEST_F(PointerTips, WheelOverAListScrollsTheRows) {
    // Row 2 needs two periods: with a single one the list could not move off index 0, and the
    // check on its index would prove nothing.
    Load({ScheduleLine("1", "", "Иванов", {{"01032027", "02032027"}}),
          ScheduleLine("2", "", "Петрова", {{"05032027", "06032027"}, {"07032027", "08032027"}})});
    Activate(form.get());
    TypeInto(StartEdit(1), QStringLiteral("1.6"));
    QScrollBar* scroll = Find<QScrollArea>(QStringLiteral("ScrollBox"))->verticalScrollBar();
    // Without room to scroll, the value could not grow below.
    ASSERT_GT(scroll->maximum(), 0);
    const int before = scroll->value();
    QComboBox* list = PeriodList(2);
    const QPointF at(10, 5);
    // An angle of -120 is one notch down.
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_GT(scroll->value(), before);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), StartEdit(1));
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("1.6"));
    // The list still shows the loaded dates, so the wheel hasn't committed the half-typed "1.6".
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2027 - 02/03/2027 [ 2 ]"));
    // Qt::WheelFocus would let the wheel take the focus from the edit; StrongFocus accepts only
    // Tab and clicks.
    EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace window_test
