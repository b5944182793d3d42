// The program's command line without the main window, made the way main() makes it; used to
// time --check and --export.
#include <iostream>

#include <QGuiApplication>
#include <QStringList>

#include "report/CommandLine.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!report::IsCommandLineRun(arguments)) {
        std::cerr << "Нужен параметр --check или --export\n";
        return report::kExitFailure;
    }
    report::UseOffscreenPlatformWithoutDisplay();
    QGuiApplication application(argc, argv);
    return report::RunCommandLine(arguments, std::cout, std::cerr);
}
