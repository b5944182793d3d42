// The employees grid as a spreadsheet, in the real window with real keys: Delete and Backspace
// empty the selected cells, ranges go out and in through the clipboard, each edit is taken back
// with Ctrl+Z in the grid, and the close takes them all as the schedule's one step. A date the
// calendar does not have, still in its editor, keeps the window open.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/ScheduleTable.h"
#include "employees/EmployeesWindow.h"
#include "tests/gui/employees/EmployeesFixture.h"
#include "tests/gui/employees/GridDriver.h"

namespace {

// Grid columns.
constexpr int kDeputies = 1;
constexpr int kName = 2;
constexpr int kStart1 = 3;
constexpr int kEnd1 = 4;

class GridKeys : public EmployeesFixture {
protected:
    void SetUp() override {
        EmployeesFixture::SetUp();
        Plant(core::kNameColumn, 2, "Ivanov");
        Plant(core::kDeputiesColumn, 2, "3");
        Plant(core::StartColumn(1), 2, "01062027");
        Plant(core::EndColumn(1), 2, "14062027");
        Plant(core::kNameColumn, 3, "Petrov");
        Plant(core::StartColumn(1), 3, "01072027");
        stepsBefore_ = Steps();
        form_ = Open();
        grid_ = form_->Grid();
        clipboardBefore_ = QApplication::clipboard()->text();
    }
    void TearDown() override {
        QApplication::clipboard()->setText(clipboardBefore_);
        EmployeesFixture::TearDown();
    }

    // Makes (column, row) current, then extends the selection with Shift and the arrow keys.
    void Select(int column, int row, int right, int down) {
        grid_->setCurrentCell(row - 1, column - 1);
        for (int i = 0; i < right; ++i) {
            QTest::keyClick(grid_, Qt::Key_Right, Qt::ShiftModifier);
        }
        for (int i = 0; i < down; ++i) {
            QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
        }
    }
    QString Cell(int column, int row) const { return form_->GridCell(column, row); }

    int stepsBefore_ = 0;
    EmployeesWindow* form_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QString clipboardBefore_;
};

TEST_F(GridKeys, DeleteEmptiesTheSelectedCellsAsOneEditTakenBackInTheGrid) {
    Select(kName, 2, 2, 1);  // names and period 1's starts of rows 2 and 3
    QTest::keyClick(grid_, Qt::Key_Delete);
    for (int row : {2, 3}) {
        for (int column : {kName, kStart1, kEnd1}) {
            EXPECT_EQ(Cell(column, row), QString()) << column << "/" << row;
        }
    }
    EXPECT_EQ(Cell(kDeputies, 2), QStringLiteral("3"));  // outside the selection

    QTest::keyClick(grid_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(kName, 2), QStringLiteral("Ivanov"));
    EXPECT_EQ(Cell(kEnd1, 2), QStringLiteral("14/06/2027"));
    EXPECT_EQ(Cell(kStart1, 3), QStringLiteral("01/07/2027"));
    QTest::keyClick(grid_, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(kName, 2), QString());
    EXPECT_EQ(Cell(kStart1, 3), QString());

    // The close takes the emptied cells in as the schedule's one step; its undo puts them back.
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), "");
    EXPECT_EQ(Table().Cell(core::EndColumn(1), 2), "");
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 3), "");
    EXPECT_EQ(Table().Cell(core::kDeputiesColumn, 2), "3");
    EXPECT_EQ(Steps(), stepsBefore_ + 1);
    document_->Undo();
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), "Ivanov");
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 3), "01072027");
}

TEST_F(GridKeys, BackspaceEmptiesTheCurrentCellAndTypingIsTakenBackToo) {
    grid_->setCurrentCell(2, kName - 1);
    QTest::keyClick(grid_, Qt::Key_Backspace);
    EXPECT_EQ(Cell(kName, 3), QString());
    EXPECT_EQ(OpenEditor(form_), nullptr) << "no editor opened by the key";
    TypeIntoCell(form_, kStart1, 3, QStringLiteral("1.8.2027"));
    Deliver();  // Enter ends the editing once its key has been handled
    EXPECT_EQ(Cell(kStart1, 3), QStringLiteral("01/08/2027"));
    QTest::keyClick(grid_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(kStart1, 3), QStringLiteral("01/07/2027"));
    QTest::keyClick(grid_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(kName, 3), QStringLiteral("Petrov"));
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(Steps(), stepsBefore_) << "nothing left to take";
}

