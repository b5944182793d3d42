// Both "Выход" items and the window's own close end the program at once: no question, nothing
// saved, and no other window of the program asked to close.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>
#include <sstream>

#include "tests/gui/window/WindowTestFixture.h"

namespace window_test {
namespace {

// Runs the real event loop and ends it in each of three ways, with a second window open to record
// any request to close. The exit is queued before exec() starts, and a fallback timer ends the
// loop with code 1, so code 0 shows that the exit itself worked. The probe stays visible
// throughout, so Qt's quitting on the last closed window cannot be what ends the loop.
class CloseProbe : public QWidget {
public:
    bool askedToClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        askedToClose = true;
        event->accept();
    }
};

enum class ExitWay { FileMenuExit, MenuBarExit, WindowClose };

void PrintTo(ExitWay way, std::ostream* out) {
    *out << (way == ExitWay::FileMenuExit  ? "FileMenuExit"
             : way == ExitWay::MenuBarExit ? "MenuBarExit"
                                           : "WindowClose");
}

class Exit : public WindowTest, public ::testing::WithParamInterface<ExitWay> {};

TEST_P(Exit, EndsTheMessageLoopAtOnceLeavingOtherWindowsAlone) {
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})}));
    StartEdit(1)->setFocus();
    StartEdit(1)->setText(QStringLiteral("05032008"));  // an unsaved change
    CloseProbe other;
    other.show();
    const QFileInfo workFile(form->StartFolder().Path() + QStringLiteral("/temp.st"));
    // Both values are read now, before the exit, to be compared with the file's state after it.
    const bool workFileBefore = workFile.exists();
    const QDateTime workFileTime = workFile.lastModified();
    // Opening the schedule used a dialog; forgetting it lets the check below count just those
    // raised by the exit.
    dialogs.clear();

    // exec() blocks, so the exit is posted as a zero timer that fires once the loop is running.
    QTimer::singleShot(0, form.get(), [this] {
        switch (GetParam()) {
        case ExitWay::FileMenuExit:
            TriggerMenu("N2");
            break;
        case ExitWay::MenuBarExit:
            TriggerMenu("N6");
            break;
        case ExitWay::WindowClose:
            form->close();
            break;
        }
    });
    QTimer giveUp;  // only if the exit failed to end the loop
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    const int code = QApplication::exec();

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(other.askedToClose);
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(dialogs.empty());
    // The cell still has the file's start date: the text put in the edit did not reach the
    // schedule on the way out.
    EXPECT_EQ(Cell(5, 1), "01032008");
    // A new QFileInfo, since the old one may answer from its cache.
    QFileInfo after(workFile.filePath());
    EXPECT_EQ(after.exists(), workFileBefore);
    if (workFileBefore) {
        EXPECT_EQ(after.lastModified(), workFileTime);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, Exit,
                         ::testing::Values(ExitWay::FileMenuExit, ExitWay::MenuBarExit, ExitWay::WindowClose),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
}  // namespace window_test
