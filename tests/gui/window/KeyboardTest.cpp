// The program by keyboard: underlined letters in the menus, F10, the commands' keys wherever the
// focus stands (a date edit keeps only its own undo), and Alt+arrows moving the chosen period's
// bar as a drag moves it.
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include "employees/EmployeesCommand.h"
#include "employees/EmployeesWindow.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

using employees::EmployeesWindow;

// The letter a text underlines, or a null character when it underlines none or more than one.
QChar Mnemonic(const QString& text) {
    // A default QChar is null, so a text without an ampersand, an empty one included, falls
    // through to the null result.
    QChar letter;
    // Stopping one short of the end keeps at(i + 1) in range; an ampersand at the very end
    // underlines nothing and is passed over.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            continue;
        }
        // A second marked letter, or an ampersand before something other than a letter, spoils the
        // whole text. A doubled ampersand, which Qt shows as a plain one, ends here too, since its
        // second half is not a letter.
        if (!letter.isNull() || !text.at(i + 1).isLetter()) {
            return {};
        }
        // Lower case makes letters comparable between items: «&Файл» gives «ф», and an item
        // marking «ф» inside a word would give the same, just as Alt+letter treats them alike.
        letter = text.at(i + 1).toLower();
    }
    return letter;
}

// The text is taken by value because remove() edits in place; the action's own text stays as it
// is.
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// Fixture for the keyboard tests. It adds to the window fixture a switch of the current folder,
// keys sent to a chosen control, and a first period entered by typing alone, so that a test starts
// with a known history.
class Keyboard : public WindowTest {
protected:
    void SetUp() override {
        // The print and help requests are written where the window was started: the test's folder.
        previousFolder_ = QDir::currentPath();
        // The folder changes before the base class sets up, so whatever is started there already
        // sees the test's folder as the current one. A failure here makes GoogleTest skip the test
        // body, but TearDown() still runs.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        WindowTest::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp(): the base class finishes while the test's folder is still
        // current, and then the process goes back to the earlier folder for the tests that follow.
        WindowTest::TearDown();
        QDir::setCurrent(previousFolder_);
    }

    // QTest offers a key press to the shortcuts first and hands it to the target as an ordinary
    // key if none takes it. That is why one helper serves both menu commands and keys handled by a
    // control.
    static void Press(QWidget* target, QKeyCombination keys) {
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    }
    // The first period of row 1 typed in, start then end: two steps of the history.
    void TypeFirstPeriod() {
        // selectAll() makes the typing replace what the edit holds, and Tab leaves the edit, which
        // applies the date. The start goes first, so the end is the last step of the history and
        // the one a single undo takes back.
        for (auto [edit, date] : {std::pair{StartEdit(1), "01.03.2027"}, std::pair{EndEdit(1), "10.03.2027"}}) {
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(date));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        // The table holds dates compactly: 01.03.2027 typed becomes 01032027 in column 5, the
        // start, and the end lands in column 6. A failed assertion here leaves this helper but not
        // the test that called it.
        ASSERT_EQ(Cell(5, 1), "01032027");
        ASSERT_EQ(Cell(6, 1), "10032027");
    }
    std::vector<EmployeesWindow*> OpenEmployeesWindows() const {
        std::vector<EmployeesWindow*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Visibility is checked because a closed window can stay among the top-level widgets
            // until it is deleted.
            if (auto* window = qobject_cast<EmployeesWindow*>(widget); window != nullptr && window->isVisible()) {
                shown.push_back(window);
            }
        }
        return shown;
    }
    QString StartFile(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The tooltip shown now, if any.
    static QString ShownTip() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
    static void HideTip() {
        // A shown tooltip goes at once on a window activation anywhere; hideText() lets it fade.
        QObject elsewhere;
        // The tooltip's label filters events of the whole application, so an activation sent to a
        // bare QObject reaches it without disturbing any real window. sendEvent() delivers at
        // once, which lets the event live on the stack.
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&elsewhere, &activation);
    }

    // Read in SetUp() before the switch and used in TearDown() to return.
    QString previousFolder_;
};

