/*
 * Runs each test against a live schedule window in a temporary current directory, with the
 * platform seams replaced by lambdas that record into the fixture or answer from its fields. Tests
 * drive the window by triggering its actions by object name or by sending mouse events to its
 * bars, then read back widgets, colours and the undo stack. The seams and directory must be in
 * place before the window is built, and are put back only after it is destroyed.
 */
#include "tests/gui/employees/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QUndoStack>

#include "employees/EmployeesCommand.h"
#include "employees/EmployeesWindow.h"

namespace employees_test {

namespace {
constexpr int kBarPointerY = 5;
constexpr int kFieldsPerLine = 25;
}  // namespace

void WithMainWindow::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    platform::Seams& seams = platform::CurrentSeams();
    seams.pause = [](int) {};
    seams.showError = [this](QWidget*, const QString& message) { errors_.push_back(message); };
    seams.showNotice = [this](QWidget*, const QString& message) { notices_.push_back(message); };
    seams.startDetached = [this](const QString& program, const QStringList&, const QString& directory) {
        starts_.push_back(program + " @ " + directory);
        return true;
    };
    // Reads saveAnswer_ at the moment of the question, so a test can change the answer after
    // SetUp.
    seams.askSaveChanges = [this](QWidget*) {
        ++saveQuestions_;
        return saveAnswer_;
    };
    seams.askFileName = [this](QWidget*, platform::FileDialogKind) { return dialogAnswer_; };
    seams.askReplaceFile = [](QWidget*, const QString&) { return true; };
    main_ = std::make_unique<ScheduleWindow>();
    main_->show();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
}

void WithMainWindow::TearDown() {
    // Destroyed while the seams still stand, since their lambdas capture this fixture and must not
    // outlive it.
    main_.reset();  // its employees windows go with it
    platform::ResetSeams();
    QDir::setCurrent(previousDirectory_);
}

void WithMainWindow::Trigger(const char* name) {
    auto* action = main_->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

EmployeesWindow* WithMainWindow::OpenEmployees() {
    // The new window is told apart by comparing the top-level lists before and after the action. A
    // failed Trigger returns only from itself, so this then ends in the failure below with null.
    const QList<EmployeesWindow*> before = EmployeesWindows();
    Trigger("N3");
    for (EmployeesWindow* window : EmployeesWindows()) {
        if (!before.contains(window)) {
            return window;
        }
    }
    ADD_FAILURE() << "no employees window";
    return nullptr;
}

QList<EmployeesWindow*> WithMainWindow::EmployeesWindows() {
    QList<EmployeesWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<EmployeesWindow*>(widget)) {
            windows << window;
        }
    }
    return windows;
}

void WithMainWindow::OpenWithMenu(const QString& path) {
    // Stays set, so later file dialogs get the same answer until a test changes it.
    dialogAnswer_ = path;
    Trigger("N7");
}

QString WithMainWindow::WriteSchedule(const QString& name, const std::vector<std::string>& utf8Lines) const {
    std::string bytes;
    for (const std::string& line : utf8Lines) {
        bytes += Cp1251(line.c_str()) + "\r\n";
    }
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

QColor WithMainWindow::BarColour(int row, int period) const {
    const QWidget* bar = Bar(row, period);
    return bar->palette().color(bar->backgroundRole());
}

void WithMainWindow::DragBar(int row, int period, int dx) {
    QWidget* bar = Bar(row, period);
    main_->findChild<QScrollArea*>()->ensureWidgetVisible(bar);
    const QPoint start(1, kBarPointerY);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    const QPointF to(start.x() + dx, kBarPointerY);
    // Built by hand to report the left button as held during the move.
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    // Local to the bar: with dx 30 the move goes to x 31 and the release to x 1, the same screen
    // point once the bar has shifted by 30.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, (to - QPointF(dx, 0)).toPoint());
}

// Undone commands still count until a new one replaces them.
int WithMainWindow::Steps() const { return main_->Document().History()->count(); }

std::string NamedLine(const std::string& number, const std::string& utf8Name) {
    // Two separators before the name and 23 after it make 25.
    return number + ";;" + Cp1251(utf8Name.c_str()) + std::string(kFieldsPerLine - 2, ';') + "\r\n";
}

}  // namespace employees_test
