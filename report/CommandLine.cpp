/*
 * Runs the program from the command line, without windows: Parse turns the arguments into a
 * Request, then Check lists conflicts and norm differences, or Export writes the document.
 * Findings go to `out`, warnings and errors to `err`, and the outcome is the exit code. Bad
 * arguments and core errors travel as exceptions to RunCommandLine, which prints them.
 * UseOffscreenPlatformWithoutDisplay has to be called before the Qt application is created,
 * because Qt picks its platform then.
 */
#include "report/CommandLine.h"

#include <optional>
#include <ostream>

#include <QString>
#include <QStringList>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "platform/ErrorMessage.h"
#include "fileio/FileStore.h"
#include "report/ScheduleReport.h"
#include "report/T7Export.h"

namespace report {

namespace {

constexpr char kCheck[] = "--check";
constexpr char kExport[] = "--export";
constexpr char kYear[] = "--year";
constexpr char kOrganization[] = "--organization";
constexpr char kDepartment[] = "--department";
constexpr char kNorm[] = "--norm";
// Both ends of each range are allowed. The messages in Parse spell these limits out as text, so a
// change here needs one there.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kMaxNorm = 366;
constexpr char kUsage[] =
    "Как вызывать:\n"
    "  vacation-planner --check ФАЙЛ.grf [--norm ДНЕЙ]\n"
    "  vacation-planner --export ФАЙЛ.grf ДОКУМЕНТ.pdf|ДОКУМЕНТ.xlsx [--year ГОД] [--organization ТЕКСТ]\n"
    "                   [--department ТЕКСТ] [--norm ДНЕЙ]\n";

std::string Quoted(const QString& text) { return "«" + text.toStdString() + "»"; }

// What Parse has checked. `output` stays empty for a check, and a header year of 0 means that no
// year was given, which cannot clash with a typed one as those start at 1900.
struct Request {
    bool check = false;
    QString schedule;
    QString output;
    T7Header header;
    int norm = kDefaultNormDays;
};

// A bad request: the message, then how to call.
struct UsageError {
    std::string message;
};

// The text must be a number as a whole: "2027x", an empty text and a value too big for int all
// give nullopt, just as one outside the limits does.
std::optional<int> NumberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

Request Parse(const QStringList& arguments) {
    Request request;
    QStringList positional;
    bool modeSeen = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the argument after the option and moves `i` past it, so the loop does not meet it
        // again as a positional one. It is taken whatever it looks like, even with leading dashes.
        // `argument` still refers to the option, which the message names.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) throw UsageError{"После " + Quoted(argument) + " нужно значение"};
            return arguments[++i];
        };
        if (argument == QLatin1String(kCheck) || argument == QLatin1String(kExport)) {
            if (modeSeen) throw UsageError{"Нужен один из параметров --check и --export, а не оба"};
            modeSeen = true;
            request.check = argument == QLatin1String(kCheck);
        } else if (argument == QLatin1String(kYear)) {
            const QString text = value();
            const std::optional<int> year = NumberIn(text, kFirstYear, kLastYear);
            if (!year) throw UsageError{"Год " + Quoted(text) + " не годится: нужно число от 1900 до 2100"};
            request.header.year = *year;
        } else if (argument == QLatin1String(kNorm)) {
            const QString text = value();
            const std::optional<int> norm = NumberIn(text, 1, kMaxNorm);
            if (!norm) throw UsageError{"Норма " + Quoted(text) + " не годится: нужно число дней от 1 до 366"};
            request.norm = *norm;
        } else if (argument == QLatin1String(kOrganization)) {
            request.header.organization = value();
        } else if (argument == QLatin1String(kDepartment)) {
            // Comes after the known options, so only unknown ones get here. A single dash is not
            // caught: "-x" counts as a file name.
            request.header.department = value();
        } else if (argument.startsWith(QLatin1String("--"))) {
            throw UsageError{"Неизвестный параметр " + Quoted(argument)};
        } else {
            positional << argument;
        }
    }
    // These tests wait until all arguments are read, because options may come in any order:
    // "--year 2027 a.grf --check" is refused only once the mode is known.
    if (!modeSeen) throw UsageError{"Нужен параметр --check или --export"};
    const int wanted = request.check ? 1 : 2;
    if (positional.size() < wanted) {
        throw UsageError{request.check ? "Не указан файл графика" : "Нужны файл графика и файл документа"};
    }
    // Positions count from 0, so index `wanted` is the first one too many: with --check, "a.grf
    // b.grf" names "b.grf".
    if (positional.size() > wanted) throw UsageError{"Лишний параметр " + Quoted(positional[wanted])};
    if (request.check && (!request.header.organization.isEmpty() || !request.header.department.isEmpty() || request.header.year != 0)) {
        throw UsageError{"Параметры --year, --organization и --department нужны только для --export"};
    }
    request.schedule = positional[0];
    if (!request.check) {
        request.output = positional[1];
        // Tested before the schedule is read, so a wrong ending is reported without any work on
        // the files.
        if (!T7FormatOf(request.output)) {
            throw UsageError{"Документ " + Quoted(request.output) + " не годится: нужно имя с окончанием .pdf или .xlsx"};
        }
    }
    return request;
}

