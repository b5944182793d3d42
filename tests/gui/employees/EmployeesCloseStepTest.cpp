// The employees window's close with the real main window: taken whole (rows, caption mark, one
// step) or not at all with the reason shown, nothing at all without an edit, and edits still
// waiting in the grid counted as unsaved work when the schedule is set aside.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QUndoStack>

#include "core/ScheduleTable.h"
#include "employees/EmployeesWindow.h"
#include "tests/gui/employees/GridDriver.h"
#include "tests/gui/employees/MainWindowFixture.h"

namespace employees_test {
namespace {

std::string Line(const std::string& number, const std::string& deputies, const std::string& name,
                 const std::string& start, const std::string& end) {
    return number + ";" + deputies + ";" + name + ";;" + start + ";" + end + ";" + std::string(19, ';');
}

class EmployeesClose : public WithMainWindow {
protected:
    // Ten employees; row 1 names row 2 as deputy and their first periods overlap.
    QString OpenDepartment() {
        std::vector<std::string> lines{Line("1", "2", "Иванов", "01032008", "10032008"),
                                       Line("2", "", "Петрова", "05032008", "07032008")};
        for (int row = 3; row <= 10; ++row) {
            lines.push_back(Line(std::to_string(row), "", "Сотрудник " + std::to_string(row), "01072008", "05072008"));
        }
        const QString path = WriteSchedule("otdel.grf", lines);
        OpenWithMenu(path);
        EXPECT_TRUE(errors_.empty());
        EXPECT_FALSE(main_->isWindowModified());
        return path;
    }
    void Keys(QKeyCombination keys) {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::keyClick(main_.get(), keys.key(), keys.keyboardModifiers());
    }
    // What the rows show, to compare a state with a later one.
    QStringList Rows() const {
        QStringList shown;
        for (int row = 1; row <= 20; ++row) {
            shown << NameLabel(row)->text() << StartEdit(row)->text() << TotalEdit(row)->text();
            for (int i = 0; i < 10; ++i) {
                shown << PeriodList(row)->itemText(i);
            }
        }
        return shown;
    }
};

TEST_F(EmployeesClose, ThatFailsLeavesTableRowsCaptionAndHistoryAsTheyWere) {
    const QString path = OpenDepartment();
    const std::string opened = FileBytes(path);
    const QStringList rows = Rows();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("temp.st"));  // root ignores permissions, not a folder at the name
    EmployeesWindow* grid = OpenEmployees();
    ASSERT_NE(grid, nullptr);
    TypeIntoCell(grid, 2, 1, "Сидоров");

    EXPECT_FALSE(grid->close());
    EXPECT_TRUE(grid->isVisible()) << "the window stays open with its edit";
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("temp.st")) << errors_[0].toStdString();
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
    EXPECT_EQ(Rows(), rows) << "the rows show what the table holds";
    EXPECT_FALSE(main_->isWindowModified());
    EXPECT_EQ(Steps(), 0);

    // «Сохранить» writes what the rows show, and a later undo takes back only its own step.
    Trigger("N9");
    EXPECT_EQ(FileBytes(path).substr(0, opened.find("\r\n")), opened.substr(0, opened.find("\r\n")));
    DragBar(3, 1, 20);
    ASSERT_EQ(Steps(), 1);
    Keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
    EXPECT_FALSE(main_->isWindowModified());

    // Once the work file can be written, the same close is taken whole: rows, mark, one step.
    ASSERT_TRUE(QDir(dir_.path()).rmdir("temp.st"));
    EXPECT_TRUE(grid->close());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Сидоров"));
    EXPECT_EQ(NameLabel(1)->text(), "Сидоров");
    EXPECT_TRUE(main_->isWindowModified());
    EXPECT_EQ(Steps(), 1) << "the undone drag is gone; the close is the one step";
    Keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(NameLabel(1)->text(), "Иванов");
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), Cp1251("Иванов"));
    EXPECT_FALSE(main_->isWindowModified());
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(EmployeesClose, WithoutAnEditChangesNothing) {
    const QString path = OpenDepartment();
    const core::ScheduleTable table = Table();
    PeriodList(2)->setCurrentIndex(1);  // what the rows show beyond the table stays as well
    const QStringList rows = Rows();
    EmployeesWindow* grid = OpenEmployees();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->close());

    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(PeriodList(2)->currentIndex(), 1);
    EXPECT_FALSE(main_->isWindowModified());
    EXPECT_EQ(main_->windowTitle(), "Пересечение отпусков — otdel.grf[*]");
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(main_->Document().History()->canUndo());

    // Saving writes no row numbers into the rows without an employee.
    Trigger("N9");
    const std::string saved = FileBytes(path);
    const std::string empty = std::string(25, ';') + "\r\n";
    EXPECT_NE(saved.find("\r\n" + empty + empty), std::string::npos) << saved;
    EXPECT_EQ(saved.find("11;"), std::string::npos);
    EXPECT_EQ(saved.find("\r\n21;"), std::string::npos);
    main_->close();
    EXPECT_EQ(saveQuestions_, 0) << "nothing to ask about";
}

enum class SetAside { Exit, CloseWindow, OpenAnother };

