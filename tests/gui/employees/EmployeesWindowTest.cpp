// The employees window over an open schedule without its main window: opening, editing, closing
// through the work file, and closes that take nothing.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "core/ScheduleTable.h"
#include "employees/EmployeesCommand.h"
#include "employees/EmployeesWindow.h"
#include "fileio/StartDirectory.h"
#include "platform/Seams.h"
#include "tests/gui/employees/EmployeesFixture.h"
#include "tests/gui/employees/FileSizeLimit.h"
#include "tests/gui/employees/GridDriver.h"

namespace {

// Drives the employees grid from planted table cells to what a close leaves behind. The common
// path is to plant cells, open a window, type through the grid driver, close, then compare the
// table, the bytes of the work file, the step count and the collected errors. The expectations
// rest on one rule: a close writes the whole grid to the work file, but the table takes over only
// what was edited in that window. A close that cannot write takes nothing and leaves the window
// open. Planting also counts as a step, so step checks either include it or compare with a count
// taken earlier.
constexpr int kStartColumn1 = 3;  // grid columns of period 1, 2 and 10
// Period p starts in grid column 2p + 1 and ends in 2p + 2, so period 10 takes columns 21 and 22.
// These numbers count the row-number header as column 0, as GridCell does; the QTableWidget's own
// indexes are one lower for both column and row, and it takes the row first.
constexpr int kEndColumn1 = 4;
constexpr int kStartColumn2 = 5;
constexpr int kEndColumn2 = 6;
constexpr int kEndColumn10 = 22;

using EmployeesWindowTest = EmployeesFixture;

// Checks the order of opening as well as its result: the window has to be visible before the pause
// starts, and the headers may be filled only after it.
TEST_F(EmployeesWindowTest, OpensRightAfterStartWithHeadersRowNumbersAndEmptyCells) {
    // What the window shows while the pause blocks: already on screen, not yet filled.
    bool shownBeforePause = false;
    // Starts as a text no header holds, so the later comparison with an empty string fails if the
    // pause never ran or found no visible window.
    QString headerDuringPause = "?";
    // This replacement has to record the pause itself, or the check on pauses_ below would find
    // nothing.
    platform::CurrentSeams().pause = [&](int milliseconds) {
        pauses_.push_back(milliseconds);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<EmployeesWindow*>(widget); form != nullptr && form->isVisible()) {
                shownBeforePause = true;
                headerDuringPause = form->GridCell(1, 0);
            }
        }
    };
    EmployeesWindow* form = Open();

    // Exactly one pause of the stated length: a second one, or another duration, fails here.
    EXPECT_EQ(pauses_, std::vector<int>{platform::kPauseMs});
    EXPECT_TRUE(shownBeforePause);
    EXPECT_EQ(headerDuringPause, "");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), "Form2");
    EXPECT_EQ(form->windowTitle(), "Сотрудники");
    EXPECT_EQ(form->Grid()->objectName(), "StringGrid1");

    EXPECT_EQ(form->GridCell(0, 0), "");
    EXPECT_EQ(form->GridCell(1, 0), "№№ Замов");
    EXPECT_EQ(form->GridCell(2, 0), "ФИО");
    // Odd columns are starts and even ones ends, which is the 2p + 1 and 2p + 2 layout: column 3
    // reads "Начало", column 4 "Конец".
    for (int column = 3; column <= 22; ++column) {
        EXPECT_EQ(form->GridCell(column, 0), column % 2 == 1 ? "Начало" : "Конец") << column;
    }
    for (int row = 1; row <= 21; ++row) {
        EXPECT_EQ(form->GridCell(0, row), QString::number(row));
        for (int column = 1; column <= 22; ++column) {
            EXPECT_EQ(form->GridCell(column, row), "") << column << ", " << row;
        }
    }
    // What the user sees of the headers is the header views themselves.
    QTableWidget* grid = form->Grid();
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "ФИО");
    EXPECT_EQ(grid->verticalHeaderItem(19)->text(), "20");
    EXPECT_EQ(grid->rowCount(), 21);
    EXPECT_EQ(grid->columnCount(), 22);
    // Widget row 19 is schedule row 20, the last one on screen. Widget row 20 is schedule row 21,
    // which is loaded and saved like the others but never shown.
    EXPECT_FALSE(grid->isRowHidden(19));
    EXPECT_TRUE(grid->isRowHidden(20));
}

