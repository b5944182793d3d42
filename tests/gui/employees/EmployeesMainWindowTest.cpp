// The employees window with the real main window: what is typed into the grid reaches the
// main window's rows, bars and colours through the work file, and the program's end discards it.
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "core/ScheduleTable.h"
#include "employees/EmployeesCommand.h"
#include "employees/EmployeesWindow.h"
#include "platform/Seams.h"
#include "tests/gui/employees/GridDriver.h"
#include "tests/gui/employees/MainWindowFixture.h"
#include "tests/support/PrivateRuntimeFolder.h"
#include "tests/support/ScopedState.h"
#include "window/ScheduleWindow.h"

namespace employees_test {
namespace {

// TypeIntoCell takes the grid column before the row: column 1 holds deputies, 2 the name, 3 and 4
// the first period, 5 and 6 the second. The dates are typed with dots, dashes, spaces and slashes,
// and all of them must end up in the same form.
TEST_F(WithMainWindow, GridEditsReachTheRowsBarsAndColoursAfterClose) {
    EmployeesWindow* employees = OpenEmployees();
    ASSERT_NE(employees, nullptr);
    EXPECT_TRUE(employees->isVisible());
    EXPECT_TRUE(main_->isEnabled()) << "the employees window is modeless";
    EXPECT_EQ(employees->GridCell(2, 0), "ФИО");

    TypeIntoCell(employees, 1, 1, "2");
    TypeIntoCell(employees, 2, 1, "Иванов");
    TypeIntoCell(employees, 3, 1, "01.03.2008");
    TypeIntoCell(employees, 4, 1, "15.03.2008");
    TypeIntoCell(employees, 2, 2, "Петров");
    TypeIntoCell(employees, 3, 2, "10-03-2008");
    // This editor is left open while typing moves on to row 3; the end date checked for row 2
    // below shows that its text is not lost.
    TypeIntoCell(employees, 4, 2, "20 03 2008", /*leaveOpen=*/true);
    TypeIntoCell(employees, 2, 3, "Сидоров");
    TypeIntoCell(employees, 5, 3, "01/06/2008");
    TypeIntoCell(employees, 6, 3, "10/06/2008");
    EXPECT_TRUE(employees->close());
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());

    EXPECT_EQ(NameLabel(1)->text(), "Иванов");
    EXPECT_EQ(NameLabel(2)->text(), "Петров");
    // The bracketed length counts both end days: 1 to 15 March is 15 - 1 + 1 = 15.
    EXPECT_EQ(PeriodList(1)->itemText(0), "1 01/03/2008 - 15/03/2008 [ 15 ]");
    EXPECT_EQ(PeriodList(2)->itemText(0), "1 10/03/2008 - 20/03/2008 [ 11 ]");
    EXPECT_EQ(PeriodList(3)->itemText(1), "2 01/06/2008 - 10/06/2008 [ 10 ]");
    EXPECT_EQ(StartEdit(2)->text(), "10/03/2008");
    EXPECT_EQ(EndEdit(2)->text(), "20/03/2008");
    EXPECT_EQ(TotalEdit(1)->text(), "15");
    // Row 3 has an empty first period, so its total of 10 comes from the second period alone.
    EXPECT_EQ(TotalEdit(3)->text(), "10");
    // 1 March is day 61 of 2008: the bar starts at 2 x 61 + 4.
    EXPECT_EQ(Bar(1, 1)->geometry().left(), 126);
    // Two pixels a day: 15 days give a width of 30.
    EXPECT_EQ(Bar(1, 1)->width(), 30);
    // Row 1 names row 2 as deputy and their periods share 10 to 15 March, so both bars are maroon.
    // Row 3 has no such clash and its June bar stays navy.
    EXPECT_EQ(BarColour(1, 1), kMaroon);
    EXPECT_EQ(BarColour(2, 1), kMaroon);
    EXPECT_EQ(BarColour(3, 2), kNavy);

