// What the employees grid takes where it is typed: deputy lists of numbers, and dates in the
// forms the main window's edits read, a date the calendar does not have refused at its cell.
// The grid runs bare, in the employees window's shape, driven by real key and mouse events.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <optional>
#include <string>

#include "core/EmployeesGrid.h"
#include "core/Overlap.h"
#include "core/PlanFile.h"
#include "core/ScheduleTable.h"
#include "employees/CellDelegate.h"
#include "employees/EmployeesGridView.h"
#include "fileio/TextCodec.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using employees::CellDelegate;
using employees::EmployeesGridView;

constexpr int kRow = 3;  // the grid row the cases edit
const char* const kDeputyHint = "В списке замов — только номера сотрудников через пробел: другие знаки не принимаются";

class GridInput : public ::testing::Test {
protected:
    void SetUp() override {
        grid_ = std::make_unique<EmployeesGridView>(core::kGridRows, core::kGridColumns, nullptr);
        for (int row = 0; row < core::kGridRows; ++row) {
            for (int column = 0; column < core::kGridColumns; ++column) {
                grid_->setItem(row, column, new QTableWidgetItem(QString()));
            }
        }
        delegate_ = grid_->Delegate();
        grid_->resize(900, 400);
        grid_->show();
        grid_->activateWindow();
        Deliver();  // the application's first activation closes every tooltip
        HideTip();
    }

    // The grid's row r and column c sit at model row r - 1 and column c - 1.
    QTableWidgetItem* Item(int column, int row) const { return grid_->item(row - 1, column - 1); }
    QString Cell(int column, int row = kRow) const { return Item(column, row)->text(); }
    void SetCell(int column, const QString& text, int row = kRow) { Item(column, row)->setText(text); }

    QLineEdit* Editor() const {
        for (QLineEdit* editor : grid_->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }

    // F2 on the cell, its text selected, then the text typed key by key.
    QLineEdit* Type(int column, const QString& text, int row = kRow) {
        grid_->setCurrentCell(row - 1, column - 1);
        QTest::keyClick(grid_.get(), Qt::Key_F2);
        QLineEdit* editor = Editor();
        if (editor == nullptr) {
            ADD_FAILURE() << "no editor opened";
            return nullptr;
        }
        editor->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &release);
        }
        return editor;
    }

    // An empty text empties the cell.
    void TypeAndEnter(int column, const QString& text, int row = kRow) {
        QLineEdit* editor = Type(column, text, row);
        if (editor == nullptr) {
            return;
        }
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        Deliver();  // the editor closes once the key has been handled
    }

    // A shown tooltip goes at once on a window activation anywhere.
    static void HideTip() {
        QObject elsewhere;
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&elsewhere, &activation);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The text of the tooltip shown last, once the events that show it have been delivered.
    static QString ShownTip() {
        Deliver();
        return QToolTip::text();
    }
    // Posted events, a closed editor's deletion included.
    static void Deliver() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The tooltip the cell gives a resting pointer.
    QString TipOf(int column, int row = kRow) {
        HideTip();
        const QRect cell = grid_->visualRect(grid_->model()->index(row - 1, column - 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid_->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid_->viewport(), &help);
        return QToolTip::text();
    }

    std::unique_ptr<EmployeesGridView> grid_;
    CellDelegate* delegate_ = nullptr;
};

struct DeputyCase {
    const char* name;
    const char* typed;     // UTF-8, typed key by key into row 3's list
    const char* cell;      // what the cell holds afterwards
    const char* problems;  // the cell's tooltip, "" for none
    bool hint;             // a character was left out, and the editor said so
};

class DeputyLists : public GridInput, public ::testing::WithParamInterface<DeputyCase> {};

TEST_P(DeputyLists, TakeNumbersAndSpacesAndTellNumbersOfNobody) {
    const DeputyCase& c = GetParam();
    // Twelve employees; rows 13..20 stand for nobody.
    for (int row = 1; row <= 12; ++row) {
        SetCell(core::kGridNameColumn, QStringLiteral("Сотрудник %1").arg(row), row);
    }
    QLineEdit* editor = Type(core::kGridDeputiesColumn, QString::fromUtf8(c.typed));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ShownTip() == QString::fromUtf8(kDeputyHint), c.hint) << ShownTip().toStdString();
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Cell(core::kGridDeputiesColumn), QString::fromUtf8(c.cell));
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QString::fromUtf8(c.problems));
}

