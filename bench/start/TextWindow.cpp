// The least a window that shows text does before it appears, beside the minimal window: a main
// window with a menu bar and one label, so it reads the fonts and lays the menu out as the
// planner's window must.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Text Qt window"));
    window.menuBar()->addMenu(QStringLiteral("&Файл"));
    window.setCentralWidget(new QLabel(QStringLiteral("Ф.И.О.")));
    window.resize(792, 564);
    window.show();
    return QApplication::exec();
}