// WA_DeleteOnClose has to stay off because a closed window is only hidden; other tests here still
// use its pointer after the close.
TEST_F(EmployeesWindowTest, HasTheStatedGeometryAndStaysModeless) {
    EmployeesWindow* form = Open();
    QTableWidget* grid = form->Grid();
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_FALSE(form->testAttribute(Qt::WA_DeleteOnClose));
    // The columns add up to 78 + 74 + 20 * 64 = 1432 pixels, about twice the window's 705, which
    // is why a sideways scroll range is expected below.
    EXPECT_EQ(form->size(), QSize(705, 396));
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 705, 396));

    EXPECT_EQ(grid->verticalHeader()->width(), 64);
    EXPECT_EQ(grid->horizontalHeader()->height(), 16);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(grid->rowHeight(row), 16) << row;
    }
    EXPECT_EQ(grid->columnWidth(0), 78);
    EXPECT_EQ(grid->columnWidth(1), 74);
    for (int column = 2; column < 22; ++column) {
        EXPECT_EQ(grid->columnWidth(column), 64) << column;
    }
    // The columns are wider than the window: the grid scrolls sideways.
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    // A slashed date fits its column whole, with the item view's margins on both sides.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // The text margin applies on the left and on the right, so it counts twice against the
    // 64-pixel date column.
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance("28/12/2008") + 2 * margin, 64);
    // Header cells and the hidden row take no edits; rows 1..20 do.
    EXPECT_TRUE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    // Row 21 must refuse edits even though it is hidden, since a close is expected to bring it
    // back without any edit of its own.
    EXPECT_FALSE(grid->item(20, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(EmployeesWindowTest, GrowsWithTheWindowNeverBelowItsBuiltSizeAndColumnsWidenAtTheirBorders) {
    EmployeesWindow* form = Open();
    QTableWidget* grid = form->Grid();
    // The layout and header positions used below are reliable only once the window is really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->minimumSize(), QSize(705, 396));
    EXPECT_EQ(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "the window can be enlarged";

    form->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 900, 500));
    // 400 by 200 is below the minimum in both directions, so the window is expected to stop at 705
    // by 396 and the grid to follow it there.
    form->resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(705, 396));
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 705, 396));

    // A drag on the border between the name and the first date header widens the name column.
    QHeaderView* headers = grid->horizontalHeader();
    EXPECT_EQ(headers->sectionResizeMode(1), QHeaderView::Interactive);
    // The last pixel inside the name section. A press this close to the edge grabs the border; one
    // further in would press the header itself.
    const int border = headers->sectionViewportPosition(1) + headers->sectionSize(1) - 1;
    const int y = headers->height() / 2;
    QTest::mousePress(headers->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    // Built by hand so that the event carries the left button as held down: the header goes on
    // resizing only while a move reports a pressed button. The button argument itself is NoButton
    // because a move is not caused by one.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 60, y),
                     headers->viewport()->mapToGlobal(QPointF(border + 60, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(headers->viewport(), &move);
    QTest::mouseRelease(headers->viewport(), Qt::LeftButton, {}, QPoint(border + 60, y));
    // The section grows by the distance dragged: 74 + 60 = 134 pixels.
    EXPECT_EQ(grid->columnWidth(1), 74 + 60);
}

TEST_F(EmployeesWindowTest, ATextWiderThanItsCellIsShownWholeInATooltip) {
    const std::string longName = Cp1251("Константинопольский-Задунайский Александр Александрович");
    Plant(core::kNameColumn, 1, longName);
    Plant(core::kNameColumn, 2, Cp1251("Ли"));
    EmployeesWindow* form = Open();
    QTableWidget* grid = form->Grid();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Sends the tooltip request straight to the viewport at the middle of a name cell, with no
    // waiting for a hovering mouse. It takes the widget's row, so 0 stands for schedule row 1.
    const auto tipAt = [grid](int modelRow) {
        const QRect cell = grid->visualRect(grid->model()->index(modelRow, 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short name is asked about first because the application has a single tooltip: one left
    // over from the long name could still be visible and be taken for this cell's.
    EXPECT_EQ(tipAt(1), QString()) << "a text that fits gets no tooltip";
    EXPECT_EQ(tipAt(0), QString::fromUtf8("Константинопольский-Задунайский Александр Александрович"));
    QToolTip::hideText();
}

// A name of megabytes opens, paints (how quickly: the worst-file benchmark) and survives a close
// whole.
TEST_F(EmployeesWindowTest, AHugeNameOpensAndPaintsAndSurvivesACloseWhole) {
    // 50 * 1024 * 1024 = 52,428,800 bytes. The text is plain ASCII, so one byte in the table is
    // one character in the grid and both sizes can be compared with the same number.
    constexpr std::size_t kHuge = 50u * 1024 * 1024;
    std::string huge(kHuge, 'a');
    // Six characters replace six, so the length stays exactly kHuge.
    huge.replace(0, 6, "Ivanov");
    Plant(core::kNameColumn, 2, huge);
    EmployeesWindow* form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->Grid()->setColumnWidth(1, 600);
    // Forces a paint at once instead of leaving it to the event loop; the grab after it renders
    // the window a second time, into an image.
    form->repaint();
    const QImage painted = form->grab().toImage();
    EXPECT_FALSE(painted.isNull());
    EXPECT_EQ(form->GridCell(2, 2).size(), static_cast<qsizetype>(kHuge)) << "the cell keeps the whole text";

    // An edit in another row makes this close take something over, so the huge name is tested
    // against a real change of the table and not just against an untouched close.
    TypeIntoCell(form, 2, 3, "Petrov");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2).size(), kHuge);
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), huge);
    EXPECT_EQ(Table().Cell(core::kNameColumn, 3), "Petrov");
}

// A date cell is shown only if exactly eight digits remain once other characters are dropped:
// "14.02.2008" gives 14022008 and appears as 14/02/2008, while "132008" has six and appears empty.
// Row 21 is filled by the same rule although it is hidden.
TEST_F(EmployeesWindowTest, FillsFromTheTableWithSlashedDatesAndRowTwentyOne) {
    Plant(core::kDeputiesColumn, 3, "2 5");
    Plant(core::kNameColumn, 3, Cp1251("Петров П.П."));
    Plant(core::kCarriedColumn, 3, "carried");
    Plant(core::StartColumn(1), 3, "01022008");
    Plant(core::EndColumn(1), 3, "14.02.2008");  // eight digits among other characters
    Plant(core::StartColumn(10), 3, "132008");   // not eight digits: shown empty
    Plant(core::EndColumn(10), 3, "31122008");
    Plant(core::kNameColumn, 21, "row21");
    Plant(core::StartColumn(2), 21, "05052008");
    EmployeesWindow* form = Open();

    EXPECT_EQ(form->GridCell(1, 3), "2 5");
    EXPECT_EQ(form->GridCell(2, 3), "Петров П.П.");
    EXPECT_EQ(form->GridCell(kStartColumn1, 3), "01/02/2008");
    EXPECT_EQ(form->GridCell(kEndColumn1, 3), "14/02/2008");
    // Column 21 is the start of period 10, where "132008" was planted.
    EXPECT_EQ(form->GridCell(21, 3), "");
    EXPECT_EQ(form->GridCell(kEndColumn10, 3), "31/12/2008");
    EXPECT_EQ(form->GridCell(2, 21), "row21");
    EXPECT_EQ(form->GridCell(kStartColumn2, 21), "05/05/2008");
}

TEST_F(EmployeesWindowTest, ClosingUntouchedChangesNothingYetStillGoesThroughTheWorkFile) {
    EmployeesWindow* form = Open();
    QPointer<EmployeesWindow> watch(form);
    // Drops the pause made while opening, so that the check at the end counts the close's pause
    // alone.
    pauses_.clear();
    EXPECT_TRUE(form->close());

    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(watch.isNull()) << "a closed window is hidden, not destroyed";
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(document_->IsModified());
    std::string expected;
    // The work file has one line for each of the 21 rows, the hidden one included. Row numbers
    // stay out of both the file and the table as long as nothing was edited.
    for (int row = 1; row <= 21; ++row) {
        expected += EmptyLine();
        EXPECT_EQ(Table().Cell(core::kNumberColumn, row), "") << "no row number without an edit";
    }
    EXPECT_EQ(FileBytes(WorkFile()), expected);
    EXPECT_EQ(pauses_, std::vector<int>{platform::kPauseMs});
}

// Plants values the grid or the work file would alter, along with cells outside the grid's range:
// row 0, row 22 and the column after the last. An untouched close must leave them all as they
// were, so nothing may be copied back merely because it looks different in the grid.
TEST_F(EmployeesWindowTest, AnUntouchedRoundTripKeepsEveryCellAsTheTableHasIt) {
    Plant(core::kNumberColumn, 3, "x7");
    Plant(core::kDeputiesColumn, 3, " 2  5 ");  // no trimming, no check
    Plant(core::kNameColumn, 3, Cp1251(" Иванов  И. "));
    Plant(core::kCarriedColumn, 3, "carried");
    Plant(core::StartColumn(1), 3, "01022008");
    Plant(core::EndColumn(1), 3, "14.02.2008");  // eight digits among other characters
    Plant(core::StartColumn(2), 3, "132008");    // not eight digits
    Plant(core::EndColumn(2), 3, "-");           // no digits at all
    Plant(core::kLastColumn, 3, "31122008");
    Plant(core::kLastColumn + 1, 3, "beyond");
    Plant(core::kNameColumn, 22, "below");
    Plant(core::kNameColumn, 0, "above");
    // A copy, so the close cannot change what it is compared with.
    const core::ScheduleTable before = Table();
    const int steps = Steps();
    EmployeesWindow* form = Open();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(errors_.empty());

    // Dates the grid showed otherwise or empty were not edited: not even the work file's digits
    // come back.
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(Table().Cell(core::EndColumn(1), 3), "14.02.2008");
    EXPECT_EQ(Steps(), steps);
    // The file gets the digits alone in date columns: "14.02.2008" becomes 14022008, "132008"
    // stays as it is and "-" becomes empty. Seven fields are written out, 17 semicolons close the
    // empty columns 8 to 24, and column 25 comes last. The cell planted beyond column 25 does not
    // appear.
    const std::string line3 = "x7; 2  5 ;" + Cp1251(" Иванов  И. ") + ";carried;01022008;14022008;132008;" +
                              std::string(17, ';') + "31122008;\r\n";
    // The empty lines on both sides tie the text to its neighbours, so extra fields or a stray
    // character at either end would fail.
    EXPECT_NE(FileBytes(WorkFile()).find(EmptyLine() + line3 + EmptyLine()), std::string::npos);
}

// Dates are typed with dots, dashes, spaces and slashes, and each reaches the table as the same
// eight digits. The carried column has no place in the grid, yet must come through the edit of its
// row.
TEST_F(EmployeesWindowTest, EditedNamesDeputiesAndDatesReachTheTableAndTheWorkFile) {
    Plant(core::kCarriedColumn, 1, "keep");
    Plant(core::kLastColumn, 2, "junk");
    EmployeesWindow* form = Open();
    TypeIntoCell(form, 1, 1, "2 5");
    TypeIntoCell(form, 2, 1, "Иванов И.И.");
    TypeIntoCell(form, kStartColumn1, 1, "01.03.2008");
    TypeIntoCell(form, kEndColumn1, 1, "15-03-2008");
    TypeIntoCell(form, kStartColumn2, 1, "01 04 2008");
    TypeIntoCell(form, kEndColumn10, 2, "31/12/2008");
    // Still being edited when the window closes: the typed text counts.
    TypeIntoCell(form, kEndColumn2, 1, "20.04.2008", /*leaveOpen=*/true);
    ASSERT_NE(OpenEditor(form), nullptr);
    EXPECT_EQ(form->GridCell(kEndColumn2, 1), "20.04.2008") << "the cell follows its editor";
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(errors_.empty());

    const core::ScheduleTable& table = Table();
    EXPECT_EQ(table.Cell(core::kDeputiesColumn, 1), "2 5");
    // The Windows-1251 bytes are spelled out here, so this check does not depend on the Cp1251
    // helper.
    EXPECT_EQ(table.Cell(core::kNameColumn, 1), "\xC8\xE2\xE0\xED\xEE\xE2 \xC8.\xC8.");
    EXPECT_EQ(table.Cell(core::kCarriedColumn, 1), "keep");
    EXPECT_EQ(table.Cell(core::StartColumn(1), 1), "01032008");
    EXPECT_EQ(table.Cell(core::EndColumn(1), 1), "15032008");
    EXPECT_EQ(table.Cell(core::StartColumn(2), 1), "01042008");
    EXPECT_EQ(table.Cell(core::EndColumn(2), 1), "20042008");
    EXPECT_EQ(table.Cell(core::EndColumn(10), 2), "31122008");

    // Each line has 25 fields, each ended by a semicolon. Row 1 fills eight and leaves 17 empty;
    // row 2 has its number, then empty fields up to column 23, the date in column 24 and an empty
    // column 25, where "junk" was planted.
    const std::string expected = "1;2 5;\xC8\xE2\xE0\xED\xEE\xE2 \xC8.\xC8.;keep;01032008;15032008;01042008;20042008;" +
                                 std::string(17, ';') + "\r\n" + "2;;;;" + std::string(19, ';') + "31122008;;\r\n";
    const std::string file = FileBytes(WorkFile());
    EXPECT_EQ(file.substr(0, expected.size()), expected);
    EXPECT_EQ(table.Cell(core::kLastColumn, 2), "") << "column 25 is emptied";
}

TEST_F(EmployeesWindowTest, TypingOverACellStartsAnEditThatReplacesIt) {
    Plant(core::kNameColumn, 4, "Old");
    EmployeesWindow* form = Open();
    QTableWidget* grid = form->Grid();
    // Widget row 3 and column 1 are the name in schedule row 4.
    grid->setCurrentCell(3, 1);
    // The key goes to the grid, not to an editor: it must open one and become its first character.
    // Without Shift it types a small letter, hence "new", and the old text must be gone rather
    // than extended.
    QTest::keyClick(grid, Qt::Key_N);
    QLineEdit* editor = OpenEditor(form);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ew");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(form->GridCell(2, 4), "new");
}

// Both windows are open before either closes, so the second still shows the table as it was before
// the first one's edits. It may overwrite only the cells edited in it.
TEST_F(EmployeesWindowTest, EachWindowTakesItsOwnEditsAndTheOneClosedLastWinsACellBothEdited) {
    Plant(core::kNameColumn, 2, "Before");
    EmployeesWindow* first = Open();
    EmployeesWindow* second = Open();
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    TypeIntoCell(first, 2, 1, "First");
    TypeIntoCell(first, kStartColumn1, 2, "01012008");
    TypeIntoCell(second, 2, 1, "Second");
    // Taken after the planting and typing, so that only the two closes can add to it.
    const int steps = Steps();
    EXPECT_TRUE(first->close());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "First");
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 2), "01012008");

    TypeIntoCell(second, 2, 3, "Third");
    EXPECT_TRUE(second->close());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "Second") << "both edited it; the last closed wins";
    EXPECT_EQ(Table().Cell(core::kNameColumn, 3), "Third");
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), "Before");
    // The second window still shows this cell empty, but never edited it, so the older view must
    // not wipe the date.
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 2), "01012008") << "the first window's edit stays";
    EXPECT_EQ(Steps(), steps + 2) << "each close is one step";

    // A new command makes a new window; the closed ones stay hidden.
    EmployeesWindow* third = Open();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(third->GridCell(2, 1), "Second");
}

