/*
 * Gives each window test a shown, active ScheduleWindow whose dialogs and pauses are replaced by
 * recorders. SetUp puts the replacements into the shared platform seams before it builds the form;
 * most of them note the call in the fixture and return the answer the test has set beforehand.
 * Tests then work as a user does: a schedule is written to the temporary directory, the file
 * dialog's answer is set and the menu action triggered. Rows, edits and bars are found by names
 * computed from row and period.
 */
#include "tests/gui/window/WindowTestFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include "window/TaggedPanel.h"

namespace window_test {

namespace {
// The middle line of a bar, which is 21 high.
constexpr int kBarPointerY = 10;
}

std::string ScheduleText(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& line : utf8Lines) {
        text += line + "\r\n";
    }
    return Cp1251(text);
}

std::string Utf8(const QString& text) { return text.toStdString(); }

void WindowTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    platform::Seams& seams = platform::CurrentSeams();
    seams.pause = [this](int milliseconds) { pauses.push_back(milliseconds); };
    seams.showError = [this](QWidget*, const QString& message) { errors << message; };
    // Opening and saving share one answer; the recorded kind tells which dialog was asked for.
    seams.askFileName = [this](QWidget*, platform::FileDialogKind kind) {
        dialogs.push_back(kind);
        return dialogAnswer;
    };
    seams.startDetached = [](const QString&, const QStringList&, const QString&) { return false; };
    seams.askSaveChanges = [this](QWidget*) {
        ++saveQuestions;
        return saveAnswer;
    };
    seams.askReplaceFile = [this](QWidget*, const QString& path) {
        replaceQuestions << path;
        return replaceAnswer;
    };
    seams.askLockedFile = [this](QWidget*, const platform::LockNotice& notice) {
        lockQuestions.push_back(notice);
        return lockedAnswer;
    };
    // The two lists grow together, so the same index in both belongs to one question.
    seams.askChangedFile = [this](QWidget*, const QString& path, const QString& linkTarget) {
        changedQuestions << path;
        changedLinks << linkTarget;
        return changedAnswer;
    };
    seams.offerReload = [this](QWidget*, const QString& path, const QString& linkTarget) {
        reloadOffers << path;
        reloadLinks << linkTarget;
        return reloadAnswer;
    };
    seams.showNotice = [this](QWidget*, const QString& message) { notices << message; };
    seams.showWrittenFile = [this](QWidget*, const QString& path) { written << path; };
    seams.openFolder = [](const QString&) { return false; };  // never a file manager from a test
    seams.askSaveReadOnlyElsewhere = [this](QWidget*, const QString& path) {
        readOnlyRefusals << path;
        return refusalAnswer;
    };
    // Built last, so that the window meets the replacements from its constructor on.
    form = MakeShownForm();
}

void WindowTest::TearDown() {
    // The form goes first: whatever it calls while being destroyed still reaches the recorders.
    form.reset();
    platform::ResetSeams();
}

std::unique_ptr<ScheduleWindow> WindowTest::MakeShownForm() {
    auto shown = std::make_unique<ScheduleWindow>();
    shown->show();
    Activate(shown.get());
    return shown;
}

// Activation arrives through the window system, hence the wait. A failure is noted but does not
// stop the test.
void WindowTest::Activate(QWidget* widget) {
    widget->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
}

QWidget* WindowTest::RowPanel(int row) const { return Find<QWidget>(QStringLiteral("Panel%1").arg(11 * row - 10)); }
QLabel* WindowTest::NameLabel(int row) const { return Find<QLabel>(QStringLiteral("Label%1").arg(4 * row - 3)); }
QComboBox* WindowTest::PeriodList(int row) const { return Find<QComboBox>(QStringLiteral("ComboBox%1").arg(row)); }
QLineEdit* WindowTest::StartEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row - 2)); }
QLineEdit* WindowTest::EndEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row - 1)); }
QLineEdit* WindowTest::TotalEdit(int row) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(3 * row)); }
// Periods run from 1 to 10; 11 would already name the next row's panel (row 1: 1 + 11 = Panel12).
TaggedPanel* WindowTest::Bar(int row, int period) const {
    return Find<TaggedPanel>(QStringLiteral("Panel%1").arg(11 * row - 10 + period));
}
// Read from the palette, so it works for hidden bars too, but tells nothing of a hatch painted on
// top.
QColor WindowTest::BarColour(int row, int period) const {
    const QWidget* bar = Bar(row, period);
    return bar->palette().color(bar->backgroundRole());
}

QString WindowTest::WriteFile(const QString& name, const std::string& bytes) const {
    const QString path = dir.filePath(name);
    testsupport::WriteBytes(path, bytes);
    return path;
}

// The name is fixed, so two calls in one test return the same path.
QString WindowTest::WriteSchedule(const std::vector<std::string>& utf8Lines) const {
    return WriteFile(QStringLiteral("schedule.grf"), ScheduleText(utf8Lines));
}

void WindowTest::SetCell(int column, int row, const QString& text) {
    auto* grid = Find<QTableView>(QStringLiteral("StringGrid2"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(row, column), text));
}

void WindowTest::TriggerMenu(const char* name) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

void WindowTest::OpenWithMenu(const QString& path) {
    dialogAnswer = path;
    TriggerMenu("N7");
}

// errors gathers over the whole test, so an earlier expected error fails this check as well.
void WindowTest::Load(const std::vector<std::string>& utf8Lines) {
    OpenWithMenu(WriteSchedule(utf8Lines));
    ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
}

void WindowTest::SaveWithMenu(const QString& path) {
    dialogAnswer = path;
    TriggerMenu("N8");
}

void WindowTest::PressBar(int row, int period, int x, Qt::MouseButton button) {
    TaggedPanel* bar = Bar(row, period);
    form->findChild<QScrollArea*>()->ensureWidgetVisible(bar);
    QTest::mousePress(bar, button, {}, QPoint(x, kBarPointerY));
}

// Does not scroll; PressBar has already brought the bar into view.
void WindowTest::ReleaseBar(int row, int period, int x, Qt::MouseButton button) {
    QTest::mouseRelease(Bar(row, period), button, {}, QPoint(x, kBarPointerY));
}

// panelX counts from the row panel and is turned into the bar's own coordinates at its present
// place: with the bar at 135, panelX 144 becomes 9. The event goes straight to the bar, so the
// point may lie outside it.
void WindowTest::MoveOverPanel(int row, int period, int panelX, Qt::MouseButtons held, int dy) {
    TaggedPanel* bar = Bar(row, period);
    const QPointF local(panelX - bar->x(), kBarPointerY + dy);
    QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
}

}  // namespace window_test