TEST_F(Keyboard, EveryMenuItemUnderlinesOneLetterOfItsOwnText) {
    struct Item {
        const char* name;
        const char* text;
    };
    // Object names paired with the visible text without its ampersand, so a mnemonic may move to
    // another letter while the wording may not change.
    const Item items[] = {{"N1", "Файл"},
                          {"N7", "Открыть график"},
                          {"N9", "Сохранить"},
                          {"N8", "Сохранить график"},
                          {"ExportT7", "Экспорт графика (Т-7)…"},
                          {"VacationNotices", "Уведомления о начале отпуска…"},
                          {"LeaveOrderT6a", "Приказ о предоставлении отпуска (Т-6а)…"},
                          {"N2", "Выход"},
                          {"N3", "Сотрудники"},
                          {"N4", "Печать"},
                          {"N5", "Помощь"},
                          {"N6", "Выход"}};
    for (const Item& item : items) {
        const auto* action = form->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(Plain(action->text()), QString::fromUtf8(item.text)) << item.name;
        EXPECT_FALSE(Mnemonic(action->text()).isNull()) << item.name << ": " << Utf8(action->text());
    }
    // Within one menu no two items share a letter, or Alt+letter would only pick between them.
    QMenu* file = form->findChild<QAction*>(QStringLiteral("N1"))->menu();
    // The loop above has already asserted that N1 exists, so what can still be missing is its
    // menu.
    ASSERT_NE(file, nullptr);
    // The bar and the File menu are checked apart, with a fresh set for each, because a letter has
    // to be unique just among the items offered together.
    for (const QList<QAction*>& menu : {form->menuBar()->actions(), file->actions()}) {
        QSet<QChar> letters;
        for (const QAction* action : menu) {
            // An item without a letter yields the null character, so a second such item in the
            // same menu is reported as a clash too.
            EXPECT_FALSE(letters.contains(Mnemonic(action->text()))) << Utf8(action->text());
            letters.insert(Mnemonic(action->text()));
        }
    }
}

TEST_F(Keyboard, AltWithAnUnderlinedLetterRunsTheMenuBarItem) {
    StartEdit(1)->setFocus(Qt::TabFocusReason);
    const QChar letter(u'С');  // «&Сотрудники»
    // Qt names no keys for Cyrillic letters; the key code is the code point of the capital letter,
    // hence the cast. The focus is in a date edit, which must not swallow the key.
    QTest::sendKeyEvent(QTest::Click, StartEdit(1), static_cast<Qt::Key>(letter.unicode()), QString(letter),
                        Qt::AltModifier);
    EXPECT_EQ(OpenEmployeesWindows().size(), 1u);
}

TEST_F(Keyboard, F10OpensTheFileMenuAndLeavesATypedDateUnapplied) {
    StartEdit(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(StartEdit(1), QStringLiteral("01.03.2027"));
    // The date is complete but neither Tab nor Return has been pressed, so it is still mere typing
    // when the menu opens.
    Press(StartEdit(1), QKeyCombination(Qt::Key_F10));
    QMenu* file = form->findChild<QAction*>(QStringLiteral("N1"))->menu();
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(form->menuBar()->activeAction(), file->menuAction());
    // The popup is closed before the edit is read, so the checks below also cover the return from
    // the menu.
    file->close();
    // The dots show that the date is still as typed: an applied one is rewritten with slashes, as
    // 01/03/2027.
    EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01.03.2027"));
    EXPECT_EQ(Cell(5, 1), "");
}

// An edit that claims every Ctrl key and function key before any shortcut sees it, as a line edit
// does with Ctrl+E (end of line), Ctrl+P and others under the desktop's X11 key scheme; the test
// platform's scheme lets the date edits claim fewer.
class GreedyEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it claims the key for
    // this edit as ordinary input, so a command that still runs must have been caught by some
    // other way than a plain shortcut.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The test is for Ctrl among the modifiers, so Ctrl+Shift+S and Ctrl+Shift+Z are
            // claimed as well as Ctrl+S, and F1 as well as F10.
            if ((key->modifiers() & Qt::ControlModifier) || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12)) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
};

// Where the focus stands when a command key is pressed. The order is tied to the names in
// PrintTo(), which are picked by the enumerator's number.
enum class Focus {
    StartEdit,
    TypedStartEdit,
    PeriodList,
    TotalEdit,
    GreedyEditInTheWindow,
    EmployeesGrid,
    EmployeesCellEditor,
    GreedyEditInTheEmployeesWindow
};

