// One step of a user's work on the heaviest schedule there is, as a process of its own, so that
// /usr/bin/time -v measures its whole time and memory (scripts/bench-worst.sh runs every step):
// 20 employees, each naming all 20 rows as deputies, 10 periods each that all overlap one
// another, and a name of 2.6 MB per employee (a file of 52 MB).
//
//   worst_file_steps make FILE          writes the schedule
//   worst_file_steps open FILE          the main window opens it ("Открыть график")
//   worst_file_steps hover FILE         ...and the pointer rests on a bar and on a name
//   worst_file_steps print FILE FOLDER  ...started in FOLDER, then "Печать", and the viewer shows
//                                       what it was handed, prints it (to a PDF file in FOLDER)
//                                       and saves it as a PDF there
//   worst_file_steps make-name FILE     writes one employee with a name of 50 MB instead
//   worst_file_steps name FILE          the main window opens it and paints the row
//   worst_file_steps grid FILE FOLDER   ...started in FOLDER, then "Сотрудники" opens and paints
//                                       the grid with that name in it
//
// Each step prints how long its parts took. Runs offscreen. Only the open step keeps the
// one-second pause after loading; hover and print open the file without it.
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPrinter>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "core/ViewerRequestFile.h"
#include "employees/EmployeesWindow.h"
#include "platform/Seams.h"
#include "viewer/SchedulePages.h"
#include "viewer/ScheduleView.h"
#include "viewer/ViewerLauncher.h"
#include "window/ScheduleWindow.h"

namespace {

using employees::EmployeesWindow;
using window::ScheduleWindow;

constexpr std::size_t kNameBytes = 2'600'000;
constexpr int kFirstStart = 153;  // 1 June 2008, as a day of the year
constexpr int kPeriodDays = 30;

// "dd" "mm" "2008" of day `dayOfYear` of 2008.
std::string Compact2008(int dayOfYear) {
    static constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (dayOfYear > kMonthDays[month]) {
        dayOfYear -= kMonthDays[month++];
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d2008", dayOfYear, month + 1);
    return text;
}

core::ScheduleTable WorstTable() {
    core::ScheduleTable table;
    std::string everyone;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        everyone += (row > 1 ? " " : "") + std::to_string(row);
    }
    // "Александрова Екатерина " in Windows-1251, over and over.
    const std::string word = "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0\xEE\xE2\xE0 \xC5\xEA\xE0\xF2\xE5\xF0\xE8\xED\xE0 ";
    std::string name;
    while (name.size() < kNameBytes) {
        name += word;
    }
    name.resize(kNameBytes);
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kDeputiesColumn, row, everyone);
        table.SetCell(core::kNameColumn, row, std::to_string(row) + name.substr(std::to_string(row).size()));
        for (int k = 1; k <= core::kPeriods; ++k) {
            // All within June and July: every period shares days with every other.
            const int start = kFirstStart + k + row % 3;
            table.SetCell(core::StartColumn(k), row, Compact2008(start));
            table.SetCell(core::EndColumn(k), row, Compact2008(start + kPeriodDays - 1));
        }
    }
    return table;
}

// One employee named by 50 MB of "Я", with one period.
std::string HugeNameLine() {
    constexpr std::size_t kHugeNameBytes = 50u * 1024 * 1024;
    std::string line = "1;;";
    line.append(kHugeNameBytes, '\xDF');
    line += ";;01032008;10032008;";
    return line;
}

void Report(const char* part, const QElapsedTimer& timer) {
    std::printf("%-28s %8lld ms\n", part, static_cast<long long>(timer.elapsed()));
    std::fflush(stdout);
}

// Opens `file` in a new main window; `pause` keeps the one-second pause after loading.
std::unique_ptr<ScheduleWindow> OpenWindow(const QString& file, bool pause) {
    platform::Seams& seams = platform::CurrentSeams();
    if (!pause) {
        seams.pause = [](int) {};
    }
    seams.askFileName = [file](QWidget*, platform::FileDialogKind) { return std::optional<QString>(file); };
    seams.showError = [](QWidget*, const QString& message) {
        std::fprintf(stderr, "error shown: %s\n", message.left(300).toLocal8Bit().constData());
    };
    auto window = std::make_unique<ScheduleWindow>();
    window->show();
    QElapsedTimer timer;
    timer.start();
    window->findChild<QAction*>(QStringLiteral("N7"))->trigger();
    QApplication::processEvents();
    Report(pause ? "open (with the 1 s pause)" : "open (without the pause)", timer);
    return window;
}

