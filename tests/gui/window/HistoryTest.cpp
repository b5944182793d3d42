// Nothing the user does is lost: undo and redo of every change, the question before a changed
// schedule is closed or replaced, the current file in the caption, saving to it, and the save
// dialog's extension and overwrite question.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUndoStack>

#include "core/ScheduleTable.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

// Drives the window by keys, bar drags and menu items, and checks what it shows, what the document
// holds and what lands on disk. The undo tests take a snapshot before and after each change and
// expect undo and redo to return exactly to them. Answers to questions have to be set before the
// action that raises them, and the counts of questions add up over a whole test, even across
// windows.
const char* const kCaption = "Пересечение отпусков";

// Everything a row shows, to compare before a change with after its undo.
struct Shown {
    // Names, totals, dates, the chosen period's index and the period entries, row after row in one
    // flat list.
    QStringList texts;
    std::vector<QRect> bars;
    std::vector<bool> barsVisible;
    std::vector<QColor> colours;
    core::ScheduleTable table;
    // Compares member by member, so a field added here joins every undo check without further
    // code.
    bool operator==(const Shown&) const = default;
};

// Colours and the table are left out of the text: a mismatch in those alone prints two equal
// lines.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.texts.join(QStringLiteral(" | ")).toStdString() << " / bars";
    for (std::size_t i = 0; i < shown.bars.size(); ++i) {
        *out << ' ' << shown.bars[i].x() << ':' << shown.bars[i].width() << (shown.barsVisible[i] ? "" : "h");
    }
}

class History : public WindowTest {
protected:
    // Rows 1 and 2 name each other and overlap from 5 to 10 March, so the snapshots include
    // conflict colours; row 1's June period is clear of both. The dialog record is emptied so that
    // tests see just the dialogs that follow the opening.
    QString OpenSample() {
        const QString path = WriteSchedule({
            ScheduleLine("1", "2", "Иванов", {{"01032008", "10032008"}, {"02062008", "15062008"}}),
            ScheduleLine("2", "1", "Петров", {{"05032008", "20032008"}}),
        });
        OpenWithMenu(path);
        dialogs.clear();
        return path;
    }
    // Row 3 is empty in the sample and is captured as well, so a step that spills into another row
    // is noticed.
    Shown Capture() const {
        Shown shown;
        for (int row = 1; row <= 3; ++row) {
            // The edits follow the selected period, which an undo puts back as it was.
            shown.texts << NameLabel(row)->text() << TotalEdit(row)->text() << StartEdit(row)->text()
                        << EndEdit(row)->text() << QString::number(PeriodList(row)->currentIndex());
            for (int i = 0; i < PeriodList(row)->count(); ++i) {
                shown.texts << PeriodList(row)->itemText(i);
            }
            for (int period = 1; period <= 10; ++period) {
                shown.bars.push_back(Bar(row, period)->geometry());
                // isHidden() tells the bar's own flag, whether or not the window around it is on
                // screen.
                shown.barsVisible.push_back(!Bar(row, period)->isHidden());
                shown.colours.push_back(BarColour(row, period));
            }
        }
        shown.table = form->Document().Table();
        return shown;
    }
    // Selecting all makes the keys replace the old date instead of adding to it; Return applies
    // the new one.
    void TypeDate(QLineEdit* edit, const QString& date) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, date);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Moves a bar by dx / 2 days in two pointer moves, so that one drag made of several moves can
    // be checked to be one step. With dx 40 the pointer stops at 20 and then 40 pixels, and the
    // period ends up 20 days later.
    void Drag(int row, int period, int dx) {
        PressBar(row, period, 1);
        // Read once, before the moves: the bar travels with the pointer, so a later reading would
        // add the distance already gone.
        const int panelX = Bar(row, period)->x() + 1;
        MoveOverPanel(row, period, panelX + dx / 2);
        MoveOverPanel(row, period, panelX + dx);
        ReleaseBar(row, period, 1);
    }
    // Keys go to the window with the focus away from the date edits, unless told otherwise.
    void Keys(QKeyCombination keys, QWidget* target = nullptr) {
        QWidget* to = target != nullptr ? target : form.get();
        QTest::keyClick(to, keys.key(), keys.keyboardModifiers());
    }
    bool ModifiedMark() const { return form->isWindowModified(); }
};