INSTANTIATE_TEST_SUITE_P(Typed, DeputyLists,
                         ::testing::Values(DeputyCase{"Numbers", "2 4", "2 4", "", false},
                                           DeputyCase{"Comma", "2,4", "2 4", "", false},
                                           DeputyCase{"CommaAndSpace", "2, 4", "2  4", "", false},
                                           DeputyCase{"Semicolon", "2;4", "2 4", "", false},
                                           DeputyCase{"Zero", "2 0", "2 0", "0 — такого сотрудника нет", false},
                                           DeputyCase{"TwentyOne", "21 4", "21 4", "21 — такого сотрудника нет", false},
                                           // A row with no name and no date is nobody as well.
                                           DeputyCase{"EmptyRow", "15 4", "15 4", "15 — такого сотрудника нет", false},
                                           DeputyCase{"OwnRow", "3 4", "3 4", "3 — это сам сотрудник", false},
                                           DeputyCase{"Letters", "Петров", "", "", true},
                                           DeputyCase{"LetterBetweenNumbers", "2x 4", "2 4", "", true},
                                           DeputyCase{"Sign", "-1", "1", "", true}),
                         [](const ::testing::TestParamInfo<DeputyCase>& info) { return std::string(info.param.name); });

// A deputy number of an empty row is told until that row gets a name or a date in the grid.
TEST_F(GridInput, AnEmptyRowIsNobodyUntilItGetsANameOrADate) {
    TypeAndEnter(core::kGridDeputiesColumn, QStringLiteral("15"));
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QStringLiteral("15 — такого сотрудника нет"));
    TypeAndEnter(core::kGridFirstDateColumn + 1, QStringLiteral("1.6.2027"), 15);
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QString());
    TypeAndEnter(core::kGridFirstDateColumn + 1, QString(), 15);
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QStringLiteral("15 — такого сотрудника нет"));
    TypeAndEnter(core::kGridNameColumn, QStringLiteral("Новиков"), 15);
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QString());
}

// A paste brings commas, line ends and names along: the numbers stay apart.
TEST_F(GridInput, APastedListKeepsItsNumbersApart) {
    QLineEdit* editor = Type(core::kGridDeputiesColumn, QString());
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("2,4;5\r\n6\tПетров 7"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Cell(core::kGridDeputiesColumn), QStringLiteral("2 4 5  6  7"));
}

// A list loaded from a file as it stands is kept until edited, and its tooltip says it names
// nobody; any key in it leaves a list of numbers.
TEST_F(GridInput, AListFromAFileIsToldAndMendedByEditing) {
    SetCell(core::kGridNameColumn, QStringLiteral("Петров"), 2);
    SetCell(core::kGridDeputiesColumn, QStringLiteral("2,4"));
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn),
              QStringLiteral("Список не учитывается при проверке пересечений: «2,4» — не номер сотрудника"));
    QLineEdit* editor = Type(core::kGridDeputiesColumn, QString());
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Cell(core::kGridDeputiesColumn), QStringLiteral("2 "));
    EXPECT_EQ(TipOf(core::kGridDeputiesColumn), QString());
}

// Typed lists go back into the table: the rows after row 3 keep their conflicts whatever it
// names, and an edited list is always read.
TEST_F(GridInput, TypedListsReachTheCheckAsNumbers) {
    for (const char* typed : {"2,4", "0", "21", "3", "Петров", "2 4"}) {
        SCOPED_TRACE(typed);
        core::ScheduleTable table;
        for (int row = 1; row <= 12; ++row) {
            table.SetCell(core::kDeputiesColumn, row, std::to_string(row % 12 + 1));
            char start[16];
            char end[16];
            std::snprintf(start, sizeof start, "%02d062027", row);
            std::snprintf(end, sizeof end, "%02d062027", row + 1);
            table.SetCell(core::StartColumn(1), row, start);
            table.SetCell(core::EndColumn(1), row, end);
        }
        TypeAndEnter(core::kGridDeputiesColumn, QString::fromUtf8(typed));
        core::Plan plan = core::PlanOf(table, fileio::ScheduleCodec());
        core::EmployeesGrid cells = core::FillEmployeesGrid(plan);
        core::EditedCells edited;
        cells.Cell(core::kGridDeputiesColumn, kRow) = Cell(core::kGridDeputiesColumn).toStdString();
        edited.Mark(core::kGridDeputiesColumn, kRow);
        core::TakeEmployeesGrid(cells, edited, plan);
        table = core::TableOf(plan, fileio::ScheduleCodec());
        core::BarMarks marks;
        core::MarkOverlaps(table, marks);
        for (int row = 1; row <= 12; ++row) {
            EXPECT_TRUE(marks.IsMarked(row, 1)) << "row " << row;
        }
        EXPECT_TRUE(core::UnreadableDeputyLists(table).empty());
    }
}