// Row 5 changes in the table while its window is open. Only the start of period 2 was edited in
// the grid, so 05082008 wins over the 11082008 planted meanwhile; the other three cells keep their
// newer values.
TEST_F(EmployeesWindowTest, ChangesMadeElsewhereMeanwhileSurviveWhereTheGridDidNotEdit) {
    Plant(core::StartColumn(1), 5, "01072008");
    Plant(core::EndColumn(1), 5, "14072008");
    Plant(core::StartColumn(2), 5, "01082008");
    EmployeesWindow* form = Open();
    TypeIntoCell(form, kStartColumn2, 5, "05082008");
    // The main window moves both periods meanwhile, as a drag does, and renames the row.
    Plant(core::StartColumn(1), 5, "11072008");
    Plant(core::EndColumn(1), 5, "24072008");
    Plant(core::StartColumn(2), 5, "11082008");
    Plant(core::kNameColumn, 5, Cp1251("Новое имя"));
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 5), "11072008");
    EXPECT_EQ(Table().Cell(core::EndColumn(1), 5), "24072008");
    EXPECT_EQ(Table().Cell(core::kNameColumn, 5), Cp1251("Новое имя"));
    EXPECT_EQ(Table().Cell(core::StartColumn(2), 5), "05082008") << "the grid edited it";
}