TEST_F(History, UndoAndRedoOfADragATypedDateAndTheirKeys) {
    OpenSample();
    const Shown opened = Capture();
    // 2 to 15 June becomes 22 June to 5 July.
    Drag(1, 2, 40);  // June, away from every other period
    const Shown dragged = Capture();
    ASSERT_NE(dragged.table, opened.table) << "the drag moved nothing";
    EXPECT_EQ(form->Document().History()->count(), 1) << "a whole drag is one step";

    TypeDate(StartEdit(2), QStringLiteral("08032008"));
    const Shown typed = Capture();
    ASSERT_NE(typed.table, dragged.table);
    EXPECT_EQ(form->Document().History()->count(), 2);
    EXPECT_TRUE(form->Document().IsModified());

    // Ctrl+Z in the date edit still undoes the schedule's step.
    Keys(Qt::CTRL | Qt::Key_Z, EndEdit(2));
    EXPECT_EQ(Capture(), dragged);
    Keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(Capture(), opened);
    // Modified is measured against the opened file, not by whether anything was ever done: undoing
    // both steps clears it.
    EXPECT_FALSE(form->Document().IsModified()) << "undone back to the opened file";
    EXPECT_FALSE(ModifiedMark());
    // Redo answers to two key combinations; one is used for each of the two steps.
    Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(Capture(), dragged);
    EXPECT_TRUE(ModifiedMark());
    Keys(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(Capture(), typed);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(History, AnUndoShowsThePeriodEachRowHadChosenBeforeTheStep) {
    OpenSample();
    // Row 1 shows its June period, then gets a date typed into it.
    PeriodList(1)->setFocus();
    QTest::keyClick(PeriodList(1), Qt::Key_Down);
    ASSERT_EQ(PeriodList(1)->currentIndex(), 1);
    // Taken after the June period is chosen: choosing is no step of its own, so this is the state
    // the undo has to bring back.
    const Shown chosen = Capture();
    EXPECT_EQ(StartEdit(1)->text(), "02/06/2008");
    TypeDate(EndEdit(1), QStringLiteral("20062008"));
    const Shown typed = Capture();
    ASSERT_NE(typed.table, chosen.table);

    // Another period chosen after the step does not change what its undo shows.
    PeriodList(1)->setFocus();
    QTest::keyClick(PeriodList(1), Qt::Key_Up);
    ASSERT_EQ(PeriodList(1)->currentIndex(), 0);
    Keys(Qt::CTRL | Qt::Key_Z);
    // The list stood at index 0 just before the undo; the snapshot asks for index 1 and the June
    // dates in the edits.
    EXPECT_EQ(Capture(), chosen);
    EXPECT_EQ(EndEdit(1)->text(), "15/06/2008");
    Keys(Qt::CTRL | Qt::Key_Y);
    // Redo too returns to the June period, now ending on 20 June.
    EXPECT_EQ(Capture(), typed);
    EXPECT_EQ(EndEdit(1)->text(), "20/06/2008");
}

TEST_F(History, OpeningAFileStartsANewHistory) {
    OpenSample();
    Drag(1, 2, 40);
    // The drag left unsaved changes, so opening another file raises the question; Discard lets it
    // go on.
    saveAnswer = platform::SaveAnswer::Discard;
    OpenWithMenu(WriteFile(QStringLiteral("other.grf"), ScheduleText({ScheduleLine("1", "", "Орлов", {})})));
    // A count of 0 rules out redo as well as undo into the previous file's steps.
    EXPECT_EQ(form->Document().History()->count(), 0);
    EXPECT_FALSE(form->Document().History()->canUndo());
    EXPECT_EQ(NameLabel(1)->text(), "Орлов");
}

enum class Way { FileExit, BarExit, Close, Open };

// One way of leaving the schedule paired with one answer, and what has to come of it.
struct AskCase {
    const char* name;
    Way way;
    platform::SaveAnswer answer;
    bool closed;  // the window closed, or the other file opened
    bool saved;   // the change reached the file
};

void PrintTo(const AskCase& c, std::ostream* out) { *out << c.name; }

class Asking : public History, public ::testing::WithParamInterface<AskCase> {
protected:
    // Runs the way; true when the window closed or the other file was opened.
    bool Run(Way way) {
        switch (way) {
        case Way::FileExit:
            TriggerMenu("N2");
            // A menu item returns nothing, so the outcome is read from the window's visibility.
            return !form->isVisible();
        case Way::BarExit:
            TriggerMenu("N6");
            return !form->isVisible();
        case Way::Close:
            // close() returns false when the window refuses the close event, as after a cancel.
            return form->close();
        case Way::Open:
            OpenWithMenu(WriteFile(QStringLiteral("other.grf"), ScheduleText({ScheduleLine("1", "", "Орлов", {})})));
            return NameLabel(1)->text() == "Орлов";
        }
        // Not reached for the four ways above; it gives the function a value on every path.
        return false;
    }
};

TEST_P(Asking, OnlyAChangedScheduleIsAskedAboutAndTheAnswerIsKept) {
    const AskCase& c = GetParam();
    const QString path = OpenSample();
    const std::string original = FileBytes(path);
    // 5 to 20 March becomes 25 March to 9 April, a change that shows in the file's bytes if saved.
    Drag(2, 1, 40);
    const core::ScheduleTable changed = form->Document().Table();
    saveAnswer = c.answer;

    EXPECT_EQ(Run(c.way), c.closed);
    // Exactly one question: a way out that asked twice would fail here too.
    EXPECT_EQ(saveQuestions, 1);
    if (c.saved) {
        EXPECT_NE(FileBytes(path), original);
    } else {
        EXPECT_EQ(FileBytes(path), original);
    }
    // These are the Cancel cases; after the other answers the window is closed or holds another
    // schedule.
    if (!c.closed) {
        EXPECT_EQ(form->Document().Table(), changed) << "a cancel keeps the schedule as it was";
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(errors.isEmpty());
}

// All four ways with all three answers: only Cancel keeps the schedule open, and only Save changes
// the file.
INSTANTIATE_TEST_SUITE_P(
    Window, Asking,
    ::testing::Values(AskCase{"FileExitSave", Way::FileExit, platform::SaveAnswer::Save, true, true},
                      AskCase{"FileExitDiscard", Way::FileExit, platform::SaveAnswer::Discard, true, false},
                      AskCase{"FileExitCancel", Way::FileExit, platform::SaveAnswer::Cancel, false, false},
                      AskCase{"BarExitSave", Way::BarExit, platform::SaveAnswer::Save, true, true},
                      AskCase{"BarExitDiscard", Way::BarExit, platform::SaveAnswer::Discard, true, false},
                      AskCase{"BarExitCancel", Way::BarExit, platform::SaveAnswer::Cancel, false, false},
                      AskCase{"CloseSave", Way::Close, platform::SaveAnswer::Save, true, true},
                      AskCase{"CloseDiscard", Way::Close, platform::SaveAnswer::Discard, true, false},
                      AskCase{"CloseCancel", Way::Close, platform::SaveAnswer::Cancel, false, false},
                      AskCase{"OpenSave", Way::Open, platform::SaveAnswer::Save, true, true},
                      AskCase{"OpenDiscard", Way::Open, platform::SaveAnswer::Discard, true, false},
                      AskCase{"OpenCancel", Way::Open, platform::SaveAnswer::Cancel, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(History, NoQuestionWhenNothingChangedAfterAnUndoOrAfterASave) {
    OpenSample();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(saveQuestions, 0);

    // The previous window is closed, so each round starts with a new one. The question count is
    // not reset and has to stay at 0 through all three.
    form = MakeShownForm();
    OpenSample();
    Drag(2, 1, 40);
    Keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(saveQuestions, 0);

    form = MakeShownForm();
    const QString path = OpenSample();
    Drag(2, 1, 40);
    Keys(Qt::CTRL | Qt::Key_S);
    EXPECT_TRUE(dialogs.empty()) << "Ctrl+S saves to the current file";
    // Row 2's start, 5 March, moved by 20 days: proof that the dragged dates were written.
    EXPECT_NE(FileBytes(path).find("25032008"), std::string::npos);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(saveQuestions, 0);
}

TEST_F(History, TheCaptionNamesTheFileAndMarksUnsavedChanges) {
    EXPECT_EQ(form->windowTitle(), kCaption);
    OpenSample();
    // Qt shows "[*]" as an asterisk while the window is marked modified, but windowTitle() returns
    // the placeholder as it stands.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Пересечение отпусков — schedule.grf[*]"));
    EXPECT_FALSE(form->isWindowModified());
    Drag(2, 1, 40);
    EXPECT_TRUE(form->isWindowModified());
    Keys(Qt::CTRL | Qt::Key_Z);
    EXPECT_FALSE(form->isWindowModified());
    // Redone so that there is an unsaved change for the save under a new name to clear.
    Keys(Qt::CTRL | Qt::Key_Y);
    SaveWithMenu(dir.filePath(QStringLiteral("otdel")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Пересечение отпусков — otdel.grf[*]"));
    EXPECT_FALSE(form->isWindowModified());
    // The extension is part of the remembered path, and the new file has become the current one.
    EXPECT_EQ(form->Document().FilePath(), dir.filePath(QStringLiteral("otdel.grf")));
}

TEST_F(History, SaveWithoutACurrentFileAsksForANameAndAddsTheExtension) {
    // Nothing was opened, so the document has a change but no file to save it to.
    TypeDate(StartEdit(1), QStringLiteral("01032008"));
    dialogAnswer = dir.filePath(QStringLiteral("Отдел 2027"));
    Keys(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], platform::FileDialogKind::Save);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Отдел 2027.grf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Отдел 2027"))));
    EXPECT_TRUE(replaceQuestions.isEmpty());
    EXPECT_FALSE(form->Document().IsModified());
}

TEST_F(History, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const QString existing = WriteFile(QStringLiteral("kept.grf"), "old");
    TypeDate(StartEdit(1), QStringLiteral("01032008"));
    replaceAnswer = false;
    SaveWithMenu(dir.filePath(QStringLiteral("kept")));
    ASSERT_EQ(replaceQuestions.size(), 1);
    EXPECT_EQ(replaceQuestions[0], existing);
    EXPECT_EQ(FileBytes(existing), "old");
    // A refused replacement leaves the document unsaved and does not adopt the refused name as its
    // current file.
    EXPECT_TRUE(form->Document().IsModified());
    EXPECT_TRUE(form->Document().FilePath().isEmpty());

    replaceAnswer = true;
    // The full name this time; the question comes again, so the earlier refusal was not
    // remembered.
    SaveWithMenu(existing);
    EXPECT_EQ(replaceQuestions.size(), 2);
    EXPECT_NE(FileBytes(existing), "old");
    EXPECT_FALSE(form->Document().IsModified());
}

TEST_F(History, MenuItemsShowTheirShortcuts) {
    const std::vector<std::pair<const char*, QKeySequence>> expected{
        {"N7", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"N9", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"N8", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"N3", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"N4", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"N5", QKeySequence(Qt::Key_F1)},
        {"N2", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, keys] : expected) {
        // A null action would crash the next check, so a missing name stops the test with that
        // name shown.
        auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->shortcut(), keys) << name;
    }
    // A menu bar item's key works: Ctrl+O asks for a file to open.
    dialogAnswer.reset();
    Keys(Qt::CTRL | Qt::Key_O);
    // This test opened nothing before, so the one dialog recorded comes from the key.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], platform::FileDialogKind::Open);
}

}  // namespace
}  // namespace window_test
