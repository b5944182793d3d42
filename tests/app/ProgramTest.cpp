// The built program answers its options without a display: nothing of the window system is
// started before they are answered.
#include <ostream>
#include <string>

#include <QProcess>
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

}  // namespace
