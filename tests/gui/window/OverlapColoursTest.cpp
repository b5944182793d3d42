// The colours the window paints after a load: maroon exactly for the bars of overlapping
// employee and deputy periods, navy for every other bar, hidden or shown.
#include <set>
#include <utility>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

using BarId = std::pair<int, int>;  // row, period

// Writes a small schedule to a file, opens it through the menu and compares the colour of all 200
// bars, 20 rows of 10 periods, with the set of bars that must be maroon. A bar outside that set
// must be navy, so a bar marked needlessly fails a case just as a missed one does. Both sides of a
// clash belong in the set, the employee's bar and the deputy's. The last test repeats one of the
// schedules to check the bar's width too.
struct ColourCase {
    const char* name;
    std::vector<std::string> lines;
    std::set<BarId> maroon;
};
// Without this overload googletest would show a failing case as the raw bytes of the struct
// instead of its name.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

// Builds a deputy list of twenty times "5 " and then "2", which makes row 2 the twenty-first
// deputy. Row 5 gets no line in that case, so only the last number could cause a clash.
std::string TwentyFivesThenTwo() {
    std::string list;
    for (int i = 0; i < 20; ++i) {
        list += "5 ";
    }
    return list + "2";
}

class OverlapColours : public WindowTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(OverlapColours, MarkExactlyTheOverlappingPairs) {
    const ColourCase& c = GetParam();
    OpenWithMenu(WriteSchedule(c.lines));
    // An unusual deputy list such as "0 25", and a period with only one of its dates, must open
    // without any message. A message would end the case here, before a colour is compared.
    ASSERT_TRUE(errors.isEmpty()) << Utf8(errors.join("\n"));
    for (int row = 1; row <= 20; ++row) {
        for (int period = 1; period <= 10; ++period) {
            const bool marked = c.maroon.count({row, period}) > 0;
            EXPECT_EQ(BarColour(row, period), marked ? kMaroon : kNavy) << "row " << row << ", period " << period;
        }
    }
}

// Periods count with both end days: 1 to 10 March clashes with 10 to 20 March, but not with 11 to
// 20 March. In OwnRowAsDeputy row 1 is its own deputy, so periods 1 and 3 clash with themselves,
// while period 2 lacks an end and stays navy. Deputies 0 and 25 match none of the rows 1 to 20.
// DeputyNamedByAnother has the deputy in the row above the one that names it; the shared days are
// 1 and 2 March.
INSTANTIATE_TEST_SUITE_P(
    Window, OverlapColours,
    ::testing::Values(ColourCase{"SharedLastDay",
                                 {ScheduleLine("1", "2", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"10032008", "20032008"}})},
                                 {{1, 1}, {2, 1}}},
                      ColourCase{"NextDay",
                                 {ScheduleLine("1", "2", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"11032008", "20032008"}})},
                                 {}},
                      ColourCase{"TwoDeputiesOneSpace",
                                 {ScheduleLine("1", "2 3", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"05032008", "06032008"}}),
                                  ScheduleLine("3", "", "", {{"09032008", "12032008"}})},
                                 {{1, 1}, {2, 1}, {3, 1}}},
                      ColourCase{"TwoDeputiesTwoSpacesAndLeadingSpace",
                                 {ScheduleLine("1", " 2  3", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"05032008", "06032008"}}),
                                  ScheduleLine("3", "", "", {{"09032008", "12032008"}})},
                                 {{1, 1}, {2, 1}, {3, 1}}},
                      ColourCase{"TwentyFirstDeputyIgnored",
                                 {ScheduleLine("1", TwentyFivesThenTwo(), "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"05032008", "06032008"}})},
                                 {}},
                      ColourCase{"OwnRowAsDeputy",
                                 {ScheduleLine("1", "1", "",
                                               {{"01032008", "10032008"}, {"01052008", ""}, {"01062008", "02062008"}})},
                                 {{1, 1}, {1, 3}}},
                      ColourCase{"StartWithoutEndNeverMarked",
                                 {ScheduleLine("1", "2", "", {{"01032008", ""}}),
                                  ScheduleLine("2", "", "", {{"01032008", "10032008"}})},
                                 {}},
                      // A period of no days is no vacation: it neither marks nor is marked.
                      ColourCase{"DeputyStartAfterItsEnd",
                                 {ScheduleLine("1", "2", "", {{"05032008", "05032008"}}),
                                  ScheduleLine("2", "", "", {{"10032008", "05032008"}})},
                                 {}},
                      ColourCase{"AcrossTheYearEnd",
                                 {ScheduleLine("1", "2", "", {{"20122008", "10012009"}}),
                                  ScheduleLine("2", "", "", {{"05012009", "07012009"}})},
                                 {{1, 1}, {2, 1}}},
                      ColourCase{"DeputiesZeroAndTwentyFive",
                                 {ScheduleLine("1", "0 25", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "", "", {{"01032008", "10032008"}})},
                                 {}},
                      ColourCase{"DeputyNamedByAnother",
                                 {ScheduleLine("1", "", "", {{"01032008", "10032008"}}),
                                  ScheduleLine("2", "1", "", {{"05022008", "02032008"}})},
                                 {{1, 1}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

using OverlapPainting = WindowTest;

// A bar without days is no vacation: loading shows it at width 0, and it never turns maroon,
// nor does the bar it would clash with.
TEST_F(OverlapPainting, BarWithoutDaysIsNeverMaroon) {
    // 5 March is row 1's only day and also the end date in row 2. Row 2's period runs from 10
    // March back to 5 March and so has no days, which is why the common date makes no clash.
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "2", "", {{"05032008", "05032008"}}),
                                ScheduleLine("2", "", "", {{"10032008", "05032008"}})}));
    EXPECT_EQ(Bar(2, 1)->width(), 0);
    EXPECT_EQ(BarColour(2, 1), kNavy);
    EXPECT_EQ(BarColour(1, 1), kNavy);
}

}  // namespace
}  // namespace window_test
