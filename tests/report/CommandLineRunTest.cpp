// The command line's runs in the process: several files with a staff list, the streams each
// text goes to, and the exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include <QFile>
#include <QTemporaryDir>

#include "report/CommandLineRun.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::CalmSchedule;
using reporttest::ConflictSchedule;
using reporttest::WriteSchedule;

// Runs RunCheck and RunExport inside the test process on schedule files written to a temporary
// folder. A test fills a ReportRequest, RunWith gives the run two string streams and returns
// status, output and errors together as an Outcome, and the test compares them. The fixture's two
// schedules and staff list are built to disagree in known places, so the expected lines follow
// from the names, days and line numbers written there.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The callable is a template parameter, so one helper serves both runs; it needs to accept a
// request and two streams and return the exit status.
template <typename Run>
Outcome RunWith(Run run, const ReportRequest& request) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(request, out, err);
    return {status, out.str(), err.str()};
}

// std::getline drops the line ends, so a newline at the end of the text adds no empty entry, and
// an empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class CommandLineRun : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers below run in order of declaration and write
    // their files into this folder.
    QTemporaryDir dir_;
    QString conflicts_ = WriteSchedule(QDir(dir_.path()), QStringLiteral("Склад.grf"), ConflictSchedule());
    // Row 2 is renamed to a person the staff list does not have, which gives the check someone it
    // cannot match.
    QString calm_ = WriteSchedule(QDir(dir_.path()), QStringLiteral("Касса.grf"), [] {
        core::ScheduleTable table = CalmSchedule();
        reporttest::SetEmployee(table, 2, QStringLiteral("Петрова Анна Ивановна"), "");
        return table;
    }());
    QString staff_ = reporttest::WriteText(QDir(dir_.path()), QStringLiteral("штат.csv"),
                                           QStringLiteral("ФИО;Должность;Табельный номер;Подразделение;Дней отпуска\n"
                                                          "Иванов Иван Иванович;Кладовщик;1;Склад;28\n"
                                                          "Петров П. П.;Грузчик;2;Склад;14\n"
                                                          "Сидоров Сидор Сидорович;Кассир;3;Касса;28\n")
                                               .toUtf8());
};