// A date with a one-digit day or month is read as the main window's edits read it; a text that
// is no date is stored as its digits, shown empty and kept until edited.
TEST_F(EmployeesWindowTest, ADateWithAOneDigitDayOrMonthIsReadAndNoDateStaysUntilEdited) {
    EmployeesWindow* form = Open();
    TypeIntoCell(form, kStartColumn1, 7, "1/3/2008");
    TypeIntoCell(form, kStartColumn2, 7, "1/3/08");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 7), "01032008");
    // A two-digit year makes no date, so only the digits 1, 3 and 08 are stored. Having four of
    // them and not eight, the cell is shown empty when the window opens again.
    EXPECT_EQ(Table().Cell(core::StartColumn(2), 7), "1308");

    EmployeesWindow* again = Open();
    EXPECT_EQ(again->GridCell(kStartColumn1, 7), "01/03/2008");
    EXPECT_EQ(again->GridCell(kStartColumn2, 7), "");
    EXPECT_TRUE(again->close());
    EXPECT_EQ(Table().Cell(core::StartColumn(2), 7), "1308") << "shown empty, not edited";
}

// The hidden row has to make the whole trip: loaded into the grid, written as the last line of the
// work file and left unchanged in the table, even when another row was edited.
TEST_F(EmployeesWindowTest, RowTwentyOneGoesOutAndBackThroughTheHiddenRow) {
    Plant(core::kDeputiesColumn, 21, "4");
    Plant(core::kNameColumn, 21, Cp1251("Запас"));
    Plant(core::kCarriedColumn, 21, "c");
    Plant(core::StartColumn(3), 21, "02022008");
    Plant(core::EndColumn(3), 21, "03022008");
    EmployeesWindow* form = Open();
    EXPECT_EQ(form->GridCell(2, 21), "Запас");
    TypeIntoCell(form, 2, 1, "Иванов");  // an edit elsewhere: the hidden row takes none
    EXPECT_TRUE(form->close());

    const core::ScheduleTable& table = Table();
    EXPECT_EQ(table.Cell(core::kNumberColumn, 21), "") << "the hidden row is never edited";
    EXPECT_EQ(table.Cell(core::kDeputiesColumn, 21), "4");
    EXPECT_EQ(table.Cell(core::kNameColumn, 21), Cp1251("Запас"));
    EXPECT_EQ(table.Cell(core::kCarriedColumn, 21), "c");
    EXPECT_EQ(table.Cell(core::StartColumn(3), 21), "02022008");
    EXPECT_EQ(table.Cell(core::EndColumn(3), 21), "03022008");
    const std::string file = FileBytes(WorkFile());
    // Four leading fields, the four empty dates of periods 1 and 2, then both dates of period 3
    // make ten fields; 15 more semicolons complete the 25.
    const std::string lastLine = ";4;" + Cp1251("Запас") + ";c;;;;;02022008;03022008;" + std::string(15, ';') + "\r\n";
    ASSERT_GE(file.size(), lastLine.size());
    EXPECT_EQ(file.substr(file.size() - lastLine.size()), lastLine);
}