    EXPECT_EQ(Table().Cell(1, 1), "1") << "an edited row without a number gets its own";
    EXPECT_EQ(Table().Cell(1, 4), "") << "a row without an edit is left alone";
    EXPECT_EQ(Table().Cell(1, 21), "");
    const std::string file = FileBytes(WorkFile());
    // Dates are stored as eight digits without separators, and the name is CP1251. The six
    // separators written out here and the 19 after them make the 25 that each row of the work file
    // has.
    const std::string firstLine = "1;2;" + Cp1251("Иванов") + ";;01032008;15032008;" + std::string(19, ';') + "\r\n";
    EXPECT_EQ(file.substr(0, firstLine.size()), firstLine);
}

// A grid takes its cells when it opens, so a drag in the main window leaves it with older dates.
// The close must bring in just the cells edited in the grid and keep the table's newer values
// elsewhere.
TEST_F(WithMainWindow, ABarDraggedWhileTheWindowIsOpenSurvivesAGridThatDidNotEditIt) {
    EmployeesWindow* employees = OpenEmployees();
    ASSERT_NE(employees, nullptr);
    TypeIntoCell(employees, 3, 4, "01072008");
    TypeIntoCell(employees, 4, 4, "14072008");
    ASSERT_TRUE(employees->close());

    EmployeesWindow* second = OpenEmployees();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GridCell(3, 4), "01/07/2008");
    const int leftBefore = Bar(4, 1)->x();
    // At two pixels a day, 20 pixels move the period by 10 days, from 1 to 11 July.
    DragBar(4, 1, 20);
    const int leftDragged = Bar(4, 1)->x();
    ASSERT_NE(leftDragged, leftBefore) << "the drag moved nothing";
    // Table columns differ from grid columns: the start typed into grid column 3 is table column
    // 5, and the end from grid column 4 is table column 6.
    EXPECT_EQ(Table().Cell(5, 4), "11072008");
    // Without this edit the close would have nothing to take in, and the dragged row would not be
    // put to the test.
    TypeIntoCell(second, 2, 5, "Петров");  // another row edited
    EXPECT_TRUE(second->close());

    EXPECT_EQ(Table().Cell(5, 4), "11072008");
    // The drag moved both ends, 1 to 11 July and 14 to 24 July, so the length is still 14 days.
    EXPECT_EQ(PeriodList(4)->itemText(0), "1 11/07/2008 - 24/07/2008 [ 14 ]");
    EXPECT_EQ(Bar(4, 1)->x(), leftDragged);
    EXPECT_EQ(NameLabel(5)->text(), "Петров");

    // Where the grid edited the dragged period, the grid wins.
    EmployeesWindow* third = OpenEmployees();
    ASSERT_NE(third, nullptr);
    // A second drag of 10 days takes 11 July to 21 July and the end from 24 July to 3 August.
    DragBar(4, 1, 20);
    EXPECT_EQ(Table().Cell(5, 4), "21072008");
    // Only the start is edited, so the merge works by cell, not by row or period: the start comes
    // from the grid, the end from the drag.
    TypeIntoCell(third, 3, 4, "02072008");
    EXPECT_TRUE(third->close());
    EXPECT_EQ(Table().Cell(5, 4), "02072008");
    EXPECT_EQ(Table().Cell(6, 4), "03082008");  // the drag's end, not edited in the grid
}

// Everything the rows show, to compare a step's undo and redo with the state it left.
struct RowsSeen {
    QStringList texts;
    std::vector<QRect> bars;
    // Kept beside the geometry because a hidden bar still has one, so the rectangles alone would
    // not reveal a change in visibility.
    std::vector<bool> barsShown;
    std::vector<QColor> colours;
    core::ScheduleTable table;
    bool operator==(const RowsSeen&) const = default;
};

// Only the texts are printed: two states that differ just in bars, colours or table look alike in
// a failure report.
void PrintTo(const RowsSeen& seen, std::ostream* out) { *out << seen.texts.join(" | ").toStdString(); }

