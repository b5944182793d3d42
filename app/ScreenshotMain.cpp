// Takes the picture of the main window for the documentation: the window as the program
// shows it, with a schedule loaded, read back from the screen.
//   vacation-planner-screenshot SCHEDULE.grf OUTPUT.png
#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "platform/Guard.h"
#include "platform/Seams.h"
#include "window/ScheduleWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: vacation-planner-screenshot SCHEDULE.grf OUTPUT.png\n", stderr);
        return 2;
    }
    platform::CurrentSeams().pause = [](int) {};  // the picture needs no pause
    window::ScheduleWindow form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fputs("the window did not become active\n", stderr);
        return 1;
    }
    // Read-only: taking the picture puts no lock beside the sample.
    const bool loaded =
        platform::RunGuarded(&form, [&] { form.Document().Open(arguments.at(1), document::OpenMode::ReadOnly); });
    if (!loaded) {
        return 1;
    }
    QTest::qWait(300);  // let the window system draw what the program painted
    const QRect frame = form.frameGeometry();
    const QPixmap shot = form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(arguments.at(2)) ? 0 : 1;
}
