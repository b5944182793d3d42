// Program start: --help and --version answered at once; --check, --export, --notices and --order run
// without a window (and without a display); otherwise the application, the main window with the
// schedule named on the command line, and the message loop until the window closes.
#include <malloc.h>

#include <iostream>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>

#include "app/CommandLine.h"
#include "app/FirstActivationCall.h"
#include "app/QuietStart.h"
#include "app/StartFiles.h"
#include "platform/DeferredIcons.h"
#include "platform/StandardDialogTexts.h"
#include "report/CommandLineRun.h"
#include "report/T7Export.h"
#include "window/ScheduleWindow.h"

namespace {

void Print(const QString& text, std::ostream& stream) {
    stream << text.toStdString();
    stream.flush();
}

// A document of a thousand pages grows and frees large buffers page by page; glibc's default
// hands the memory back to the system each time and takes it again at once, which costs a
// third of the time. A run of seconds keeps it instead.
constexpr int kKeptHeapBytes = 512 << 20;
constexpr int kHeapPadBytes = 64 << 20;

int RunReportMode(const app::CommandLine& line) {
    switch (line.mode) {
    case app::RunMode::Check:
        return report::RunCheck(line.request, std::cout, std::cerr);
    case app::RunMode::Notices:
        return report::RunNotices(line.request, line.range, std::cout, std::cerr);
    case app::RunMode::Order:
        return report::RunOrder(line.request, line.range, std::cout, std::cerr);
    case app::RunMode::Export:
    case app::RunMode::Window:
        break;
    }
    return report::RunExport(line.request, std::cout, std::cerr);
}

// --check, --export and --notices: a document is drawn offscreen, whatever display there is.
int RunReport(const app::CommandLine& line, int argc, char** argv) {
    app::SilenceQtMessages(report::kExitFailure);
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    mallopt(M_TOP_PAD, kHeapPadBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapPadBytes);
    const bool pdf = line.mode == app::RunMode::Notices ||
                     ((line.mode == app::RunMode::Export || line.mode == app::RunMode::Order) &&
                      report::T7FormatOf(line.request.output) == report::T7Format::Pdf);
    if (pdf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return RunReportMode(line);
    }
    QCoreApplication application(argc, argv);
    return RunReportMode(line);
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    app::CommandLine line = app::ParseCommandLine(arguments);
    // Answered before any application object: no display is needed for them.
    if (line.help) {
        Print(app::HelpText(), std::cout);
        return 0;
    }
    if (line.version) {
        Print(app::VersionText(), std::cout);
        return 0;
    }
    if (line.mode != app::RunMode::Window) {
        if (!line.error.isEmpty()) {
            Print(app::UsageErrorText(line.error), std::cerr);
            return app::kUsageErrorCode;
        }
        return RunReport(line, argc, argv);
    }
    // A word with one dash may be one of Qt's own options (-platform, -style): only the
    // application object knows them, so such a line is judged once it stands.
    if (!line.error.isEmpty() && !app::HasSingleDashWord(arguments)) {
        Print(app::UsageErrorText(line.error), std::cerr);
        return app::kUsageErrorCode;
    }

    if (app::NoDisplayForWindow()) {
        Print(QString::fromUtf8(app::kNoDisplayMessage), std::cerr);
        return app::kNoDisplayExitCode;
    }
    app::GuardWindowStart();
    QApplication application(argc, argv);
    app::EndWindowStartGuard();
    if (!line.error.isEmpty()) {
        line = app::ParseCommandLine(QApplication::arguments());
        if (!line.error.isEmpty()) {
            Print(app::UsageErrorText(line.error), std::cerr);
            return app::kUsageErrorCode;
        }
        if (line.mode != app::RunMode::Window) {
            app::SilenceQtMessages(report::kExitFailure);
            return RunReportMode(line);
        }
    }
    // The T-7 header fields are remembered under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("vacation-planner"));
    QCoreApplication::setApplicationName(QStringLiteral("vacation-planner"));
    // File dialogs and message box buttons in Russian, like the rest of the window.
    const auto dialogTexts = platform::StandardDialogTexts::install(application);
    platform::DeferRarelyShownIcons();
    // The menus stay in the window, where its keys and its layout expect them; asking the desktop
    // for a global menu bar would also wait on the session bus at every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Closing the main window ends the loop by itself; no other window is asked to close.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* form = new window::ScheduleWindow;
    const QStringList files = line.files;
    app::FirstActivationCall::Install(*form, [form, files] { app::OpenStartFiles(*form, files); });
    form->show();
    form->activateWindow();
    const int code = QApplication::exec();
    // What others see of the open schedule, the lock beside its file, goes now; the window's
    // hundreds of controls need no taking apart one by one when the process ends anyway.
    form->Document().LetGoOfFile();
    return code;
}