TEST_F(GridKeys, RangesGoOutAndInThroughTheClipboard) {
    Select(kDeputies, 2, 3, 0);
    QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("3\tIvanov\t01/06/2027\t14/06/2027"));
    grid_->setCurrentCell(4, kDeputies - 1);
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(kDeputies, 5), QStringLiteral("3"));
    EXPECT_EQ(Cell(kName, 5), QStringLiteral("Ivanov"));
    EXPECT_EQ(Cell(kEnd1, 5), QStringLiteral("14/06/2027"));

    // From a spreadsheet: lines of tab-separated texts, dates in any form the edits read.
    QApplication::clipboard()->setText(QStringLiteral("Sidorov\t1.9.2027\t14092027\r\nKozlov;\t\t\r\n"));
    grid_->setCurrentCell(6, kName - 1);
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(kName, 7), QStringLiteral("Sidorov"));
    EXPECT_EQ(Cell(kStart1, 7), QStringLiteral("01/09/2027"));
    EXPECT_EQ(Cell(kEnd1, 7), QStringLiteral("14/09/2027"));
    EXPECT_EQ(Cell(kName, 8), QStringLiteral("Kozlov"));

    // One text fills every selected cell; the paste is one edit.
    QApplication::clipboard()->setText(QStringLiteral("2"));
    Select(kDeputies, 5, 0, 3);
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    for (int row = 5; row <= 8; ++row) {
        EXPECT_EQ(Cell(kDeputies, row), QStringLiteral("2")) << row;
    }
    QTest::keyClick(grid_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(kDeputies, 5), QStringLiteral("3"));
    EXPECT_EQ(Cell(kDeputies, 6), QString());

    // Cut: copied, then emptied.
    Select(kName, 7, 0, 0);
    QTest::keyClick(grid_, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Sidorov"));
    EXPECT_EQ(Cell(kName, 7), QString());
    Deliver();
    EXPECT_TRUE(errors_.empty());
}

TEST_F(GridKeys, APasteACellRefusesChangesNothingAndSaysWhy) {
    struct Case {
        QString pasted;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Sidorov\t29.02.2027"),
         QStringLiteral("Сотрудник 5, «Начало 1»: Даты «29.02.2027» нет в календаре. Введите её в виде 01.06.2027")},
        {QStringLiteral("Sid\u00e4rov\t01.06.2027"), QStringLiteral("Сотрудник 5, «ФИО»: знака «ä» (U+00E4)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        errors_.clear();
        QApplication::clipboard()->setText(c.pasted);
        grid_->setCurrentCell(4, kName - 1);
        QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
        Deliver();
        EXPECT_EQ(Cell(kName, 5), QString());
        EXPECT_EQ(Cell(kStart1, 5), QString());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(errors_[0].startsWith(c.message)) << errors_[0].toStdString();
    }
}

// The window is not closed over a date the calendar does not have still being typed: the
// editor stays with it and the reason is shown; Escape puts the old date back, then it closes.
TEST_F(GridKeys, ACloseOverADateTheCalendarLacksKeepsTheWindowAndTheText) {
    TypeIntoCell(form_, kStart1, 2, QStringLiteral("29.02.2027"), true);
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(
        errors_[0],
        QStringLiteral("Сотрудник 2, «Начало 1»: Даты «29.02.2027» нет в календаре. Введите её в виде 01.06.2027"));
    QLineEdit* editor = OpenEditor(form_);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("29.02.2027"));
    EXPECT_EQ(Table().Cell(core::StartColumn(1), 2), "01062027");
    EXPECT_EQ(Steps(), stepsBefore_);

    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(Cell(kStart1, 2), QStringLiteral("01/06/2027"));
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(Steps(), stepsBefore_);
}

}  // namespace