// GoogleTest finds this by argument lookup to show a parameter in its messages; the suite's name
// generator calls it too, so each name must stay letters and digits without spaces.
void PrintTo(Focus focus, std::ostream* out) {
    const char* const names[] = {"StartEdit",
                                 "TypedStartEdit",
                                 "PeriodList",
                                 "TotalEdit",
                                 "GreedyEditInTheWindow",
                                 "EmployeesGrid",
                                 "EmployeesCellEditor",
                                 "GreedyEditInTheEmployeesWindow"};
    *out << names[static_cast<int>(focus)];
}

// What a key is expected to do. It is kept apart from the key because two keys, Ctrl+Y and
// Ctrl+Shift+Z, share Redo.
enum class Command { Open, Save, SaveAs, Employees, Print, Help, Undo, Redo, Exit };

// One key with the command it must run; the name appears in the trace of a failed check.
struct CommandKey {
    const char* name;
    QKeyCombination keys;
    Command command;
};

// The test walks this whole table for each place of the focus, so a new command needs a row here
// and a case in the test's switch.
const CommandKey kCommandKeys[] = {
    {"Ctrl+O", Qt::CTRL | Qt::Key_O, Command::Open},
    {"Ctrl+S", Qt::CTRL | Qt::Key_S, Command::Save},
    {"Ctrl+Shift+S", Qt::CTRL | Qt::SHIFT | Qt::Key_S, Command::SaveAs},
    {"Ctrl+E", Qt::CTRL | Qt::Key_E, Command::Employees},
    {"Ctrl+P", Qt::CTRL | Qt::Key_P, Command::Print},
    {"F1", QKeyCombination(Qt::Key_F1), Command::Help},
    {"Ctrl+Z", Qt::CTRL | Qt::Key_Z, Command::Undo},
    {"Ctrl+Y", Qt::CTRL | Qt::Key_Y, Command::Redo},
    {"Ctrl+Shift+Z", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Command::Redo},
    {"Ctrl+Q", Qt::CTRL | Qt::Key_Q, Command::Exit},
};

// Runs its test once for each place of the focus, with PlaceFocus() turning the parameter into a
// real focused control.
class KeysEverywhere : public Keyboard, public ::testing::WithParamInterface<Focus> {
protected:
    // Puts the focus where the case says; returns the control the keys go to.
    QWidget* PlaceFocus() {
        switch (GetParam()) {
        case Focus::StartEdit:
            StartEdit(1)->setFocus(Qt::TabFocusReason);
            return StartEdit(1);
        case Focus::TypedStartEdit:
            StartEdit(1)->setFocus(Qt::TabFocusReason);
            StartEdit(1)->selectAll();
            // The second of March differs from the first, which TypeFirstPeriod() has already
            // applied, so the checks can tell whether this typing was taken in.
            QTest::keyClicks(StartEdit(1), QStringLiteral("02.03.2027"));
            return StartEdit(1);
        case Focus::PeriodList:
            PeriodList(1)->setFocus(Qt::TabFocusReason);
            return PeriodList(1);
        case Focus::TotalEdit:
            TotalEdit(1)->setFocus(Qt::TabFocusReason);
            return TotalEdit(1);
        case Focus::GreedyEditInTheWindow: {
            // The row's panel owns the edit, so it goes when the form is reset. A child added to a
            // parent already on screen stays hidden until show(), and a hidden widget cannot hold
            // the focus.
            auto* greedy = new GreedyEdit(RowPanel(1));
            greedy->show();
            greedy->setFocus(Qt::TabFocusReason);
            return greedy;
        }
        case Focus::GreedyEditInTheEmployeesWindow:
        case Focus::EmployeesGrid:
        case Focus::EmployeesCellEditor: {
            // The three places in the employees window share this opening; the cases part once the
            // window is active and its grid has a current cell.
            TriggerMenu("N3");
            EmployeesWindow* employees = OpenEmployeesWindows().front();
            Activate(employees);
            QTableWidget* grid = employees->Grid();
            grid->setFocus(Qt::TabFocusReason);
            grid->setCurrentCell(0, 1);
            if (GetParam() == Focus::EmployeesGrid) {
                return grid;
            }
            if (GetParam() == Focus::GreedyEditInTheEmployeesWindow) {
                auto* greedy = new GreedyEdit(employees);
                greedy->show();
                greedy->setFocus(Qt::TabFocusReason);
                return greedy;
            }
            // Editing puts a line edit of the grid's own over the cell and gives it the focus, so
            // the focus widget is the editor. EXPECT is used because ASSERT returns no value and
            // cannot stand in a function that returns a pointer.
            grid->editItem(grid->item(0, 1));
            EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "no cell editor open";
            return QApplication::focusWidget();
        }
        }
        // Reached if no case matched; the caller asserts that the target is not null.
        return nullptr;
    }
    // The places where the key is pressed outside the main window, so the schedule's own undo and
    // redo are expected to leave it alone.
    bool InEmployeesWindow() const {
        return GetParam() == Focus::EmployeesGrid || GetParam() == Focus::EmployeesCellEditor ||
               GetParam() == Focus::GreedyEditInTheEmployeesWindow;
    }
};