// The history is built up as one close, two typed dates and a second close, four steps in all. The
// second close is undone and redone against full snapshots, then everything is undone to the
// start.
TEST_F(WithMainWindow, UndoAndRedoOfAnEmployeesCloseAreOneStepOnTheTableRowsAndColours) {
    const auto seen = [this] {
        RowsSeen rows;
        for (int row = 1; row <= 3; ++row) {
            // The chosen period is part of the snapshot, since undo has to restore the selection
            // as well as the texts.
            rows.texts << NameLabel(row)->text() << StartEdit(row)->text() << EndEdit(row)->text()
                       << TotalEdit(row)->text() << QString::number(PeriodList(row)->currentIndex());
            for (int i = 0; i < PeriodList(row)->count(); ++i) {
                rows.texts << PeriodList(row)->itemText(i);
            }
            for (int period = 1; period <= 10; ++period) {
                rows.bars.push_back(Bar(row, period)->geometry());
                // isHidden() reports the bar's own state; isVisible() would also depend on whether
                // its parents are shown.
                rows.barsShown.push_back(!Bar(row, period)->isHidden());
                // Bars and colours are stored row by row, ten periods each, so index 0 is row 1,
                // period 1 and index 10 is row 2, period 1.
                rows.colours.push_back(BarColour(row, period));
            }
        }
        rows.table = Table();
        return rows;
    };
    const auto keys = [this](QKeyCombination combination) {
        // The shortcut is meant for the main window, but an employees window may have been active
        // last, so activation is awaited before the key is sent.
        main_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::keyClick(main_.get(), combination.key(), combination.keyboardModifiers());
    };

    const RowsSeen started = seen();
    EmployeesWindow* first = OpenEmployees();
    ASSERT_NE(first, nullptr);
    TypeIntoCell(first, 2, 1, "Иванов");
    TypeIntoCell(first, 3, 1, "01.03.2008");
    TypeIntoCell(first, 4, 1, "15.03.2008");
    TypeIntoCell(first, 2, 2, "Петров");
    TypeIntoCell(first, 3, 2, "10.03.2008");
    TypeIntoCell(first, 4, 2, "20.03.2008");
    EXPECT_TRUE(first->close());
    // Six edited cells in two rows still make a single step.
    ASSERT_EQ(Steps(), 1);
    // Dates typed in the main window hide row 3's empty bars, and row 1 shows its second period:
    // the undo of the close after it shows both so again, though the close's reload did not.
    for (QLineEdit* edit : {StartEdit(3), EndEdit(3)}) {
        edit->setFocus();
        // Selecting the old content lets the typed digits replace it instead of being added to it;
        // Return then commits the date.
        edit->selectAll();
        QTest::keyClicks(edit, edit == StartEdit(3) ? "01052008" : "05052008");
        QTest::keyClick(edit, Qt::Key_Return);
    }
    ASSERT_EQ(Steps(), 3) << "each typed date is a step";
    ASSERT_TRUE(Bar(3, 2)->isHidden());
    PeriodList(1)->setFocus();
    // Choosing another period is not a step of its own: the count is 3 before this and 4 after the
    // next close.
    QTest::keyClick(PeriodList(1), Qt::Key_Down);
    ASSERT_EQ(PeriodList(1)->currentIndex(), 1);
    const RowsSeen before = seen();
    // The periods of rows 1 and 2 already overlap from 10 to 15 March, but row 1 names no deputy
    // yet, so its bar is navy.
    EXPECT_EQ(before.colours[0], kNavy);

    EmployeesWindow* second = OpenEmployees();
    ASSERT_NE(second, nullptr);
    TypeIntoCell(second, 1, 1, "2");  // row 2 stands in for row 1: their periods now clash
    TypeIntoCell(second, 4, 2, "25.03.2008");
    TypeIntoCell(second, 2, 3, "Сидоров");
    EXPECT_TRUE(second->close());
    EXPECT_EQ(Steps(), 4) << "a close is one step";
    const RowsSeen after = seen();
    ASSERT_NE(after, before);
    EXPECT_FALSE(Bar(3, 2)->isHidden()) << "the reload shows every bar";
    EXPECT_EQ(after.colours[0], kMaroon);
    // 10 to 25 March with both ends counted is 25 - 10 + 1 = 16 days.
    EXPECT_EQ(PeriodList(2)->itemText(0), "1 10/03/2008 - 25/03/2008 [ 16 ]");

    // The undo has to match the whole earlier snapshot, including what the table does not hold:
    // row 3's hidden bars and row 1's second period being chosen.
    keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(Table().Cell(core::kDeputiesColumn, 1), "");
    keys(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(seen(), after);

    // Back to the start without a file: the rows are rebuilt from the empty table as loading
    // does, with the periods chosen and the bars hidden as at the start.
    for (int step = 0; step < 4; ++step) {
        // After the redo the history stands at step 4, so four undos take back the second close,
        // the two typed dates and the first close.
        keys(Qt::CTRL | Qt::Key_Z);
    }
    EXPECT_FALSE(main_->Document().History()->canUndo());
    const RowsSeen back = seen();
    EXPECT_EQ(back.table, started.table);
    EXPECT_EQ(back.barsShown, started.barsShown);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(PeriodList(row)->currentIndex(), 0) << row;
    }
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
}

