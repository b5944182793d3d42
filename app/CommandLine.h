#pragma once
// The program's command line, read by one QCommandLineParser: "--option=value" and
// "--option value" both work, "--" ends the options, an unknown option is named. Without
// --check, --export, --notices or --order the words left are the schedule files the window opens.
//   vacation-planner [FILE.grf]
//   vacation-planner --check [--staff LIST] [--year N] [--norm DAYS] FILE.grf...
//   vacation-planner --export FILE.grf... --output OUT.pdf|OUT.xlsx [--staff LIST] [--year N]
//                    [header fields] [--department T] [--norm DAYS]
//   vacation-planner --export FILE.grf OUT.pdf      (the older form: a last word ending in .pdf
//                                                    or .xlsx is the document)
//   vacation-planner --notices FILE.grf... --from DD.MM.YYYY --to DD.MM.YYYY --output OUT.pdf
//                    [--staff LIST] [--organization T] [--hr-position T] [--hr-name T]
//                    [--date DD.MM.YYYY] [--first-number N]
//   vacation-planner --order FILE.grf... --from DD.MM.YYYY --to DD.MM.YYYY --output OUT.pdf|OUT.xlsx
//                    [--staff LIST] [--organization T] [--okpo CODE] [--number T] [--date DD.MM.YYYY]
//                    [--head-position T] [--head-name T]
// Every report takes --unit FILE=UNIT (one per file) and --department UNIT (for one file).
// A new run of its own (another document) is one more RunMode with its flag in the table of
// modes in CommandLine.cpp; the options shared by every report are parsed for it already.
#include <QString>
#include <QStringList>

#include "report/DateRange.h"
#include "report/ReportRequest.h"

namespace app {

inline constexpr int kUsageErrorCode = 2;

enum class RunMode { Window, Check, Export, Notices, Order };

struct CommandLine {
    RunMode mode = RunMode::Window;
    bool help = false;
    bool version = false;
    QStringList files;              // the window's files (Window)
    report::ReportRequest request;  // everything else (Check, Export, Notices)
    report::DateRange range;        // the days the vacations start in (Notices, Order)
    QString error;                  // a usage error in Russian, without the hint to --help
};

// `arguments` with the program's name first, as main() gets them.
CommandLine ParseCommandLine(const QStringList& arguments);

// Whether an argument starts with a single dash: Qt's own options (-platform, -style) look so,
// and only the application object knows them.
bool HasSingleDashWord(const QStringList& arguments);

QString HelpText();
QString VersionText();
// The usage error and how to see the options, as printed to standard error.
QString UsageErrorText(const QString& error);

}  // namespace app