TEST_F(EmployeesWindowTest, AFailedWorkFileSaveKeepsTheWindowOpenTheScheduleUntouchedAndTheNextCloseTriesAgain) {
    // A directory where the work file belongs: the save really fails.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("temp.st"));
    EmployeesWindow* form = Open();
    TypeIntoCell(form, 2, 1, "Сидоров");

    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("temp.st")) << errors_[0].toStdString();
    EXPECT_EQ(form->GridCell(2, 1), "Сидоров");
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "") << "nothing is taken before the work file came back";
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(document_->IsModified());

    // A second refused close must report again and still keep the edit, so a failure leaves no
    // state that would silence or skip the next try.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(errors_.size(), 2u);

    // With the directory gone the name is free, and the same window can save without being opened
    // again.
    ASSERT_TRUE(QDir(dir_.path()).rmdir("temp.st"));
    TypeIntoCell(form, 2, 2, "Петров");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Сидоров")) << "the edit kept in the grid is taken now";
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), Cp1251("Петров"));
    // The edit from before the failures and the one made after them are taken together, as a
    // single step.
    EXPECT_EQ(Steps(), 1);
    const std::string firstLine = "1;;" + Cp1251("Сидоров") + std::string(23, ';') + "\r\n";
    EXPECT_EQ(FileBytes(WorkFile()).substr(0, firstLine.size()), firstLine);
}