TEST_P(KeysEverywhere, EachCommandKeyRunsItsCommand) {
    // Each pass leaves an unsaved period behind, so opening another schedule or leaving the
    // program may ask about it; the answer prepared here drops the changes.
    saveAnswer = platform::SaveAnswer::Discard;
    for (const CommandKey& key : kCommandKeys) {
        SCOPED_TRACE(key.name);
        // The old form goes before the new one is made, so no employees window is left over:
        // PlaceFocus() takes the first one open and the count below starts from a fixed 0 or 1.
        form.reset();  // its employees windows go with it
        // Both files are removed before each key, so a file found afterwards was written by this
        // pass.
        QFile::remove(StartFile("temp.fl"));
        QFile::remove(StartFile("hlp"));
        form = MakeShownForm();
        dialogs.clear();
        TypeFirstPeriod();
        // Redo needs something undone. Undoing the last step empties the end and keeps the start,
        // so a redo shows as 10032027 coming back in column 6.
        if (key.command == Command::Redo) {
            TriggerMenu("Undo");
            ASSERT_EQ(Cell(6, 1), "");
        }
        const std::string endBefore = Cell(6, 1);
        // PlaceFocus() below opens one employees window for those cases, so Ctrl+E must bring the
        // count from 0 to 1 or from 1 to 2.
        const std::size_t employeesBefore = InEmployeesWindow() ? 1 : 0;
        QWidget* target = PlaceFocus();
        ASSERT_NE(target, nullptr);
        // Without this a key could be sent to a control that never got the focus, and the case
        // would prove nothing about its name.
        ASSERT_EQ(QApplication::focusWidget(), target);

        // The press is queued for the running loop, because asking an application to quit before
        // exec() has no effect.
        if (key.command == Command::Exit) {
            // The program ends through its message loop.
            QTimer::singleShot(0, target, [target, &key] { Press(target, key.keys); });
            // If the key does not end the program, this timer ends the loop after ten seconds with
            // code 1, so the test fails instead of hanging.
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            giveUp.start(10000);
            EXPECT_EQ(QApplication::exec(), 0);
            EXPECT_FALSE(form->isVisible());
            // The window is closed by now, so the checks below have nothing to look at; the next
            // pass would make a new form.
            continue;
        }
        Press(target, key.keys);

        switch (key.command) {
        case Command::Open:
            EXPECT_EQ(dialogs, std::vector{platform::FileDialogKind::Open});
            break;
        case Command::Save:
        case Command::SaveAs:
            // The schedule was typed into a new form and has no file yet, so plain Save has to ask
            // for a name just as Save As does.
            EXPECT_EQ(dialogs, std::vector{platform::FileDialogKind::Save});
            break;
        case Command::Employees:
            EXPECT_EQ(OpenEmployeesWindows().size(), employeesBefore + 1);
            break;
        case Command::Print:
            EXPECT_TRUE(QFile::exists(StartFile("temp.fl")));
            break;
        case Command::Help:
            // rfind() with position 0 can match at the very start alone, so this says that the
            // request begins with help.txt.
            EXPECT_EQ(FileBytes(StartFile("hlp")).rfind("help.txt", 0), 0u);
            break;
        case Command::Undo:
            // Three outcomes for one key: the employees window leaves the schedule's end as it
            // was, an edit with fresh typing takes back that typing, and elsewhere the schedule
            // loses its last step, the end.
            if (InEmployeesWindow()) {
                EXPECT_EQ(Cell(6, 1), endBefore) << "the schedule's history is the main window's";
            } else if (GetParam() == Focus::TypedStartEdit) {
                EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("01/03/2027")) << "the typing is undone first";
                EXPECT_EQ(Cell(6, 1), endBefore);
            } else {
                EXPECT_EQ(Cell(6, 1), "");
            }
            break;
        case Command::Redo:
            // A date being typed is applied first: a new step, after which there is nothing to redo.
            EXPECT_EQ(Cell(6, 1), InEmployeesWindow() || GetParam() == Focus::TypedStartEdit ? "" : "10032027");
            break;
        case Command::Exit:
            break;
        }
        // A command that reads or writes the schedule takes the typed date in first, as leaving the
        // edit would; help reads nothing of it, and the typing waits as it was.
        if (GetParam() == Focus::TypedStartEdit && key.command == Command::Help) {
            EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("02.03.2027"));
            EXPECT_EQ(Cell(5, 1), "01032027");
        } else if (GetParam() == Focus::TypedStartEdit && key.command != Command::Undo) {
            // Slashes in the edit and 02032027 in the table together show that the date was
            // applied and not merely left in place.
            EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("02/03/2027"));
            EXPECT_EQ(Cell(5, 1), "02032027");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, KeysEverywhere,
                         ::testing::Values(Focus::StartEdit, Focus::TypedStartEdit, Focus::PeriodList, Focus::TotalEdit,
                                           Focus::GreedyEditInTheWindow, Focus::EmployeesGrid,
                                           Focus::EmployeesCellEditor, Focus::GreedyEditInTheEmployeesWindow),
                         [](const auto& info) {
                             // Builds the case name through PrintTo(), so the list of names is
                             // kept in one place.
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

TEST_F(Keyboard, CtrlZInADateEditUndoesItsTypingThenTheSchedulesStep) {
    TypeFirstPeriod();
    QLineEdit* end = EndEdit(1);
    end->setFocus(Qt::TabFocusReason);
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("20.03.2027"));
    // One Ctrl+Z takes back the whole replaced text, not a single character: 20.03.2027 returns to
    // 10/03/2027, and the table has not changed because the typing was never applied.
    Press(end, Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(end->text(), QStringLiteral("10/03/2027"));
    EXPECT_EQ(Cell(6, 1), "10032027");
    Press(end, Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(end->text(), QStringLiteral("20.03.2027")) << "the edit's own redo comes back first";
    // The first press takes back the typing that Ctrl+Y restored; the second finds nothing left in
    // the edit and passes on to the schedule, whose last step was the end.
    Press(end, Qt::CTRL | Qt::Key_Z);
    Press(end, Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(Cell(6, 1), "") << "then the schedule's last step";
    EXPECT_EQ(QApplication::focusWidget(), end);
}

// Alt+arrows on row 1's chosen period, 05/03/2008–14/03/2008; row 1 names row 2 as its deputy,
// whose period is 16/03/2008–20/03/2008.
struct BarKeyCase {
    const char* name;
    QKeyCombination keys;
    const char* start;
    const char* end;
    // Whether the moved period meets the deputy's, which turns the bars of both rows from navy to
    // maroon.
    bool overlaps;
};

class BarKeys : public Keyboard, public ::testing::WithParamInterface<BarKeyCase> {};

TEST_P(BarKeys, MoveTheChosenBarAsADragMovesItOneStepEach) {
    const BarKeyCase& c = GetParam();
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2", "Иванов", {{"05032008", "14032008"}}),
                                ScheduleLine("2", "", "Петрова", {{"16032008", "20032008"}})}));
    ASSERT_TRUE(errors.isEmpty());
    // Opening a file may leave its own count, so the checks compare with this value and not with
    // zero.
    const int stepsBefore = form->Document().History()->count();
    // The list type is spelled out because the controls are of different classes and a bare braced
    // list would have no common type.
    for (QWidget* focus : std::initializer_list<QWidget*>{PeriodList(1), StartEdit(1), EndEdit(1), TotalEdit(1)}) {
        SCOPED_TRACE(Utf8(focus->objectName()));
        focus->setFocus(Qt::TabFocusReason);
        // A tip left from the previous control would pass for the new one, so it is cleared and
        // its absence asserted before the key.
        HideTip();
        ASSERT_EQ(ShownTip(), QString());
        Press(focus, c.keys);
        EXPECT_EQ(StartEdit(1)->text(), QString::fromLatin1(c.start));
        EXPECT_EQ(EndEdit(1)->text(), QString::fromLatin1(c.end));
        // A move keeps the length: from the 5th to the 14th is ten days with both ends counted,
        // and it is still ten after any of the four keys.
        EXPECT_EQ(PeriodList(1)->currentText(), QStringLiteral("1 %1 - %2 [ 10 ]").arg(c.start, c.end));
        EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("10"));
        const QString compact = QString::fromLatin1(c.start).remove(QLatin1Char('/'));
        EXPECT_EQ(Cell(5, 1), Utf8(compact));
        // Two pixels a day from an offset of 4: 6 March 2008 is day 31 + 29 + 6 = 66, so the bar
        // starts at 136, and ten days make it 20 wide.
        const int day = QDate::fromString(QString::fromLatin1(c.start), QStringLiteral("dd/MM/yyyy")).dayOfYear();
        EXPECT_EQ(Bar(1, 1)->geometry(), QRect(2 * day + 4, 35, 20, 21));
        const QColor colour = c.overlaps ? kMaroon : kNavy;
        EXPECT_EQ(BarColour(1, 1), colour);
        EXPECT_EQ(BarColour(2, 1), colour);
        EXPECT_EQ(ShownTip(), QStringLiteral("%1 – %2").arg(c.start, c.end));
        // count() includes undone steps, yet the sum holds on every pass: the undo below leaves
        // one step to redo, and the next move drops it before adding its own.
        EXPECT_EQ(form->Document().History()->count(), stepsBefore + 1) << "one key, one step";
        EXPECT_EQ(QApplication::focusWidget(), focus);

        // Brings the period back to 05/03/2008 for the next control, which must start from the
        // same place.
        TriggerMenu("Undo");
        EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("05/03/2008"));
        EXPECT_EQ(Cell(5, 1), "05032008");
        // 5 March 2008 is day 31 + 29 + 5 = 65 of the leap year, so the bar returns to 134.
        EXPECT_EQ(Bar(1, 1)->x(), 2 * 65 + 4);
        EXPECT_EQ(BarColour(1, 1), kNavy);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// The deputy is away from the 16th to the 20th. A day later ends on the 15th, just short of it,
