// A bar moved from the keyboard by whole days: calendar days, the timeline's places, its ends.
#include <gtest/gtest.h>

#include <string_view>

#include "core/BarStep.h"

namespace core {
namespace {

struct StepCase {
    const char* what;
    // Compact digits work like a dotted or slashed date. A text that names no calendar day, such
    // as 31/04/2008 or xx, makes the step count in pixels from left instead.
    std::string_view start;
    // Signed: negative steps go to earlier dates.
    int days;
    // In rows with a real date this is that date's own place, so the two must be changed together.
    int left;
    // Two pixels a day; left + width may reach 738 but not pass it.
    int width;
    int expected;
};

// The place of day d of 2008 is 2d + 4.
constexpr int PlaceOf(int dayOf2008) { return 2 * dayOf2008 + 4; }

// With a real date the step goes through the calendar and then to a place, so its pixel length can
// vary: 28/02/2027 plus one day is 1 March, from 122 to 126, because 29 February keeps its place.
// Without one, each day is two pixels: 190 - 14 = 176. Steps past an end are shortened to 6 or 738
// - width.
TEST(SteppedBarLeft, MovesByCalendarDaysWithinTheTimeline) {
    const StepCase cases[] = {
        {"a day later", "05/03/2008", 1, PlaceOf(65), 20, PlaceOf(66)},
        {"a day earlier", "05/03/2008", -1, PlaceOf(65), 20, PlaceOf(64)},
        {"a week later", "05/03/2008", 7, PlaceOf(65), 20, PlaceOf(72)},
        {"a week earlier", "05/03/2008", -7, PlaceOf(65), 20, PlaceOf(58)},
        {"compact start", "05032008", 1, PlaceOf(65), 20, PlaceOf(66)},
        {"29 February of a leap year", "28/02/2008", 1, PlaceOf(59), 2, PlaceOf(60)},
        {"past 29 February's place in 2027", "28/02/2027", 1, PlaceOf(59), 2, PlaceOf(61)},
        {"back over 29 February's place in 2027", "01/03/2027", -1, PlaceOf(61), 2, PlaceOf(59)},
        {"a week over the month end in 2027", "25/02/2027", 7, PlaceOf(56), 2, PlaceOf(64)},
        {"last day of the year stays", "31/12/2027", 1, PlaceOf(366), 2, PlaceOf(366)},
        {"a week from near the end stops at the end", "28/12/2027", 7, PlaceOf(363), 2, PlaceOf(366)},
        {"a longer bar stops where it still fits", "20/12/2027", 7, PlaceOf(355), 20, 738 - 20},
        {"a bar cut at the right end does not go on", "28/12/2027", 1, PlaceOf(363), 8, PlaceOf(363)},
        {"a week from near the start stops at the start", "03/01/2027", -7, PlaceOf(3), 2, PlaceOf(1)},
        {"first day of the year stays", "01/01/2027", -1, PlaceOf(1), 2, PlaceOf(1)},
        {"a whole year cannot move", "01/01/2008", 1, PlaceOf(1), 732, PlaceOf(1)},
        {"no real date moves by pixels", "31/04/2008", 1, 190, 4, 192},
        {"no real date moves back by pixels", "31/04/2008", -7, 190, 4, 176},
        {"no real date stops at the start", "xx", -7, 10, 4, 6},
        {"no move", "05/03/2008", 0, PlaceOf(65), 20, PlaceOf(65)},
    };
    for (const StepCase& c : cases) {
        // The row's text is the only clue to which case failed, as the loop runs on after a
        // mismatch.
        EXPECT_EQ(SteppedBarLeft(c.start, c.days, c.left, c.width), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace core
