// Program start: the application, the main window, the message loop until the window closes.
#include <QApplication>
#include <QTranslator>

#include "platform/StandardDialogTexts.h"
#include "window/ScheduleWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // File dialogs and message box buttons in Russian, like the rest of the window.
    const auto dialogTexts = platform::StandardDialogTexts::install(application);
    // Closing the main window ends the loop by itself; no other window is asked to close.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* form = new ScheduleWindow;
    form->show();
    form->activateWindow();
    const int code = QApplication::exec();
    delete form;
    return code;
}