struct DateCase {
    const char* name;
    const char* typed;
    std::optional<const char*> shown;  // nullopt: refused, the cell keeps its old text
};

class GridDates : public GridInput, public ::testing::WithParamInterface<DateCase> {};

constexpr const char* kOldDate = "15/06/2027";

TEST_P(GridDates, ReadLikeTheEditsAndRefuseADateTheCalendarHasNot) {
    const DateCase& c = GetParam();
    const int column = core::kGridFirstDateColumn + 2;  // the start of period 2
    SetCell(column, QString::fromLatin1(kOldDate));
    TypeAndEnter(column, QString::fromUtf8(c.typed));
    const QString hint =
        QStringLiteral("Даты «%1» нет в календаре. Введите её в виде 01.06.2027").arg(QString::fromUtf8(c.typed));
    if (c.shown) {
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Cell(column), QString::fromUtf8(*c.shown));
        EXPECT_NE(ShownTip(), hint);
        // What the table stores from the cell: the compact date.
        EXPECT_EQ(core::GridDateToStore(fileio::ToCp1251Lossy(Cell(column))), core::GridDateToStore(*c.shown));
        return;
    }
    // Refused: the editor stays on the cell with the text, selected, and says why.
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid_->currentIndex(), grid_->model()->index(kRow - 1, column - 1));
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->selectedText(), QString::fromUtf8(c.typed));
    EXPECT_EQ(ShownTip(), hint);
    QTest::keyClick(editor, Qt::Key_Escape);
    Deliver();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(column), QString::fromLatin1(kOldDate));
}