TEST_F(WithMainWindow, PrintingAfterAnEmployeesCloseListsTheEditedRowNumbered) {
    const QString bin = dir_.path() + "/bin";
    QDir().mkpath(bin);
    // An empty file with the execute permission is enough for the viewer to be found on PATH; the
    // start itself is checked through starts_.
    QFile viewer(bin + "/help.exe");
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    viewer.close();
    viewer.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // The optional lets the changed PATH end at path.reset(), right after printing, instead of at
    // the end of the test.
    std::optional<testsupport::ScopedEnvironment> path;
    path.emplace("PATH", bin.toLocal8Bit());

    EmployeesWindow* employees = OpenEmployees();
    ASSERT_NE(employees, nullptr);
    TypeIntoCell(employees, 2, 1, "Иванов");
    TypeIntoCell(employees, 3, 1, "01022008");
    TypeIntoCell(employees, 4, 1, "14022008");
    ASSERT_TRUE(employees->close());
    Trigger("N4");
    path.reset();

    // A printed row is number, name, start and end, with slashes in the dates. The 20 rows after
    // it, 2 to 21, hold just two separators each.
    std::string expected = "1;" + Cp1251("Иванов") + ";01/02/2008;14/02/2008;\r\n";
    for (int row = 2; row <= 21; ++row) {
        expected += ";;\r\n";  // no edit, no number
    }
    EXPECT_EQ(FileBytes(dir_.path() + "/temp.fl"), expected);
    // The hlp file names the list to show and its title on the first line; the second line is 1
    // for printing, while the help test below expects 0.
    EXPECT_EQ(FileBytes(dir_.path() + "/hlp"), Cp1251("temp.fl+График отпусков") + "\r\n1\r\n");
    EXPECT_EQ(starts_, std::vector<QString>{bin + "/help.exe @ " + dir_.path()});
    EXPECT_TRUE(errors_.empty());
}

