// Rebuilding a row from its entries: date cells as digits, bars and total from the two dates.
#include <gtest/gtest.h>

#include <string>

#include "core/PeriodEntry.h"
#include "core/RowDisplay.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

PeriodEntries InitialEntries() {
    PeriodEntries entries;
    for (int k = 1; k <= kPeriods; ++k) {
        entries[k - 1] = InitialPeriodEntry(k);
    }
    return entries;
}

void FillRow(ScheduleTable& table, int row, const std::string& text) {
    for (int column = 1; column <= kLastColumn; ++column) {
        table.SetCell(column, row, text);
    }
}

TEST(RefreshRow, EntriesAsBuiltEmptyTheRow) {
    ScheduleTable table;
    FillRow(table, 5, "old");
    RowLayout layout;
    layout.total = 77;
    for (BarPlace& bar : layout.bars) {
        bar = BarPlace{true, 100, 20};
    }
    RefreshRow(table, 5, InitialEntries(), layout);
    for (int column = 5; column <= 24; ++column) {
        EXPECT_EQ(table.Cell(column, 5), "") << "column " << column;
    }
    for (int k = 1; k <= kPeriods; ++k) {
        EXPECT_FALSE(layout.bars[k - 1].visible) << "bar " << k;
    }
    EXPECT_EQ(layout.total, 0);
    // Only the date columns of that row are written.
    for (const int column : {1, 2, 3, 4, 25}) {
        EXPECT_EQ(table.Cell(column, 5), "old") << "column " << column;
    }
}

TEST(RefreshRow, CellsBarsAndTotal) {
    struct Expected {
        std::string_view startCell;
        std::string_view endCell;
        BarPlace bar;
    };
    ScheduleTable table;
    FillRow(table, 19, "row 19");
    FillRow(table, 21, "row 21");
    PeriodEntries entries = InitialEntries();
    entries[0] = "1 01/03/2008 - 10/03/2008 [ 10 ]";
    entries[1] = "2 01/04/2008 - 10/04/2008 [ 99 ]";   // the bracketed count is not read
    entries[2] = "3 10/03/2008 - 05/03/2008 [ 0 ]";    // end before start: stored, hidden
    entries[3] = "4 05/03/2008 -  [ 0 ]";              // no end
    entries[4] = "5 05/05/2008 - 05/05/2008 [ 1 ]";    // one day: two pixels
    entries[5] = "6 01.06.2008 - 1/6/2008x [ 3 ]";     // odd texts: cells get their digits; month 16
    entries[6] = "7 20/12/2008 - 10/01/2009 [ 22 ]";   // over the year end: real days, cut at the frame
    entries[7] = "8 01/01/2009 - 31/12/2009 [ 365 ]";  // placed on the 2008 timeline
    entries[9] = "10 01/01/2008 - 31/12/2008 [ 366 ]";
    RowLayout layout;
    RefreshRow(table, 20, entries, layout);
    const Expected expected[] = {
        {"01032008", "10032008", {true, 126, 20}},
        {"01042008", "10042008", {true, 188, 20}},
        {"10032008", "05032008", {false, 0, 0}},
        {"05032008", "", {false, 0, 0}},
        {"05052008", "05052008", {true, 256, 2}},
        {"01062008", "162008", {true, 310, 428}},
        {"20122008", "10012009", {true, 714, 24}},
        {"01012009", "31122009", {true, 6, 730}},
        {"", "", {false, 0, 0}},
        {"01012008", "31122008", {true, 6, 732}},
    };
    for (int k = 1; k <= kPeriods; ++k) {
        SCOPED_TRACE("period " + std::to_string(k));
        const Expected& e = expected[k - 1];
        EXPECT_EQ(table.Cell(StartColumn(k), 20), e.startCell);
        EXPECT_EQ(table.Cell(EndColumn(k), 20), e.endCell);
        const BarPlace& bar = layout.bars[k - 1];
        EXPECT_EQ(bar.visible, e.bar.visible);
        if (e.bar.visible) {
            EXPECT_EQ(bar.left, e.bar.left);
            EXPECT_EQ(bar.width, e.bar.width);
        }
    }
    EXPECT_EQ(layout.total, 10 + 10 + 1 + 214 + 22 + 365 + 366);
    EXPECT_EQ(table.Cell(kLastColumn, 20), "");
    for (int column = 1; column <= kLastColumn; ++column) {
        EXPECT_EQ(table.Cell(column, 19), "row 19");
        EXPECT_EQ(table.Cell(column, 21), "row 21");
    }
}

}  // namespace
}  // namespace core