INSTANTIATE_TEST_SUITE_P(Typed, GridDates,
                         ::testing::Values(DateCase{"Dotted", "01.09.2027", "01/09/2027"},
                                           DateCase{"OneDigitParts", "1.9.2027", "01/09/2027"},
                                           DateCase{"Slashed", "1/9/2027", "01/09/2027"},
                                           DateCase{"Compact", "01092027", "01/09/2027"},
                                           DateCase{"LeapDay2028", "29.02.2028", "29/02/2028"},
                                           DateCase{"LeapDay2000", "29.2.2000", "29/02/2000"},
                                           DateCase{"LeapDay2027", "29.02.2027", std::nullopt},
                                           DateCase{"LeapDay2100", "29.02.2100", std::nullopt},
                                           DateCase{"PastMonthAndYearEnd", "32.13.2027", std::nullopt},
                                           DateCase{"ThirtyFirstOfApril", "31.04.2027", std::nullopt},
                                           DateCase{"CompactThirtyFirstOfFebruary", "31022027", std::nullopt},
                                           DateCase{"Year0000", "01.06.0000", std::nullopt},
                                           DateCase{"Emptied", "", ""}, DateCase{"NoDateAtAll", "осенью", "осенью"}),
                         [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// The grid taken while a date is still being typed: the open editor is taken first, and a date
// the calendar has not keeps it open and is told.
TEST_F(GridInput, AnOpenEditorIsCheckedWhenTheGridIsTaken) {
    const int column = core::kGridFirstDateColumn;
    SetCell(column, QString::fromLatin1(kOldDate));
    ASSERT_NE(Type(column, QStringLiteral("31.04.2027")), nullptr);
    EXPECT_EQ(Cell(column), QStringLiteral("31.04.2027"));  // the cell follows its editor
    delegate_->CommitOpenEditor();
    Deliver();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Cell(column), QStringLiteral("31.04.2027"));
    EXPECT_EQ(
        delegate_->OpenEditorRefusal(),
        QStringLiteral("Сотрудник 3, «Начало 1»: Даты «31.04.2027» нет в календаре. Введите её в виде 01.06.2027"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    Deliver();
    ASSERT_NE(Type(column + 1, QStringLiteral("1.7.2027")), nullptr);
    EXPECT_EQ(delegate_->OpenEditorRefusal(), QString());
    delegate_->CommitOpenEditor();
    EXPECT_EQ(Cell(column + 1), QStringLiteral("01/07/2027"));
}

// Row 4 as a user types it: a date the calendar lacks, then Tab, holds the cell; the dates typed
// next land where they were meant, not a column early.
TEST_F(GridInput, TabDoesNotMoveOnFromADateTheCalendarLacks) {
    const int start = core::kGridFirstDateColumn;
    QLineEdit* editor = Type(start, QStringLiteral("29.02.2027"), 4);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    Deliver();
    ASSERT_EQ(Editor(), editor);
    EXPECT_EQ(grid_->currentIndex(), grid_->model()->index(3, start - 1));
    EXPECT_EQ(ShownTip(), QStringLiteral("Даты «29.02.2027» нет в календаре. Введите её в виде 01.06.2027"));
    for (const QString& date : {QStringLiteral("01.03.2027"), QStringLiteral("14.03.2027")}) {
        ASSERT_NE(Editor(), nullptr) << date.toStdString();
        QTest::keyClicks(Editor(), date);
        QTest::keyClick(Editor(), Qt::Key_Tab);
        Deliver();
    }
    EXPECT_EQ(Cell(start, 4), QStringLiteral("01/03/2027"));
    EXPECT_EQ(Cell(start + 1, 4), QStringLiteral("14/03/2027"));
    EXPECT_EQ(Cell(start + 2, 4), QString());
    EXPECT_EQ(grid_->currentIndex(), grid_->model()->index(3, start + 1));
}

// Neither an arrow key, nor a click on another cell or a header, nor leaving for another window
// takes the editor away from a date the calendar lacks; emptied, the cell lets go.
TEST_F(GridInput, NoMoveElsewhereLeavesADateTheCalendarLacks) {
    const int column = core::kGridFirstDateColumn + 1;
    SetCell(column, QString::fromLatin1(kOldDate));
    QLineEdit* editor = Type(column, QStringLiteral("31.06.2027"));
    ASSERT_NE(editor, nullptr);
    const QModelIndex cell = grid_->model()->index(kRow - 1, column - 1);

    QTest::keyClick(editor, Qt::Key_Down);
    Deliver();
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(grid_->currentIndex(), cell);

    HideTip();
    const QRect other = grid_->visualRect(grid_->model()->index(kRow + 2, column + 2));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, other.center());
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, other.center());
    Deliver();
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(grid_->currentIndex(), cell);
    EXPECT_EQ(ShownTip(), QStringLiteral("Даты «31.06.2027» нет в календаре. Введите её в виде 01.06.2027"));

    QHeaderView* rows = grid_->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(kRow + 4) + 2));
    Deliver();
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(grid_->currentIndex(), cell);

    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(editor, &away);
    Deliver();
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(Cell(column), QStringLiteral("31.06.2027"));

    // Emptied on purpose, the cell lets the editor go.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(column), QString());
}

// Escape puts the old text back without a word; a cell never edited keeps even a date that is
// no day, as its file held it.
TEST_F(GridInput, EscapeAndUntouchedCellsSayNothing) {
    const int column = core::kGridFirstDateColumn;
    SetCell(column, QString::fromLatin1(kOldDate));
    QLineEdit* editor = Type(column, QStringLiteral("29.02.2027"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    Deliver();
    EXPECT_EQ(Cell(column), QString::fromLatin1(kOldDate));
    EXPECT_EQ(ShownTip(), QString());

    SetCell(column + 1, QStringLiteral("31/02/2027"));
    grid_->setCurrentCell(kRow - 1, column);
    QTest::keyClick(grid_.get(), Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Cell(column + 1), QStringLiteral("31/02/2027"));
    EXPECT_EQ(ShownTip(), QString());
}

}  // namespace
