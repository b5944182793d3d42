// The text form of a period and its fields.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/PeriodEntry.h"

namespace core {
namespace {

TEST(PeriodEntry, BuiltFromDatesAndDays) {
    struct Case {
        int period;
        std::string_view start;
        std::string_view end;
        int days;
        std::string_view entry;
    };
    // The separators stay when a date is missing: period 4 with two empty dates gives the number,
    // two spaces, the dash and two more spaces before the bracket.
    const Case cases[] = {
        {3, "01/07/2008", "14/07/2008", 14, "3 01/07/2008 - 14/07/2008 [ 14 ]"},
        {4, "", "", 0, "4  -  [ 0 ]"},
        {10, "01/01/2008", "31/12/2008", 366, "10 01/01/2008 - 31/12/2008 [ 366 ]"},
        {1, "05/03/2008", "", 0, "1 05/03/2008 -  [ 0 ]"},
        {2, "", "10/03/2008", 0, "2  - 10/03/2008 [ 0 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        EXPECT_EQ(BuildPeriodEntry(c.period, c.start, c.end, c.days), c.entry);
        // The overload that fills a caller's string must replace what it holds. The old text is
        // longer than each expected entry, so appending to it or leaving a tail would both show.
        std::string reused = "an older and much longer entry text that is replaced";
        BuildPeriodEntry(reused, c.period, c.start, c.end, c.days);
        EXPECT_EQ(reused, c.entry);
    }
}

TEST(PeriodEntry, FieldsKeepTheirPlaces) {
    struct Case {
        std::string_view entry;
        std::string_view start;
        std::string_view end;
        std::string_view days;
    };
    // A missing start must not let the end slide into its place: in the period 2 case the date
    // after the dash stays the end and the start reads as empty. A bare number, the form
    // InitialPeriodEntry gives, has none of the three fields.
    const Case cases[] = {
        {"3 01/07/2008 - 14/07/2008 [ 14 ]", "01/07/2008", "14/07/2008", "14"},
        {"4  -  [ 0 ]", "", "", "0"},
        {"1 05/03/2008 -  [ 0 ]", "05/03/2008", "", "0"},
        {"2  - 10/03/2008 [ 0 ]", "", "10/03/2008", "0"},
        {"7", "", "", ""},
        {"10", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        EXPECT_EQ(EntryStart(c.entry), c.start);
        EXPECT_EQ(EntryEnd(c.entry), c.end);
        EXPECT_EQ(EntryDays(c.entry), c.days);
    }
}

TEST(PeriodEntry, InitialEntryIsThePeriodNumber) {
    for (int period = 1; period <= 10; ++period) {
        EXPECT_EQ(InitialPeriodEntry(period), std::to_string(period));
    }
}

}  // namespace
}  // namespace core