// Started in a folder shared like /tmp where another user keeps temp.st and temp.fl: «Сотрудники»
// closes with its edits and «Печать» prints, both through the user's own folder, each told once.
TEST_F(WithMainWindow, WorkFilesOfAnotherUserInTheStartFolderStopNothing) {
    // Giving a file to another owner with chown needs root, so the test is skipped for other
    // users.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to plant another user's files";
    }
    // Set up before the first window opens, because the work files are expected to go here once
    // the names in the start folder turn out to be taken.
    const testsupport::PrivateRuntimeFolder runtime;
    // Mode 01777 lets everyone write to the folder, while its sticky bit reserves removing or
    // renaming a file to the file's owner, the folder's owner and root.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 01777), 0);
    for (const char* name : {"temp.st", "temp.fl"}) {
        const QString squatted = dir_.filePath(QString::fromLatin1(name));
        QFile file(squatted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("theirs");
        file.close();
        // The owner must differ from the user running the test, which is root with id 0 here.
        ASSERT_EQ(chown(QFile::encodeName(squatted).constData(), 65534, 65534), 0);
    }
    const QString bin = dir_.path() + "/bin";
    QDir().mkpath(bin);
    QFile viewer(bin + "/help.exe");
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    viewer.close();
    viewer.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    std::optional<testsupport::ScopedEnvironment> path;
    path.emplace("PATH", bin.toLocal8Bit());

    // Two closes run into the same foreign temp.st, so a notice given at each close would show up
    // as an extra entry in notices_.
    for (const char* name : {"Иванов", "Петров"}) {
        EmployeesWindow* employees = OpenEmployees();
        ASSERT_NE(employees, nullptr);
        TypeIntoCell(employees, 2, 1, name);
        EXPECT_TRUE(employees->close());
        EXPECT_EQ(NameLabel(1)->text(), QString::fromUtf8(name));
    }
    Trigger("N4");
    path.reset();

    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
    ASSERT_EQ(notices_.size(), 2u) << "told more than once a file";
    // The closes come before printing, so the notice on temp.st is first and the one on temp.fl
    // second.
    EXPECT_TRUE(notices_[0].contains(
        QStringLiteral("«%1/temp.st» в папке запуска принадлежит другому пользователю").arg(dir_.path())))
        << notices_[0].toStdString();
    EXPECT_TRUE(notices_[1].contains(QStringLiteral("«%1/temp.fl»").arg(dir_.path()))) << notices_[1].toStdString();
    // The planted content must survive unchanged, which shows that neither file was written
    // through.
    EXPECT_EQ(FileBytes(dir_.path() + "/temp.st"), "theirs");
    EXPECT_EQ(FileBytes(dir_.path() + "/temp.fl"), "theirs");
    // The second close replaced the first name, so finding this one in the printed list shows that
    // the later edit got through too.
    EXPECT_NE(FileBytes(runtime.WorkFile("temp.fl")).find(Cp1251("Петров")), std::string::npos);
    EXPECT_EQ(starts_.size(), 1u);
}

TEST_F(WithMainWindow, HelpWithoutAViewerTellsTheUser) {
    std::optional<testsupport::ScopedEnvironment> path;
    // The one PATH entry is relative and points at the very folder where help.exe is planted, so a
    // search that honoured it would find a viewer.
    path.emplace("PATH", ".");
    QFile planted(dir_.path() + "/help.exe");  // in the current directory, which is never searched
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    planted.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    Trigger("N5");
    path.reset();

    // The request file is written even though no viewer can be started afterwards.
    EXPECT_EQ(FileBytes(dir_.path() + "/hlp"), Cp1251("help.txt+Помощь") + "\r\n0\r\n");
    EXPECT_TRUE(starts_.empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].startsWith("Не удалось запустить программу просмотра help.exe")) << errors_[0].toStdString();
}

TEST_F(WithMainWindow, ExitWithUntouchedEmployeesWindowsOpenAsksNothingAndWritesNoWorkFile) {
    EmployeesWindow* untouched = OpenEmployees();
    ASSERT_NE(untouched, nullptr);
    // A QPointer turns null when its window is destroyed, so the check after the event loop never
    // reads a dangling pointer.
    QPointer<EmployeesWindow> watch(untouched);

    // "Выход" chosen while the program runs its event loop.
    QTimer::singleShot(0, main_.get(), [this] { Trigger("N6"); });
    // This returns only when the exit triggered by the timer ends the event loop; otherwise the
    // test would hang here.
    QCoreApplication::exec();

    EXPECT_TRUE(watch.isNull()) << "discarded with the program";
    EXPECT_EQ(saveQuestions_, 0);
    EXPECT_FALSE(QFile::exists(WorkFile()));
    // A close that took in an edited row would have put its number here, as the first test shows;
    // an empty cell means the table was left alone.
    EXPECT_EQ(Table().Cell(1, 1), "");
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace employees_test
