// The built program answers its options without a display: nothing of the window system is
// started before they are answered.
#include <ostream>
#include <string>
#include <utility>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/OptionAnswer.h"

namespace {

struct ProgramCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString output;
    QString errors;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class ProgramOptions : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramOptions, AnswerWithoutADisplay) {
    const ProgramCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VP_TEST_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(30000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), c.output);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOptions,
    ::testing::Values(
        ProgramCase{"Version", {"--version"}, 0, QStringLiteral("vacation-planner " VP_TEST_PROJECT_VERSION "\n"), {}},
        ProgramCase{"HelpWithAFile", {"schedule.grf", "--help"}, 0, app::AnswerOptions({"--help"})->output, {}},
        ProgramCase{"UnknownOption",
                    {"--bogus", "schedule.grf"},
                    2,
                    {},
                    QStringLiteral("vacation-planner: неизвестный параметр «--bogus»\n"
                                   "Список параметров: vacation-planner --help\n")}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

// The program's command line through the real program, without a display: --check reads a
// schedule file and says by its exit code whether any vacation overlaps a deputy's.
TEST(ProgramCheck, ExitCodeTellsConflictsNoneAndUnreadable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return dir.filePath(name);
    };
    const QString conflict = write(QStringLiteral("conflict.grf"),
                                   "1;2;A;;01062027;14062027;;;;;;;;;;;;;;;;;;;;\r\n"
                                   "2;;B;;10062027;20062027;;;;;;;;;;;;;;;;;;;;\r\n");
    const QString apart = write(QStringLiteral("apart.grf"),
                                "1;2;A;;01062027;14062027;;;;;;;;;;;;;;;;;;;;\r\n"
                                "2;;B;;01072027;10072027;;;;;;;;;;;;;;;;;;;;\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    const auto run = [&](const QString& file) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VP_TEST_PROGRAM), {QStringLiteral("--check"), file});
        EXPECT_TRUE(program.waitForFinished(30000));
        return std::make_pair(program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()));
    };
    const auto [conflictCode, conflictText] = run(conflict);
    EXPECT_EQ(conflictCode, 1);
    EXPECT_TRUE(conflictText.contains(QStringLiteral("A")) && conflictText.contains(QStringLiteral("B")))
        << conflictText.toStdString();
    EXPECT_EQ(run(apart).first, 0);
    EXPECT_EQ(run(dir.filePath(QStringLiteral("missing.grf"))).first, 2);
}

}  // namespace
