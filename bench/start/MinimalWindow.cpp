// The yardstick for the program's start: the least a Qt program does to show a window of the
// main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.resize(792, 564);
    window.show();
    return QApplication::exec();
}
