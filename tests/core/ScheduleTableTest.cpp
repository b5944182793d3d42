// The table stores any cell and reads a never-written one as empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ScheduleTable.h"

namespace core {
namespace {

// Column comes first, in the argument order of Cell and SetCell, so {25, 1} in the lists below is
// column 25 of row 1.
struct Address {
    int column;
    int row;
};

std::string Where(const Address& a) { return "(" + std::to_string(a.column) + ", " + std::to_string(a.row) + ")"; }

TEST(ScheduleTable, NeverWrittenCellsAreEmpty) {
    const ScheduleTable table;
    // The pairs step across columns 24 to 26 and rows 20 to 22, then go far out on one axis or
    // both. 1 << 30 still fits an int, but a lookup that multiplied it into a flat index would
    // overflow.
    const Address addresses[] = {{0, 0},   {1, 1},   {24, 20},     {25, 1},      {25, 20},    {1, 21},
                                 {25, 21}, {26, 22}, {1000, 5000}, {0, 1 << 30}, {1 << 30, 0}};
    for (const Address& a : addresses) {
        SCOPED_TRACE(Where(a));
        EXPECT_EQ(table.Cell(a.column, a.row), "");
    }
}

TEST(ScheduleTable, EveryCellWrittenReadsBackAndOnlyThatCell) {
    ScheduleTable table;
    const std::vector<Address> addresses = {{1, 1},  {24, 20}, {25, 1},  {1, 21},      {25, 21},     {0, 0},
                                            {26, 1}, {1, 22},  {26, 22}, {1000, 5000}, {5000, 1000}, {99999, 99999}};
    // All cells are written before the first is read, so a write landing on another cell's place
    // shows up as a wrong text. Each text carries its index: {25, 1} gets "cell 2".
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        table.SetCell(addresses[i].column, addresses[i].row, "cell " + std::to_string(i));
    }
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE(Where(addresses[i]));
        EXPECT_EQ(table.Cell(addresses[i].column, addresses[i].row), "cell " + std::to_string(i));
    }
    // Neighbours of the written cells, on both sides of the declared size, stay empty.
    for (const Address a :
         std::vector<Address>{{2, 1}, {1, 2}, {24, 21}, {25, 22}, {27, 22}, {1000, 5001}, {1001, 5000}}) {
        SCOPED_TRACE(Where(a));
        EXPECT_EQ(table.Cell(a.column, a.row), "");
    }
}

TEST(ScheduleTable, OverwriteAndEmptyAndBinaryTexts) {
    ScheduleTable table;
    table.SetCell(3, 5, "first");
    table.SetCell(3, 5, "second");
    EXPECT_EQ(table.Cell(3, 5), "second");
    // Writing an empty text leaves the cell reading just like one never written.
    table.SetCell(3, 5, "");
    EXPECT_EQ(table.Cell(3, 5), "");
    // The length has to be given: without it the string would end at the zero byte, after "a".
    const std::string binary("a\0;\r\n\x1a\xff", 7);
    table.SetCell(700, 800, binary);
    EXPECT_EQ(table.Cell(700, 800), binary);
}

TEST(ScheduleTable, NegativeAddressIsARangeError) {
    const ScheduleTable table;
    // Zero is a valid column and row, as the tests above read and write (0, 0); the error starts
    // at -1 on either axis.
    EXPECT_THROW(table.Cell(2, -1), RangeError);
    EXPECT_THROW(table.Cell(5, -1000000), RangeError);
    EXPECT_THROW(table.Cell(-1, 1), RangeError);
}

}  // namespace
}  // namespace core