struct WaitingCase {
    const char* name;
    SetAside way;
    platform::SaveAnswer answer;
    bool setAside;     // the program ended, or the other file was opened
    bool edits_saved;  // the grid's edits reached the file
    bool grid_stays;   // the employees window is still open with its edits
};
void PrintTo(const WaitingCase& c, std::ostream* out) { *out << c.name; }

class EditsWaitingInTheGrid : public EmployeesClose, public ::testing::WithParamInterface<WaitingCase> {
protected:
    // Runs the way; true when the window closed or the other file opened.
    bool Run(SetAside way) {
        switch (way) {
        case SetAside::Exit:
            Trigger("N6");
            return !main_->isVisible();
        case SetAside::CloseWindow:
            return main_->close();
        case SetAside::OpenAnother:
            OpenWithMenu(WriteSchedule("other.grf", {Line("1", "", "Орлов", "", "")}));
            return NameLabel(1)->text() == "Орлов";
        }
        return false;
    }
};

TEST_P(EditsWaitingInTheGrid, AreUnsavedWorkAskedAboutTakenInFirstDroppedOrKept) {
    const WaitingCase& c = GetParam();
    const QString path = OpenDepartment();
    const std::string opened = FileBytes(path);
    EmployeesWindow* grid = OpenEmployees();
    ASSERT_NE(grid, nullptr);
    TypeIntoCell(grid, 2, 11, "Орешкина");
    TypeIntoCell(grid, 2, 12, "Зайцев", /*leaveOpen=*/true);  // still in its editor
    QPointer<EmployeesWindow> watch(grid);
    ASSERT_FALSE(main_->isWindowModified()) << "nothing is taken before the grid closes";
    saveAnswer_ = c.answer;

    EXPECT_EQ(Run(c.way), c.setAside);
    EXPECT_EQ(saveQuestions_, 1);
    const std::string file = FileBytes(path);
    if (c.edits_saved) {
        EXPECT_NE(file.find(NamedLine("11", "Орешкина") + NamedLine("12", "Зайцев")), std::string::npos) << file;
    } else {
        EXPECT_EQ(file, opened);
    }
    EXPECT_EQ(!watch.isNull() && watch->isVisible(), c.grid_stays);
    if (c.grid_stays) {
        EXPECT_EQ(watch->GridCell(2, 12), "Зайцев");
        EXPECT_EQ(Table().Cell(core::kNameColumn, 11), "");
    }
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Window, EditsWaitingInTheGrid,
    ::testing::Values(
        WaitingCase{"ExitSave", SetAside::Exit, platform::SaveAnswer::Save, true, true, false},
        WaitingCase{"ExitDiscard", SetAside::Exit, platform::SaveAnswer::Discard, true, false, false},
        WaitingCase{"ExitCancel", SetAside::Exit, platform::SaveAnswer::Cancel, false, false, true},
        WaitingCase{"CloseSave", SetAside::CloseWindow, platform::SaveAnswer::Save, true, true, false},
        WaitingCase{"CloseDiscard", SetAside::CloseWindow, platform::SaveAnswer::Discard, true, false, false},
        WaitingCase{"CloseCancel", SetAside::CloseWindow, platform::SaveAnswer::Cancel, false, false, true},
        WaitingCase{"OpenSave", SetAside::OpenAnother, platform::SaveAnswer::Save, true, true, false},
        WaitingCase{"OpenDiscard", SetAside::OpenAnother, platform::SaveAnswer::Discard, true, false, false},
        WaitingCase{"OpenCancel", SetAside::OpenAnother, platform::SaveAnswer::Cancel, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmployeesClose, TwoEmployeesTypedIntoANewScheduleAreAskedAboutAtExitAndSavedUnderAName) {
    EmployeesWindow* grid = OpenEmployees();
    ASSERT_NE(grid, nullptr);
    TypeIntoCell(grid, 2, 1, "Иванов");
    TypeIntoCell(grid, 2, 2, "Петрова");
    saveAnswer_ = platform::SaveAnswer::Save;
    dialogAnswer_ = dir_.filePath("новый");

    Trigger("N6");
    EXPECT_EQ(saveQuestions_, 1);
    EXPECT_FALSE(main_->isVisible());
    const std::string expected = NamedLine("1", "Иванов") + NamedLine("2", "Петрова");
    EXPECT_EQ(FileBytes(dir_.filePath("новый.grf")).substr(0, expected.size()), expected);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EmployeesClose, WaitingEditsThatCannotBeTakenInKeepEverythingOpen) {
    const QString path = OpenDepartment();
    const std::string opened = FileBytes(path);
    EmployeesWindow* grid = OpenEmployees();
    ASSERT_NE(grid, nullptr);
    TypeIntoCell(grid, 2, 11, "Орешкина");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("temp.st"));
    saveAnswer_ = platform::SaveAnswer::Save;

    Trigger("N6");
    EXPECT_TRUE(main_->isVisible());
    EXPECT_TRUE(grid->isVisible());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("temp.st")) << errors_[0].toStdString();
    EXPECT_EQ(FileBytes(path), opened);
    EXPECT_FALSE(main_->isWindowModified());
}

}  // namespace
}  // namespace employees_test