// while a week later covers 12 to 21 March and overlaps.
INSTANTIATE_TEST_SUITE_P(
    Window, BarKeys,
    ::testing::Values(BarKeyCase{"DayLater", Qt::ALT | Qt::Key_Right, "06/03/2008", "15/03/2008", false},
                      BarKeyCase{"DayEarlier", Qt::ALT | Qt::Key_Left, "04/03/2008", "13/03/2008", false},
                      BarKeyCase{"WeekLater", Qt::ALT | Qt::SHIFT | Qt::Key_Right, "12/03/2008", "21/03/2008", true},
                      BarKeyCase{"WeekEarlier", Qt::ALT | Qt::SHIFT | Qt::Key_Left, "27/02/2008", "07/03/2008", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One-day periods at the places where a move stops or skips.
struct BarEdgeCase {
    const char* name;
    const char* from;  // compact, as the file holds it
    QKeyCombination keys;
    const char* to;
    // Whether the key must add a step to the history; a bar already at the year's end adds none.
    bool moves;
};

class BarKeyEdges : public Keyboard, public ::testing::WithParamInterface<BarEdgeCase> {};

TEST_P(BarKeyEdges, StopAtTheYearsEndsAndFollowTheCalendar) {
    const BarEdgeCase& c = GetParam();
    // The same date serves as start and end, so the expected date can be checked in both edits.
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{c.from, c.from}})}));
    ASSERT_TRUE(errors.isEmpty());
    const int stepsBefore = form->Document().History()->count();
    PeriodList(1)->setFocus(Qt::TabFocusReason);
    Press(PeriodList(1), c.keys);
    EXPECT_EQ(StartEdit(1)->text(), QString::fromLatin1(c.to));
    EXPECT_EQ(EndEdit(1)->text(), QString::fromLatin1(c.to));
    EXPECT_TRUE(Bar(1, 1)->isVisible());
    // The chart's limits in the same scale: day 1 starts at 2 + 4 = 6, and day 366 starts at 736
    // and is two pixels wide, which ends at 738.
    EXPECT_GE(Bar(1, 1)->x(), 6);
    EXPECT_LE(Bar(1, 1)->x() + Bar(1, 1)->width(), 738);
    EXPECT_EQ(form->Document().History()->count(), stepsBefore + (c.moves ? 1 : 0));
    EXPECT_TRUE(errors.isEmpty());
}