void Hover(QWidget& window, const char* objectName) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(objectName));
    if (widget == nullptr) {
        std::fprintf(stderr, "no widget %s\n", objectName);
        return;
    }
    const QPoint at(2, 2);
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    Report((std::string("hover ") + objectName).c_str(), timer);
}

int Print(ScheduleWindow& window, const QString& folder) {
    int handed = -1;
    platform::CurrentSeams().startDetached = [&handed](const QString&, const QStringList& arguments, const QString&) {
        // The viewer inherits the handed file; this copy of it stands for that.
        const qsizetype option = arguments.indexOf(QLatin1String(core::kHandoverOption));
        handed = option < 0 ? -1 : ::dup(arguments.value(option + 1).toInt());
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAction*>(QStringLiteral("N4"))->trigger();
    Report("print: list and hand-over", timer);
    if (handed < 0) {
        return 1;
    }

    timer.restart();
    const std::unique_ptr<QWidget> shown = viewer::ViewerLauncher::start(
        {QStringLiteral("help.exe"), QLatin1String(core::kHandoverOption), QString::number(handed)}, folder,
        QCoreApplication::applicationDirPath());
    shown->show();
    QApplication::processEvents();
    Report("viewer: window shown", timer);
    const auto* view = dynamic_cast<viewer::ScheduleView*>(shown.get());
    if (view == nullptr) {
        return 1;
    }

    timer.restart();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("printed.pdf")));
    viewer::SchedulePages::setUpPage(printer);
    view->pages().print(printer);
    Report("viewer: printed", timer);

    timer.restart();
    view->pages().savePdf(QDir(folder).filePath(QStringLiteral("saved.pdf")));
    Report("viewer: saved as PDF", timer);
    return 0;
}

}  // namespace

// The row panel of the first employee painted, name and all.
void PaintFirstRow(QWidget& window) {
    QElapsedTimer timer;
    timer.start();
    if (auto* row = window.findChild<QWidget*>(QStringLiteral("Panel1"))) {
        row->grab();
    }
    Report("first row painted", timer);
}

// "Сотрудники" opened and its grid painted, the name's column widened as a user would.
int ShowGrid(QWidget& window) {
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAction*>(QStringLiteral("N3"))->trigger();
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (auto* grid = qobject_cast<EmployeesWindow*>(shown); grid != nullptr && grid->isVisible()) {
            grid->Grid()->setColumnWidth(1, 600);
            grid->repaint();
            grid->grab();
            Report("employees grid shown and painted", timer);
            return 0;
        }
    }
    std::fprintf(stderr, "no employees window\n");
    return 1;
}

int main(int argc, char** argv) {
    if (argc >= 3 && (std::string(argv[1]) == "make" || std::string(argv[1]) == "make-name")) {
        std::ofstream out(argv[2], std::ios::binary);
        out << (std::string(argv[1]) == "make" ? core::SaveSchedule(WorstTable()) : HugeNameLine());
        return out ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: %s make|open|hover|print|make-name|name|grid FILE [FOLDER]\n", argv[0]);
        return 2;
    }
    const QString step = arguments.at(1);
    const QString file = QDir(arguments.at(2)).absolutePath();
    const QString folder = arguments.size() >= 4 ? QDir(arguments.at(3)).absolutePath() : QString();
    // The work files go where the program starts: the folder given, never where this was run.
    if (!folder.isEmpty()) {
        QDir::setCurrent(folder);
    }
    // The open step keeps the pause after loading; the others open without it, as they measure
    // what comes after.
    const std::unique_ptr<ScheduleWindow> window = OpenWindow(file, step == QLatin1String("open"));
    if (step == QLatin1String("hover")) {
        Hover(*window, "Panel2");  // the first bar of the first row
        Hover(*window, "Label1");  // the first employee's name
        return 0;
    }
    if (step == QLatin1String("name")) {
        PaintFirstRow(*window);
        return 0;
    }
    if (step == QLatin1String("grid") && !folder.isEmpty()) {
        return ShowGrid(*window);
    }
    if (step == QLatin1String("print") && !folder.isEmpty()) {
        try {
            return Print(*window, folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "print failed: %s\n", error.what());
            return 1;
        }
    }
    return step == QLatin1String("open") ? 0 : 2;
}