core::ScheduleTable ReadSchedule(const QString& path) {
    core::ScheduleTable table;
    core::LoadSchedule(table, fileio::ReadScheduleFile(path));
    return table;
}

QString Period(const ScheduleReport& report, int row, int period) {
    return report.RowName(row) + QStringLiteral(" (") + report.PeriodDates(row, period) + QStringLiteral(")");
}

// Prints what was found even when the check broke off, but then returns failure, which outranks
// found conflicts. Differences from the norm are printed only and do not change the exit code.
int Check(const Request& request, std::ostream& out, std::ostream& err) {
    const ScheduleReport report(ReadSchedule(request.schedule), request.norm);
    const std::vector<core::OverlapPair> conflicts = report.Conflicts();
    int selfNamed = 0;
    for (const core::OverlapPair& pair : conflicts) {
        if (pair.otherRow == pair.row) {
            // A self-named employee can appear in a pair for each period. `selfNamed` holds the
            // row last reported, so three such pairs of row 4 in turn give one line.
            if (pair.row == selfNamed) continue;  // an employee named as his own deputy: one line
            selfNamed = pair.row;
            out << "Пересечение: " << report.RowName(pair.row).toStdString() << " назван своим заместителем\n";
            continue;
        }
        out << "Пересечение: " << Period(report, pair.row, pair.period).toStdString() << " — заместитель "
            << Period(report, pair.otherRow, pair.otherPeriod).toStdString() << "\n";
    }
    for (const ReportEmployee& employee : report.Employees()) {
        if (!employee.differsFromNorm) continue;
        out << "Норма: " << report.RowName(employee.row).toStdString() << " — " << employee.countedTotal
            << " дн. отпуска вместо " << report.NormDays() << "\n";
    }
    // Sends the findings out before anything goes to `err`, so they come first when both streams
    // end in one place.
    out.flush();
    if (!report.CheckError().isEmpty()) {
        err << "Проверка файла " << Quoted(request.schedule) << " не закончена: " << report.CheckError().toStdString() << "\n";
        return kExitFailure;
    }
    return conflicts.empty() ? kExitNoConflict : kExitConflicts;
}

// The report is built only to learn whether the check could finish. If not, a warning is printed
// and the document is still written; conflicts do not affect the exit code here.
int Export(const Request& request, std::ostream& out, std::ostream& err) {
    const core::ScheduleTable table = ReadSchedule(request.schedule);
    const ScheduleReport report(table, request.norm);
    if (!report.CheckError().isEmpty()) {
        err << "Внимание: пересечения в файле " << Quoted(request.schedule) << " найдены не все: "
            << report.CheckError().toStdString() << "\n";
    }
    ExportT7(table, request.header, request.output, request.norm);
    out << "Записан график отпусков " << Quoted(request.output) << "\n";
    return kExitNoConflict;
}

}  // namespace

// Looks for a mode and checks nothing else, starting after the program's name. "--norm 28" alone
// is thus no command line run.
bool IsCommandLineRun(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String(kCheck) || arguments[i] == QLatin1String(kExport)) return true;
    }
    return false;
}

// An empty variable counts as an unset one. All three must be empty, so a platform chosen by the
// user is kept.
void UseOffscreenPlatformWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Bad usage gets the message and the call syntax, a core error its message alone; both return
// failure. Exceptions of other types pass on to the caller.
int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    try {
        const Request request = Parse(arguments);
        return request.check ? Check(request, out, err) : Export(request, out, err);
    } catch (const UsageError& error) {
        err << error.message << "\n" << kUsage;
    } catch (const core::Error& error) {
        err << platform::ErrorMessage(error).toStdString() << "\n";
    }
    return kExitFailure;
}

}  // namespace report