TEST_F(CommandLineRun, CheckListsEveryFilesProblems) {
    ReportRequest request;
    request.files = {conflicts_, calm_};
    request.staffList = staff_;
    // Both files get a unit, and the expected list accordingly holds no line about a missing one.
    request.units = {{conflicts_, QStringLiteral("Склад")}, {calm_, QStringLiteral("Касса")}};
    const Outcome run = RunWith(RunCheck, request);
    EXPECT_EQ(run.status, kExitProblems);
    EXPECT_EQ(run.err, "");
    const std::string conflicts = conflicts_.toStdString();
    const std::string calm = calm_.toStdString();
    // The whole list is compared, so order matters: files as requested, then rows within a file.
    // Петрова gets two lines. She is in no staff list and the request sets no norm, yet her 13
    // days are still measured against 28.
    const std::vector<std::string> expected = {
        "«" + conflicts +
            "», строка 1, Иванов Иван Иванович: пересечение с заместителем Петров Пётр Петрович (строка 2): "
            "01.05.2027–14.05.2027 и 10.05.2027–23.05.2027",
        // «Петров П. П.» of the staff list is Петров Пётр Петрович, whose 14 days are his due.
        // Иванов and Сидоров stand in both files: the same people planned twice.
        "«" + calm + "», строка 1, Иванов Иван Иванович: тот же сотрудник списка (строка 2) уже в графике: «" +
            conflicts + "», строка 1",
        "«" + calm +
            "», строка 2, Петрова Анна Ивановна: нет в списке сотрудников: должность и табельный номер в форме пусты",
        "«" + calm + "», строка 2, Петрова Анна Ивановна: за 2027 год 13 дн. отпуска, а положено 28",
        "«" + calm + "», строка 3, Сидоров Сидор Сидорович: тот же сотрудник списка (строка 4) уже в графике: «" +
            conflicts + "», строка 3",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(CommandLineRun, CheckOfACleanPlanSaysNothing) {
    ReportRequest request;
    request.files = {calm_};
    request.units = {{calm_, QStringLiteral("Касса")}};
    // A norm of 13 fits the 13 days of row 2 and turns the two people with 28 days into the ones
    // reported.
    request.norm = 13;
    request.year = 2027;
    const Outcome run = RunWith(RunCheck, request);
    EXPECT_EQ(Lines(run.out).size(), 2U);  // Иванов and Сидоров have 28 days, not 13
    request.norm = 28;
    request.staffList.clear();
    core::ScheduleTable table = CalmSchedule();
    reporttest::SetPeriod(table, 2, 1, "01062027", "28062027");  // Петров: 27 counted (12 June)
    // This single day brings the 27 counted days of June to 28, so row 2 meets the norm exactly
    // like the other two and nothing is left to report.
    reporttest::SetPeriod(table, 2, 2, "01072027", "01072027");
    request.files = {WriteSchedule(QDir(dir_.path()), QStringLiteral("clean.grf"), table)};
    request.units = {{request.files.front(), QStringLiteral("Касса")}};
    const Outcome clean = RunWith(RunCheck, request);
    EXPECT_EQ(clean.status, kExitClean) << clean.out;
    EXPECT_EQ(clean.out, "");
}

// A deputy number of a row with no name and no period is told as one past the last row is.
TEST_F(CommandLineRun, CheckNamesADeputyNumberOfAnEmptyRow) {
    core::ScheduleTable table = CalmSchedule();
    table.SetCell(core::kDeputiesColumn, 2, "15");
    ReportRequest request;
    request.files = {WriteSchedule(QDir(dir_.path()), QStringLiteral("empty-row.grf"), table)};
    request.units = {{request.files.front(), QStringLiteral("Касса")}};
    request.year = 2027;
    const Outcome run = RunWith(RunCheck, request);
    EXPECT_EQ(run.status, kExitProblems);
    // A substring is looked for, so other problem lines in the output do not disturb the test.
    EXPECT_NE(run.out.find("строка 2, Петров Пётр Петрович: в списке замов номер 15 — такого сотрудника нет "
                           "(строка 15 пуста)"),
              std::string::npos)
        << run.out;
}

TEST_F(CommandLineRun, FilesThatCannotBeReadStopEverything) {
    struct Case {
        QStringList files;
        QString staff;
        const char* says;
    };
    // The file exists and can be read, but its content gives no schedule row. The length 8 covers
    // the four escaped bytes and the four letters.
    const QString notSchedule =
        reporttest::WriteText(QDir(dir_.path()), QStringLiteral("photo.grf"), QByteArray("\xff\xd8\xff\xe0JFIF", 8));
    // The first case puts a readable file before a missing one: a single bad file must stop the
    // whole run, with nothing printed about the good one.
    const Case cases[] = {
        {{calm_, dir_.filePath(QStringLiteral("missing.grf"))}, {}, "файл не найден"},
        {{notSchedule}, {}, "нет ни одной строки графика"},
        {{calm_}, dir_.filePath(QStringLiteral("нет.csv")), "Не удалось прочитать список сотрудников"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        ReportRequest request;
        request.files = c.files;
        request.staffList = c.staff;
        request.output = dir_.filePath(QStringLiteral("t7.xlsx"));
        // Both runs finish while this list is being built, before the first pass of the loop, so
        // the check for the output file below covers the export too.
        for (const auto& run : {RunWith(RunCheck, request), RunWith(RunExport, request)}) {
            EXPECT_EQ(run.status, kExitFailure);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        }
        EXPECT_FALSE(QFile::exists(request.output));
    }
}

TEST_F(CommandLineRun, ExportWritesAllTheSameAndTellsTheProblemsOnTheErrorStream) {
    ReportRequest request;
    request.files = {conflicts_};
    request.output = dir_.filePath(QStringLiteral("t7.xlsx"));
    const Outcome run = RunWith(RunExport, request);
    // This status tells of problems in the plan, not of a missing document: the file is written
    // and must exist.
    EXPECT_EQ(run.status, kExitProblems);
    // Exact equality also shows that no problem line slips into the output stream.
    EXPECT_EQ(run.out, "Записан график отпусков «" + request.output.toStdString() + "»\n");
    EXPECT_NE(run.err.find("пересечение с заместителем"), std::string::npos) << run.err;
    EXPECT_TRUE(QFile::exists(request.output));
}

}  // namespace
}  // namespace report