// A week from 28 December would pass the year's end, so it is cut to three days and still counts
// as a move. The same week back from 3 January stops at the 1st. The February cases follow the
// calendar in common and leap years.
INSTANTIATE_TEST_SUITE_P(
    Window, BarKeyEdges,
    ::testing::Values(
        BarEdgeCase{"LastDayStays", "31122027", Qt::ALT | Qt::Key_Right, "31/12/2027", false},
        BarEdgeCase{"WeekStopsAtTheLastDay", "28122027", Qt::ALT | Qt::SHIFT | Qt::Key_Right, "31/12/2027", true},
        BarEdgeCase{"FirstDayStays", "01012027", Qt::ALT | Qt::Key_Left, "01/01/2027", false},
        BarEdgeCase{"WeekStopsAtTheFirstDay", "03012027", Qt::ALT | Qt::SHIFT | Qt::Key_Left, "01/01/2027", true},
        BarEdgeCase{"OverTheMissing29February", "28022027", Qt::ALT | Qt::Key_Right, "01/03/2027", true},
        BarEdgeCase{"BackOverTheMissing29February", "01032027", Qt::ALT | Qt::Key_Left, "28/02/2027", true},
        BarEdgeCase{"Onto29FebruaryOfALeapYear", "28022028", Qt::ALT | Qt::Key_Right, "29/02/2028", true},
        BarEdgeCase{"LastDayOfALeapYearStays", "31122028", Qt::ALT | Qt::Key_Right, "31/12/2028", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, AltArrowAppliesATypedDateFirstAndMovesFromIt) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"05032008", "14032008"}})}));
    const int stepsBefore = form->Document().History()->count();
    QLineEdit* start = StartEdit(1);
    start->setFocus(Qt::TabFocusReason);
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("10.03.2008"));
    Press(start, Qt::ALT | Qt::Key_Right);
    // 10/03–14/03 typed, five days, then a day later.
    EXPECT_EQ(start->text(), QStringLiteral("11/03/2008"));
    EXPECT_EQ(EndEdit(1)->text(), QStringLiteral("15/03/2008"));
    EXPECT_EQ(TotalEdit(1)->text(), QStringLiteral("5"));
    // The typed date and the move make one step together, so a single undo goes past 10 March
    // straight back to the 5th.
    EXPECT_EQ(form->Document().History()->count(), stepsBefore + 1);
    TriggerMenu("Undo");
    EXPECT_EQ(Cell(5, 1), "05032008");
}

