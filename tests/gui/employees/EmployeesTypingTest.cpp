// What the grid refuses where it is typed: anything that would break a schedule file line, and
// any character Windows-1251 cannot hold (refused with a message naming it).
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/ScheduleTable.h"
#include "employees/EmployeesWindow.h"
#include "tests/gui/employees/EmployeesFixture.h"
#include "tests/gui/employees/GridDriver.h"

namespace {

struct TypingCase {
    const char* name;
    int column;
    const char* typed;    // UTF-8
    const char* cell;     // what the cell holds afterwards
    const char* refused;  // the character a message must name, or "" for no message
    friend void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }
};

class EmployeesTyping : public EmployeesFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EmployeesTyping, KeepsOnlyWhatAFileCanCarry) {
    const TypingCase& c = GetParam();
    EmployeesWindow* form = Open();
    TypeIntoCell(form, c.column, 3, QString::fromUtf8(c.typed));
    Deliver();
    EXPECT_EQ(form->GridCell(c.column, 3), QString::fromUtf8(c.cell));
    if (*c.refused == '\0') {
        EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();
    } else {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(errors_[0].contains(QStringLiteral("«%1»").arg(QString::fromUtf8(c.refused))))
            << errors_[0].toStdString();
        EXPECT_TRUE(errors_[0].contains("Windows-1251")) << errors_[0].toStdString();
        EXPECT_TRUE(errors_[0].startsWith("Сотрудник 3, ")) << errors_[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, EmployeesTyping,
                         ::testing::Values(TypingCase{"SemicolonInName", 2, "Ив;анов", "Иванов", ""},
                                           // A deputy list keeps its numbers apart: a ";" is a space there.
                                           TypingCase{"SemicolonInDeputies", 1, "2;5", "2 5", ""},
                                           // Eight digits are a date, shown as the grid shows dates.
                                           TypingCase{"SemicolonInDate", 3, "01;02;2008", "01/02/2008", ""},
                                           TypingCase{"AccentedLetter", 2, "Café", "Caf", "é"},
                                           // A deputy list takes numbers alone: any other character is left out.
                                           TypingCase{"ChineseInDeputies", 1, "1中2", "12", ""},
                                           TypingCase{"EmojiAsOneCharacter", 2, "Ан😀на", "Анна", "😀"},
                                           TypingCase{"CodePageSymbolsStay", 2, "Ёлкин №1 €", "Ёлкин №1 €", ""}),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

struct PasteCase {
    const char* name;
    QString pasted;
    QString cell;  // after "Old" was edited with the paste at its end
    bool message;
    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
};

class EmployeesPasting : public EmployeesFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EmployeesPasting, KeepsEverythingButTheFileBreaks) {
    const PasteCase& c = GetParam();
    Plant(core::kNameColumn, 2, "Old");
    EmployeesWindow* form = Open();
    QLineEdit* editor = StartEditing(form, 2, 2);
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    PasteText(editor, c.pasted);
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(form->GridCell(2, 2), c.cell);
    EXPECT_EQ(errors_.size(), c.message ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, EmployeesPasting,
                         ::testing::Values(PasteCase{"Plain", "er", "Older", false},
                                           PasteCase{"SpreadsheetCellLineEnd", QString::fromUtf8("Сидоров\r\n"),
                                                     QString::fromUtf8("OldСидоров"), false},
                                           PasteCase{"Semicolon", QString::fromUtf8("Сидоров;Козлов"),
                                                     QString::fromUtf8("OldСидоровКозлов"), false},
                                           PasteCase{"CrLfInside", "a\r\nb", "Oldab", false},
                                           PasteCase{"LineFeed", "a\nb", "Oldab", false},
                                           PasteCase{"CarriageReturn", "a\rb", "Oldab", false},
                                           PasteCase{"CtrlZ", QString("a") + QChar(26) + "b", "Oldab", false},
                                           PasteCase{"Unencodable", QString::fromUtf8("aä"), "Old", true}),
                         [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(EmployeesFixture, EscapePutsBackTheTextTheCellHadBeforeEditing) {
    Plant(core::kNameColumn, 2, "Old");
    EmployeesWindow* form = Open();
    QLineEdit* editor = StartEditing(form, 2, 2);
    ASSERT_NE(editor, nullptr);
    TypeText(editor, "New");
    EXPECT_EQ(form->GridCell(2, 2), "New");  // the cell follows its editor
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(OpenEditor(form), nullptr);
    EXPECT_EQ(form->GridCell(2, 2), "Old");

    // A cell holding a line break from its file gets it back too, though its editor showed a space.
    Plant(core::kNameColumn, 3, "Ab\nCd");
    EmployeesWindow* second = Open();
    editor = StartEditing(second, 2, 3);
    ASSERT_NE(editor, nullptr);
    TypeText(editor, "X");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(second->GridCell(2, 3), "Ab\nCd");
    ASSERT_TRUE(second->close());
    ASSERT_TRUE(form->close());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), "Old");
}

using EmployeesCommit = EmployeesFixture;

TEST_F(EmployeesCommit, AnEditorTextThatGotPastTheEditorChecksLeavesTheCellAsItWas) {
    Plant(core::kNameColumn, 1, "Old");
    EmployeesWindow* form = Open();
    QLineEdit* editor = StartEditing(form, 2, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("Ne;w");  // set by code, not typed: no edit of the user's
    QTest::keyClick(editor, Qt::Key_Return);
    Deliver();  // the view commits and closes the editor after the key
    ASSERT_EQ(OpenEditor(form), nullptr);
    EXPECT_EQ(form->GridCell(2, 1), "Old");

    // After a typed key, a text the files cannot hold set by code stays out of the cell.
    editor = StartEditing(form, 2, 1);
    ASSERT_NE(editor, nullptr);
    TypeText(editor, "N");
    EXPECT_EQ(form->GridCell(2, 1), "N");
    editor->setText(QString::fromUtf8("Nä"));
    ASSERT_EQ(editor->text(), QString::fromUtf8("Nä")) << "the editor kept the text";
    form->close();  // commits the open editor
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Table().Cell(core::kNameColumn, 1), "N");
}

// A file whose lines end with LF alone leaves line breaks inside cells; the grid must still let
// such a cell be edited, and the break goes the way the file writer would send it.
TEST_F(EmployeesCommit, ACellLoadedWithALineBreakCanBeEditedAndLosesTheBreak) {
    Plant(core::kNameColumn, 2, "Ab\nCd");
    Plant(core::kDeputiesColumn, 2, "3\n");
    EmployeesWindow* form = Open();
    QLineEdit* editor = StartEditing(form, 2, 2);
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    TypeText(editor, "e");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(form->GridCell(2, 2), "Ab Cde");

    editor = StartEditing(form, 1, 2);
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    TypeText(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(form->GridCell(1, 2), "3 5");
    Deliver();
    EXPECT_TRUE(errors_.empty());
}

TEST_F(EmployeesCommit, AGridTextTheCodePageCannotHoldStopsTheCloseBeforeTheTableChanges) {
    Plant(core::kNameColumn, 1, "Old");
    EmployeesWindow* form = Open();
    TypeIntoCell(form, 2, 2, "Typed");
    form->Grid()->item(4, 1)->setText(QString::fromUtf8("中"));  // grid row 5, name
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("сотрудника 5")) << errors_[0].toStdString();
    EXPECT_EQ(Table().Cell(core::kNameColumn, 2), "") << "nothing taken over";
    EXPECT_EQ(Table().Cell(core::kNumberColumn, 1), "");
    EXPECT_EQ(Steps(), 1) << "only the planted name";
}

}  // namespace
