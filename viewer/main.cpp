// help.exe: shows the print list or the help text that the planner asks for: the request it hands
// over on the command line, or, started by hand, the one left in the file "hlp".
#include <exception>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include "platform/Seams.h"
#include "platform/StandardDialogTexts.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerLauncher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto dialogTexts = platform::StandardDialogTexts::install(app);
    QApplication::setApplicationDisplayName(QString::fromUtf8(viewer::kAppTitle));
    platform::SetMessageTitle(QString::fromUtf8(viewer::kAppTitle));
    QString message;
    try {
        const auto window = viewer::ViewerLauncher::start(QCoreApplication::arguments(), QDir::currentPath(),
                                                          QCoreApplication::applicationDirPath());
        window->show();
        return QApplication::exec();
    } catch (const viewer::ViewerError& error) {
        message = error.message();
    } catch (const std::exception& error) {
        message =
            QStringLiteral("Просмотр прерван из-за внутренней ошибки: %1").arg(QString::fromLocal8Bit(error.what()));
    }
    QMessageBox::critical(nullptr, QString::fromUtf8(viewer::kAppTitle), message);
    return 1;
}