TEST_F(Keyboard, AltArrowOnAPeriodWithoutABarChangesNothing) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"05032008", "14032008"}})}));
    // An end typed before the start leaves the period without days and its bar hidden.
    QLineEdit* end = EndEdit(1);
    end->setFocus(Qt::TabFocusReason);
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("01.03.2008"));
    // Return applies the date while the focus stays in the edit.
    QTest::keyClick(end, Qt::Key_Return);
    ASSERT_TRUE(Bar(1, 1)->isHidden());
    // A copy, not a reference, so that it keeps the state before the keys and the comparison means
    // something.
    const core::ScheduleTable before = form->Document().Table();
    const int stepsBefore = form->Document().History()->count();
    for (QWidget* focus : std::initializer_list<QWidget*>{PeriodList(1), StartEdit(1)}) {
        focus->setFocus(Qt::TabFocusReason);
        Press(focus, Qt::ALT | Qt::SHIFT | Qt::Key_Right);
        // The whole table is compared, so a change in any row or column would show, not just one
        // in the dates.
        EXPECT_TRUE(form->Document().Table() == before);
        EXPECT_EQ(StartEdit(1)->text(), QStringLiteral("05/03/2008"));
        EXPECT_EQ(form->Document().History()->count(), stepsBefore);
    }
    EXPECT_TRUE(errors.isEmpty()) << Utf8(errors.join(u'\n'));
}

