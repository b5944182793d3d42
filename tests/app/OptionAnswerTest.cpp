// What the program answers to its options before a window is made.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/OptionAnswer.h"

namespace {

// Feeds lists of options to app::AnswerOptions and checks what comes back: nothing when a window
// should open, otherwise an exit code with a text for output or for errors. Each row of the table
// names the kind of answer it expects, and the test body picks its checks by that kind. Help and
// version must end with 0 and no error text. A usage error must end with 2, no output and this
// message, with the option's name in place of %1.
const QString kUsageError = QStringLiteral(
    "vacation-planner: неизвестный параметр «%1»\n"
    "Список параметров: vacation-planner --help\n");

enum class Expected { Window, Help, Version, UsageError };

struct OptionCase {
    const char* name;
    QStringList options;
    Expected expected;
    // Stays empty in rows that expect no usage error, as only that branch reads it.
    QString unknown;  // the option a usage error names
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class AnswerOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AnswerOptions, AnswersOrLeavesItToTheWindow) {
    const OptionCase& c = GetParam();
    const std::optional<app::OptionAnswer> answer = app::AnswerOptions(c.options);
    if (c.expected == Expected::Window) {
        EXPECT_FALSE(answer.has_value());
        // An empty optional is the right answer here, so the test must end before the assertion
        // that a value exists.
        return;
    }
    ASSERT_TRUE(answer.has_value());
    switch (c.expected) {
        case Expected::Help:
            EXPECT_EQ(answer->exitCode, 0);
            EXPECT_TRUE(answer->output.startsWith(QStringLiteral("Использование: vacation-planner "))) << answer->output.toStdString();
            EXPECT_TRUE(answer->output.contains(QStringLiteral("--version"))) << answer->output.toStdString();
            EXPECT_TRUE(answer->errors.isEmpty());
            break;
        case Expected::Version:
            EXPECT_EQ(answer->exitCode, 0);
            EXPECT_EQ(answer->output, QStringLiteral("vacation-planner %1\n").arg(QStringLiteral(VP_TEST_PROJECT_VERSION)));
            EXPECT_TRUE(answer->errors.isEmpty());
            break;
        case Expected::UsageError:
            EXPECT_EQ(answer->exitCode, 2);
            EXPECT_TRUE(answer->output.isEmpty());
            // One arg() call does not scan the text it puts in, so "--%1%2" appears whole in the
            // expected message.
            EXPECT_EQ(answer->errors, kUsageError.arg(c.unknown));
            break;
        case Expected::Window:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerOptions,
    ::testing::Values(
        OptionCase{"NoOptions", {}, Expected::Window, {}},
        OptionCase{"Help", {"--help"}, Expected::Help, {}},
        OptionCase{"Version", {"--version"}, Expected::Version, {}},
        OptionCase{"HelpBeforeVersion", {"--version", "--help"}, Expected::Help, {}},
        OptionCase{"Unknown", {"--bogus"}, Expected::UsageError, "--bogus"},
        // A mistyped option is never passed over because another one was right.
        OptionCase{"UnknownAfterHelp", {"--help", "--vresion"}, Expected::UsageError, "--vresion"},
        OptionCase{"CaseMatters", {"--HELP"}, Expected::UsageError, "--HELP"},
        OptionCase{"NoValueTaken", {"--version=2"}, Expected::UsageError, "--version=2"},
        // A name with a percent sign is shown as it is.
        OptionCase{"PercentInName", {"--%1%2"}, Expected::UsageError, "--%1%2"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

}  // namespace
