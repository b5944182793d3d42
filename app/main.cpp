// Program start: the application, the main window, the message loop until the window closes.
#include <QApplication>

#include "TForm1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Closing the main window ends the loop by itself; no other window is asked to close.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* form = new TForm1;
    form->show();
    form->activateWindow();
    const int code = QApplication::exec();
    delete form;
    return code;
}