TEST_F(EmployeesWindowTest, AShortWriteOfTheWorkFileKeepsThePreviousOneByteForByte) {
    EmployeesWindow* first = Open();
    // An untouched close writes the earlier work file that the failed save must leave alone.
    ASSERT_TRUE(first->close());
    const std::string previous = FileBytes(WorkFile());
    ASSERT_EQ(previous.substr(0, EmptyLine().size()), EmptyLine());

    // The name alone is 4000 bytes, so the limit of 1024 is passed inside the first line.
    Plant(core::kNameColumn, 1, std::string(4000, 'a'));
    const core::ScheduleTable before = Table();
    EmployeesWindow* form = Open();
    bool closed = true;
    {
        // The limit lives only in this block, so it covers the close and is over before the files
        // are read and checked.
        const FileSizeLimit limit(1024);  // the new work file outgrows it half-way
        closed = form->close();
    }
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("temp.st")) << errors_[0].toStdString();
    EXPECT_TRUE(FileBytes(WorkFile()) == previous) << "the previous work file changed";
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be found.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"temp.st"})
        << "a temporary file was left behind";
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(Steps(), 1) << "only the planted name";
}

// A start directory the system could not tell (deleted, or a path too long for it) is never
// taken for the root: the close says why and writes nothing.
TEST_F(EmployeesWindowTest, WithAnUnknownStartDirectoryTheCloseSaysWhyAndWritesNothing) {
    // The window is opened with an empty start directory in place of the fixture's own, the only
    // difference from an ordinary edit and close.
    EmployeesWindow* form = windows_.Open(*document_, fileio::StartDirectory(QString()));
    TypeIntoCell(form, 2, 1, "Иванов");
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "");
    // The test's directory must stay empty, so the close did not fall back to another place it
    // could write to.
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].startsWith("Не удалось определить папку запуска программы")) << errors_[0].toStdString();
    windows_.Discard();
}

