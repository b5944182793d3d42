// The command line split into options and schedule files.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/StartArguments.h"

namespace {

// Runs app::SplitStartArguments on lists of words and compares the options and files it returns,
// each list in the order given. The rows fix the rule: a word that begins with two dashes is an
// option until a bare "--", which is dropped and makes every later word a file. So --help, --, --,
// b.grf gives the option --help and the files -- and b.grf.
struct SplitCase {
    const char* name;
    QStringList arguments;
    QStringList options;
    QStringList files;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitStartArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStartArguments, KeepsOptionsAndFilesInTheirOrder) {
    const SplitCase& c = GetParam();
    const app::StartArguments split = app::SplitStartArguments(c.arguments);
    EXPECT_EQ(split.options, c.options);
    EXPECT_EQ(split.files, c.files);
}

// The value in --export=plan.pdf stays part of its option, and an empty word is kept as a file
// name. The name of each row becomes part of the test's name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitStartArguments,
    ::testing::Values(
        SplitCase{"Nothing", {}, {}, {}},
        SplitCase{"OneFile", {"examples/otdel.grf"}, {}, {"examples/otdel.grf"}},
        SplitCase{"OneOption", {"--help"}, {"--help"}, {}},
        SplitCase{"MixedKeepOrder",
                  {"--version", "a.grf", "--export=plan.pdf", "b.grf"},
                  {"--version", "--export=plan.pdf"},
                  {"a.grf", "b.grf"}},
        // One dash, or dashes later in the word, make no option.
        SplitCase{"SingleDashIsAFile", {"-", "-x", "plan--2027.grf"}, {}, {"-", "-x", "plan--2027.grf"}},
        SplitCase{"DoubleDashEndsOptions", {"--", "--help", "a.grf"}, {}, {"--help", "a.grf"}},
        SplitCase{"OnlyTheFirstDoubleDashEnds", {"--help", "--", "--", "b.grf"}, {"--help"}, {"--", "b.grf"}},
        SplitCase{"NamesKeptAsGiven",
                  {QStringLiteral("График отпусков 2027.grf"), QStringLiteral(" пробел "), QString()},
                  {},
                  {QStringLiteral("График отпусков 2027.grf"), QStringLiteral(" пробел "), QString()}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