// The program's questions: each button underlines a letter, none twice in one box.
TEST(QuestionButtons, EachUnderlinesALetterOfItsOwnWithinItsBox) {
    // Puts the seams back first, so the calls below show the message boxes that the timers look
    // for.
    platform::ResetSeams();
    QList<QStringList> boxes;
    const auto answerNextBox = [&boxes] {
        // The question blocks its caller until answered, so the answer is queued before it is
        // asked; the zero timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&boxes] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no question shown";
                return;
            }
            QStringList texts;
            for (const QAbstractButton* button : box->buttons()) {
                texts << button->text();
            }
            boxes << texts;
            // Closing the box lets the blocked call return, and with it the next question can be
            // asked.
            box->done(QDialog::Rejected);
        });
    };
    const platform::Seams& seams = platform::CurrentSeams();
    const QString file = QStringLiteral("/tmp/otdel.grf");
    // Asked from within the program's message loop, as the program asks them.
    QTimer::singleShot(0, [&] {
        // Each arming serves one box, so every question needs its own call just before it.
        answerNextBox();
        seams.askSaveChanges(nullptr);
        answerNextBox();
        seams.askReplaceFile(nullptr, file);
        answerNextBox();
        seams.askLockedFile(nullptr,
                            platform::LockNotice{file, QStringLiteral("ivanov"), QStringLiteral("pc"), QString()});
        answerNextBox();
        seams.askChangedFile(nullptr, file, QString());
        answerNextBox();
        seams.offerReload(nullptr, file, QString());
        answerNextBox();
        seams.askSaveReadOnlyElsewhere(nullptr, file);
        // Reached when all six questions have returned; the code 0 tells this end from the timer's
        // 1.
        QCoreApplication::exit(0);
    });
    QTimer giveUp;  // only if a box was not answered
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    // One entry for each of the six questions, so a box that was not shown cannot slip past the
    // loop below.
    ASSERT_EQ(boxes.size(), 6);
    for (const QStringList& texts : boxes) {
        ASSERT_GE(texts.size(), 2) << Utf8(texts.join(u'|'));
        // A new set for each box: two boxes may use the same letter, as they are not on screen
        // together.
        QSet<QChar> letters;
        for (const QString& text : texts) {
            const QChar letter = Mnemonic(text);
            EXPECT_FALSE(letter.isNull()) << Utf8(text);
            EXPECT_FALSE(letters.contains(letter)) << Utf8(texts.join(u'|'));
            letters.insert(letter);
        }
    }
}

// The questions about a changed file say where a link put at its name points, and show every name
// escaped: a mark that turns text around cannot reverse what the user reads.
TEST(QuestionButtons, TheChangeQuestionsNameALinkAndShowNamesEscaped) {
    platform::ResetSeams();
    QStringList texts;
    const auto readNextBox = [&texts] {
        QTimer::singleShot(0, [&texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no question shown";
                return;
            }
            // The text is read before the box is closed, in the order of the questions, which is
            // how the checks below number them.
            texts << box->text();
            box->done(QDialog::Rejected);
        });
    };
    const platform::Seams& seams = platform::CurrentSeams();
    // U+202E makes the text after it run from right to left, so unescaped the name would seem to
    // end otherwise than in fdp.grf. It is added as a number to keep this source line readable.
    const QString file = QStringLiteral("/srv/g/plan") + QChar(0x202e) + QStringLiteral("fdp.grf");
    const QString target = QStringLiteral("/home/a/victim.txt");
    QTimer::singleShot(0, [&] {
        readNextBox();
        seams.askChangedFile(nullptr, file, target);
        readNextBox();
        seams.offerReload(nullptr, file, target);
        readNextBox();
        // The same question without a target, to show that the part about a link is then left out.
        seams.askChangedFile(nullptr, file, QString());
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    ASSERT_EQ(texts.size(), 3);
    const QString shown = QStringLiteral("«/srv/g/plan\\u202Efdp.grf»");
    EXPECT_EQ(texts[0], QStringLiteral("Файл %1 изменён другим пользователем после открытия: теперь ссылка на "
                                       "«/home/a/victim.txt»")
                            .arg(shown));
    EXPECT_EQ(texts[1], QStringLiteral("Файл %1 изменён другим пользователем: теперь ссылка на «/home/a/victim.txt». "
                                       "Прочитать его заново?")
                            .arg(shown));
    EXPECT_EQ(texts[2], QStringLiteral("Файл %1 изменён другим пользователем после открытия").arg(shown));
}

}  // namespace
}  // namespace window_test
