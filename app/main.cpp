// Program start: options answered at once; otherwise the application, the main window with the
// schedule named on the command line, and the message loop until the window closes.
#include <iostream>

#include <QApplication>
#include <QGuiApplication>
#include <QTranslator>

#include "app/FirstActivationCall.h"
#include "app/OptionAnswer.h"
#include "app/StartArguments.h"
#include "app/StartFiles.h"
#include "platform/StandardDialogTexts.h"
#include "report/CommandLine.h"
#include "window/ScheduleWindow.h"

int main(int argc, char** argv) {
    QStringList given;
    for (int i = 1; i < argc; ++i) {
        given << QString::fromLocal8Bit(argv[i]);
    }
    // --check and --export run without the window, and without a display too.
    if (report::IsCommandLineRun(QStringList{QString::fromLocal8Bit(argv[0])} + given)) {
        report::UseOffscreenPlatformWithoutDisplay();
        QGuiApplication application(argc, argv);
        return report::RunCommandLine(QGuiApplication::arguments(), std::cout, std::cerr);
    }
    // Before the application object: --help and --version need no display.
    if (const auto answer = app::AnswerOptions(app::SplitStartArguments(given).options)) {
        return app::PrintAnswer(*answer);
    }

    QApplication application(argc, argv);
    // The T-7 header fields are remembered under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("vacation-planner"));
    QCoreApplication::setApplicationName(QStringLiteral("vacation-planner"));
    // Qt has taken its own arguments (-platform, -style, ...) out of this list.
    const QStringList files = app::SplitStartArguments(QApplication::arguments().mid(1)).files;
    // File dialogs and message box buttons in Russian, like the rest of the window.
    const auto dialogTexts = platform::StandardDialogTexts::install(application);
    // Closing the main window ends the loop by itself; no other window is asked to close.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* form = new ScheduleWindow;
    app::FirstActivationCall::Install(*form, [form, files] { app::OpenStartFiles(*form, files); });
    form->show();
    form->activateWindow();
    const int code = QApplication::exec();
    delete form;
    return code;
}