TEST_F(EmployeesWindowTest, AStartDirectoryLongerThanAnyOldPathLimitStillGetsTheWorkFile) {
    QString deep = dir_.path();
    // Each round adds a separator and a 24-character name. Every single name stays short enough
    // for a file system; only the whole path grows past 600 characters, well over the old Windows
    // limit of 260.
    while (deep.size() < 600) {
        deep += "/каталог_с_длинным_именем";
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    EmployeesWindow* form = windows_.Open(*document_, fileio::StartDirectory(deep));
    TypeIntoCell(form, 2, 1, "Иванов");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(errors_.empty());
    const std::string firstLine = "1;;" + Cp1251("Иванов") + std::string(23, ';') + "\r\n";
    EXPECT_EQ(FileBytes(deep + "/temp.st").substr(0, firstLine.size()), firstLine);
    // Shows that the file went to the directory given to this window and not to the fixture's
    // usual one as well.
    EXPECT_EQ(FileBytes(WorkFile()), "<missing>");
    windows_.Discard();
}

TEST_F(EmployeesWindowTest, TheProgramEndingWithWindowsOpenRunsNoCloseStepsAndWritesNothing) {
    Plant(core::kNameColumn, 1, "Kept");
    EmployeesWindow* open = Open();
    EmployeesWindow* editedOpen = Open();
    // The editor is left open on purpose: a normal close would commit "Lost", so the table shows
    // whether any close step ran at the end of the program.
    TypeIntoCell(editedOpen, 2, 1, "Lost", /*leaveOpen=*/true);
    QPointer<EmployeesWindow> watchOpen(open);
    QPointer<EmployeesWindow> watchEdited(editedOpen);

    // Ends the way the main window ends the program: exit() from inside the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    // Both windows must be destroyed by the time the loop has returned, not just hidden as after a
    // close.
    EXPECT_TRUE(watchOpen.isNull());
    EXPECT_TRUE(watchEdited.isNull());
    EXPECT_EQ(Steps(), 1) << "only the planted name";
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "Kept");
    EXPECT_EQ(Table().Cell(core::kNumberColumn, 1), "");
    EXPECT_EQ(FileBytes(WorkFile()), "<missing>");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EmployeesWindowTest, EscapeEndsAnOpenEditThenClosesTheWindowThroughItsCloseSteps) {
    EmployeesWindow* form = Open();
    form->activateWindow();
    // Key handling depends on focus, so the test waits until the window is the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    pauses_.clear();
    // In a cell being edited Escape ends that edit alone: the cell gets its text back.
    QLineEdit* editor = StartEditing(form, core::kGridNameColumn, 1);
    TypeText(editor, QStringLiteral("Орлов"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(OpenEditor(form), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->GridCell(core::kGridNameColumn, 1), QString());
    // No pause was recorded, so the first Escape did not start the close steps.
    EXPECT_TRUE(pauses_.empty());

    TypeIntoCell(form, core::kGridNameColumn, 1, QStringLiteral("Орлов"));
    // With no editor open the same key goes to the grid, and there it must close the window with
    // the full sequence: one pause, the work file and one step.
    QTest::keyClick(form->Grid(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Орлов"));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(pauses_, std::vector<int>{platform::kPauseMs});
    EXPECT_NE(FileBytes(WorkFile()), "<missing>");
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
