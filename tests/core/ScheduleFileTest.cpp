// Loading lines into the table and what the window shows for them; writing the table back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "core/DateText.h"
#include "core/ScheduleFile.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/Rounds.h"

namespace core {
namespace {

using coretest::Escaped;
using coretest::FileLine;

// "Сотрудник 1" in Windows-1251.
constexpr std::string_view kName1 = "\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA 1";
// A separator follows each field, the last one included, so a line of empty cells is nothing but
// separators.
constexpr std::string_view kEmptyLine = ";;;;;;;;;;;;;;;;;;;;;;;;;";

// The lines not given stay empty strings, because the array is value-initialized. The index is not
// checked, so a caller must pass no more lines than ScheduleLines holds.
ScheduleLines LinesOf(std::initializer_list<std::string> first) {
    ScheduleLines lines{};
    int i = 0;
    for (const std::string& line : first) {
        lines[i++] = line;
    }
    return lines;
}

// A row loaded from an empty line still gets entries and bar places; they just hold no dates. The
// table counts rows from 1 and the loaded rows from 0, so callers pass loaded[r - 1] together with
// r. Column 25 is left out because loading does not write it.
void ExpectEmptyRow(const ScheduleTable& table, const LoadedRow& row, int r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(row.name, "");
    EXPECT_EQ(row.total, 0);
    EXPECT_EQ(row.firstStart, "");
    EXPECT_EQ(row.firstEnd, "");
    for (int k = 1; k <= kPeriods; ++k) {
        SCOPED_TRACE("period " + std::to_string(k));
        const LoadedPeriod& p = row.periods[k - 1];
        EXPECT_EQ(p.entry, std::to_string(k) + "  -  [ 0 ]");
        EXPECT_EQ(p.days, 0);
        // A bar starts at 4 plus two pixels for each day of the year. No date counts as day 0,
        // which leaves the bare 4.
        EXPECT_EQ(p.barLeft, 4);
        EXPECT_EQ(p.barWidth, 0);
    }
    for (int column = 1; column <= 24; ++column) {
        EXPECT_EQ(table.Cell(column, r), "") << "column " << column;
    }
}

TEST(LoadSchedule, RowsAsRead) {
    ScheduleTable table;
    const std::string line1 = FileLine({"1", "2 5", kName1, "carried text", "01072008", "14072008"});
    // From field 5 on, the fields are start and end pairs: period k takes columns 3 + 2k and 4 +
    // 2k, so period 10 ends in column 24. Each pair here is a different kind of odd or normal
    // date.
    const std::string line2 = FileLine({"2",          "",           "Odd dates", "",
                                        "01.03.2008", "10.03.2008",  // dots: stored as read, counted by digits
                                        "-",          "-",           // no digits: day 0 of month 0, one day
                                        "20122008",   "10012009",    // into the next year: real days, cut
                                        "0103200",    "10032008",    // seven digits: no slashed date
                                        "01/03/2008", "05/03/2008",  // slashed dates stored as read
                                        "05032008",   "",            // start without end
                                        "",           "",           "",          "",
                                        "",           "",           "01012008",  "31122008"});
    const LoadedSchedule loaded = LoadSchedule(table, LinesOf({line1, line2}));

    const LoadedRow& r1 = loaded[0];
    EXPECT_EQ(r1.name, kName1);
    EXPECT_EQ(r1.periods[0].entry, "1 01/07/2008 - 14/07/2008 [ 14 ]");
    EXPECT_EQ(r1.periods[0].days, 14);
    EXPECT_EQ(r1.periods[0].barLeft, 370);  // 1 July is day 183 of 2008
    // Two pixels a day: 14 days are 28 wide, and the left edge above is 4 + 2 * 183 = 370.
    EXPECT_EQ(r1.periods[0].barWidth, 28);
    EXPECT_EQ(r1.periods[1].entry, "2  -  [ 0 ]");
    EXPECT_EQ(r1.periods[9].entry, "10  -  [ 0 ]");
    EXPECT_EQ(r1.periods[9].barLeft, 4);
    EXPECT_EQ(r1.periods[9].barWidth, 0);
    EXPECT_EQ(r1.total, 14);
    EXPECT_EQ(r1.firstStart, "01/07/2008");
    EXPECT_EQ(r1.firstEnd, "14/07/2008");
    // The cells keep the text of the file, here eight bare digits, while the entries and
    // firstStart show the same dates with slashes.
    EXPECT_EQ(table.Cell(1, 1), "1");
    EXPECT_EQ(table.Cell(2, 1), "2 5");
    EXPECT_EQ(table.Cell(3, 1), kName1);
    EXPECT_EQ(table.Cell(4, 1), "carried text");
    EXPECT_EQ(table.Cell(5, 1), "01072008");
    EXPECT_EQ(table.Cell(6, 1), "14072008");

    const LoadedRow& r2 = loaded[1];
    struct Expected {
        std::string_view entry;
        int days;
        int left;
        int width;
    };
    // Days are real days, but a bar stops at the end of 2008. Period 3 has 22 days, of which 12
    // fall in 2008: it starts at 4 + 2 * 355 = 714 and is 24 wide, ending at 738, where the
    // full-year bar of period 10 ends too. Periods 4 and 6 have no width, yet their left edge
    // still follows the start date. Period 2 shows that text without digits counts one day, while
    // the empty pairs of periods 7 to 9 count none.
    const Expected periods[] = {
        {"1 01/03/2008 - 10/03/2008 [ 10 ]", 10, 126, 20},
        {"2  -  [ 1 ]", 1, 4, 2},
        {"3 20/12/2008 - 10/01/2009 [ 22 ]", 22, 714, 24},
        {"4  - 10/03/2008 [ 0 ]", 0, 552, 0},  // 0103200 reads as day 0 of month 10, after March
        {"5 01/03/2008 - 05/03/2008 [ 5 ]", 5, 126, 10},
        {"6 05/03/2008 -  [ 0 ]", 0, 134, 0},
        {"7  -  [ 0 ]", 0, 4, 0},
        {"8  -  [ 0 ]", 0, 4, 0},
        {"9  -  [ 0 ]", 0, 4, 0},
        {"10 01/01/2008 - 31/12/2008 [ 366 ]", 366, 6, 732},
    };
    for (int k = 1; k <= kPeriods; ++k) {
        SCOPED_TRACE("row 2 period " + std::to_string(k));
        const LoadedPeriod& p = r2.periods[k - 1];
        EXPECT_EQ(p.entry, periods[k - 1].entry);
        EXPECT_EQ(p.days, periods[k - 1].days);
        EXPECT_EQ(p.barLeft, periods[k - 1].left);
        EXPECT_EQ(p.barWidth, periods[k - 1].width);
    }
    // The total adds the real days, so period 3 brings all 22 although its bar covers only 12 of
    // them. Periods without a count add 0.
    EXPECT_EQ(r2.total, 10 + 1 + 22 + 5 + 366);
    EXPECT_EQ(r2.firstStart, "01/03/2008");
    EXPECT_EQ(r2.firstEnd, "10/03/2008");
    // Dots, slashes, a lone dash and the seven-digit text all stay in the cells as they were read;
    // only the entries are normalized.
    const std::string_view cells[] = {"01.03.2008", "10.03.2008", "-",          "-",          "20122008", "10012009",
                                      "0103200",    "10032008",   "01/03/2008", "05/03/2008", "05032008", ""};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(table.Cell(5 + i, 2), cells[i]) << "column " << 5 + i;
    }
    EXPECT_EQ(table.Cell(23, 2), "01012008");
    EXPECT_EQ(table.Cell(24, 2), "31122008");

    for (int r = 3; r <= kEmployeeRows; ++r) {
        ExpectEmptyRow(table, loaded[r - 1], r);
    }
}

TEST(LoadSchedule, FirstStartAndEndAreFieldsOfTheFirstEntry) {
    ScheduleTable table;
    // A first period whose start has seven digits: its entry has no start, so the edit stays empty.
    const LoadedSchedule loaded = LoadSchedule(table, LinesOf({FileLine({"1", "", "a", "", "0103200", "10.03.2008"})}));
    // The cell is not empty, but its seven digits make no slashed date. The end, written with
    // dots, has eight digits and does become one.
    EXPECT_EQ(loaded[0].firstStart, "");
    EXPECT_EQ(loaded[0].firstEnd, "10/03/2008");
    EXPECT_EQ(loaded[0].periods[0].entry, "1  - 10/03/2008 [ 0 ]");
}

TEST(LoadSchedule, OverwritesRows1To20AndLeavesColumn25AndRow21) {
    ScheduleTable table;
    // Old text in each cell up to row 21 and column 25 makes the difference visible between a cell
    // that loading empties and one it never writes.
    for (int r = 1; r <= kCarriedRow; ++r) {
        for (int column = 1; column <= kLastColumn; ++column) {
            table.SetCell(column, r, "old " + std::to_string(column));
        }
    }
    // More than 25 fields: everything past field 24 is ignored.
    std::string line = FileLine({"1", "2", "n", "c"});
    // Cutting the final separator lets the x become the text of field 25, with two more fields
    // behind it. Column 25 must still read "old 25" afterwards, so even a filled field 25 is not
    // stored.
    line = line.substr(0, line.size() - 1) + "x;field 26;field 27;";
    const LoadedSchedule loaded = LoadSchedule(table, LinesOf({line}));
    EXPECT_EQ(table.Cell(1, 1), "1");
    EXPECT_EQ(table.Cell(24, 1), "");
    for (int r = 1; r <= kEmployeeRows; ++r) {
        EXPECT_EQ(table.Cell(kLastColumn, r), "old 25") << "row " << r;
    }
    for (int column = 1; column <= kLastColumn; ++column) {
        EXPECT_EQ(table.Cell(column, kCarriedRow), "old " + std::to_string(column)) << "column " << column;
    }
    // No line text was given for these rows, and loading must clear their old cells all the same.
    for (int r = 2; r <= kEmployeeRows; ++r) {
        ExpectEmptyRow(table, loaded[r - 1], r);
    }
}

TEST(LoadSchedule, ShortLinesReadMissingFieldsAsEmpty) {
    ScheduleTable table;
    // The line ends before field 6. Old text in that cell proves that a missing field is written
    // as empty and not just skipped.
    table.SetCell(6, 1, "stale");
    const LoadedSchedule loaded = LoadSchedule(table, LinesOf({"1;;name;;01032008"}));
    EXPECT_EQ(table.Cell(3, 1), "name");
    // The last field has no ";" after it but is still field 5.
    EXPECT_EQ(table.Cell(5, 1), "01032008");
    EXPECT_EQ(table.Cell(6, 1), "");
    EXPECT_EQ(loaded[0].periods[0].entry, "1 01/03/2008 -  [ 0 ]");
    // A start without an end still places the bar: 1 March is day 61 of 2008, so the left edge is
    // 4 + 2 * 61 = 126, with no width.
    EXPECT_EQ(loaded[0].periods[0].barLeft, 126);
    EXPECT_EQ(loaded[0].periods[0].barWidth, 0);
}

// A file written by Linux tools ends its lines with LF alone: all five employees load, and a
// plain save writes them back with CR LF, so a second load shows the same rows.
TEST(LoadSchedule, LfOnlyFileKeepsItsEmployeesThroughASave) {
    std::string bytes;
    for (int r = 1; r <= 5; ++r) {
        // Each employee gets a month of their own, 03 to 07, and a period from the 1st to the 11th
        // up to the 15th. Row r therefore totals 10 + r days, which tells the rows apart if lines
        // were merged or shifted.
        const std::string month = "0" + std::to_string(r + 2);
        bytes += FileLine({std::to_string(r), r == 1 ? "2 3" : "", "name " + std::to_string(r), "",
                           "01" + month + "2008", "1" + std::to_string(r) + month + "2008"}) +
                 "\n";
    }
    ScheduleTable table;
    const LoadedSchedule loaded = LoadSchedule(table, SplitScheduleLines(bytes));
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(table.Cell(1, r), std::to_string(r));
        EXPECT_EQ(loaded[r - 1].name, "name " + std::to_string(r));
        EXPECT_EQ(loaded[r - 1].total, 10 + r);
        EXPECT_EQ(table.Cell(24, r), "");
    }
    EXPECT_EQ(table.Cell(2, 1), "2 3");
    ExpectEmptyRow(table, loaded[5], 6);

    const std::string saved = SaveSchedule(table);
    // The save writes 21 lines however few employees were loaded, one more than a load reads back.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), kLinesWritten);
    // Both searches stop at the first line end, so this holds only if the first LF comes directly
    // after a CR.
    EXPECT_EQ(saved.find("\n"), saved.find("\r\n") + 1) << "the save writes CR LF";
    // A fresh table is used so that a cell the second load failed to fill could not pass on text
    // left from the first.
    ScheduleTable reopened;
    const LoadedSchedule again = LoadSchedule(reopened, SplitScheduleLines(saved));
    for (int r = 1; r <= kEmployeeRows; ++r) {
        for (int column = 1; column <= 24; ++column) {
            EXPECT_EQ(reopened.Cell(column, r), table.Cell(column, r)) << "row " << r << " column " << column;
        }
        EXPECT_EQ(again[r - 1].total, loaded[r - 1].total) << "row " << r;
    }
}

TEST(LoadSchedule, CtrlZEndsTheFileMidLine) {
    ScheduleTable table;
    const std::string bytes = FileLine({"1", "", "a", "", "01032008", "10032008"}) + "\r\n" +
                              "2;;b\x1a"
                              "c;;01042008;\r\n" +
                              FileLine({"3", "", "c"}) + "\r\n";
    const LoadedSchedule loaded = LoadSchedule(table, SplitScheduleLines(bytes));
    EXPECT_EQ(loaded[0].total, 10);
    EXPECT_EQ(table.Cell(1, 2), "2");
    EXPECT_EQ(table.Cell(3, 2), "b");
    EXPECT_EQ(loaded[1].name, "b");
    EXPECT_EQ(table.Cell(5, 2), "");
    ExpectEmptyRow(table, loaded[2], 3);
}

TEST(SaveSchedule, EmptyTableIs21EmptyLines) {
    const ScheduleTable table;
    std::string expected;
    // Even a table without any cells gives the full number of lines, each with all its separators.
    for (int i = 0; i < kLinesWritten; ++i) {
        expected += std::string(kEmptyLine) + "\r\n";
    }
    EXPECT_EQ(SaveSchedule(table), expected);
}

TEST(SaveSchedule, ExactBytes) {
    ScheduleTable table;
    table.SetCell(1, 1, "1");
    table.SetCell(2, 1, "2 5");
    table.SetCell(3, 1, kName1);
    table.SetCell(5, 1, "01072008");
    table.SetCell(6, 1, "14072008");
    // Dates are written as their digits; column 25 too.
    table.SetCell(1, 2, "2");
    // Column 4 keeps its slash because it is free text. From column 5 on only digits are written,
    // so "-" becomes an empty field and "x31y12z2008" becomes 31122008.
    table.SetCell(4, 2, "carried 01/02");
    table.SetCell(5, 2, "01/03/2008");
    table.SetCell(6, 2, "10.03.2008");
    table.SetCell(7, 2, "-");
    table.SetCell(24, 2, "x31y12z2008");
    table.SetCell(25, 2, "a7b");
    // Row 21 is written like the others, although a load takes only the first 20 lines.
    table.SetCell(1, 21, "21");
    // Nothing beyond row 21 or column 25 is written.
    table.SetCell(26, 1, "col26");
    table.SetCell(1, 22, "row22");
    table.SetCell(0, 1, "col0");
    table.SetCell(1, 0, "row0");

    std::string expected;
    expected += "1;2 5;" + std::string(kName1) + ";;01072008;14072008;;;;;;;;;;;;;;;;;;;;\r\n";
    expected += "2;;;carried 01/02;01032008;10032008;;;;;;;;;;;;;;;;;;31122008;7;\r\n";
    for (int r = 3; r <= 20; ++r) {
        expected += std::string(kEmptyLine) + "\r\n";
    }
    expected += "21;;;;;;;;;;;;;;;;;;;;;;;;;\r\n";
    EXPECT_EQ(Escaped(SaveSchedule(table)), Escaped(expected));
}

// Applied by the writer to columns 1..4: a cell can never break a line or add a field.
std::string Guarded(std::string_view text) {
    std::string out(text);
    // One character replaces one, so the length stays the same: "2;3\r\n4" becomes "2,3  4", with
    // two spaces for the CR LF pair.
    for (char& c : out) {
        if (c == ';') {
            c = ',';
        } else if (c == '\r' || c == '\n' || c == kEndOfFile || c == '\0') {
            c = ' ';
        }
    }
    return out;
}

TEST(SaveSchedule, GuardKeeps25FieldsPerLine) {
    ScheduleTable table;
    table.SetCell(1, 1, "1;");
    table.SetCell(2, 1, "2;3\r\n4");
    table.SetCell(3, 1,
                  "a\x1a"
                  "b\nc\rd;");
    table.SetCell(4, 1, ";;;;\r\n");
    table.SetCell(3, 21, "row;21\r\n");
    // A date cell needs no replacement characters: keeping only its digits already drops the
    // separator, the line ends and byte 26, which leaves 01032008.
    table.SetCell(5, 1, "01;03\r2008\n\x1a");
    const std::string saved = SaveSchedule(table);
    const std::string expected = "1,;2,3  4;a b c d,;,,,,  ;01032008;;;;;;;;;;;;;;;;;;;;;\r\n";
    EXPECT_EQ(Escaped(saved.substr(0, saved.find('\n') + 1)), Escaped(expected));
    const ScheduleLines lines = SplitScheduleLines(saved);
    // A separator or line end that slipped through from a cell would change this count on its own
    // line or on those after it.
    for (int r = 1; r <= kLinesRead; ++r) {
        EXPECT_EQ(std::count(lines[r - 1].begin(), lines[r - 1].end(), ';'), kFieldsPerLine) << "line " << r;
    }
    EXPECT_NE(saved.find("\r\n;;row,21  ;;"), std::string::npos);
}

// Every byte but ";", CR, LF, 26 and NUL passes through a save and a load unchanged.
TEST(SaveSchedule, EveryOtherByteSurvivesARoundTrip) {
    std::string allowed;
    for (int b = 0; b < 256; ++b) {
        if (b != ';' && b != '\r' && b != '\n' && b != kEndOfFile && b != 0) {
            allowed.push_back(static_cast<char>(b));
        }
    }
    ScheduleTable table;
    for (int r = 1; r <= kEmployeeRows; ++r) {
        // Turning the alphabet by r puts other bytes at the two ends of the cell in each row,
        // where trimming would show. Row 1 starts with byte 2 and ends with byte 1. Column 3 is
        // turned by 100 more, and column 4 holds the bytes in plain order.
        const std::string rotated = allowed.substr(r) + allowed.substr(0, r);
        table.SetCell(1, r, std::to_string(r));
        table.SetCell(2, r, rotated);
        table.SetCell(3, r, rotated.substr(100) + rotated.substr(0, 100));
        table.SetCell(4, r, allowed);
    }
    ScheduleTable loaded;
    LoadSchedule(loaded, SplitScheduleLines(SaveSchedule(table)));
    for (int r = 1; r <= kEmployeeRows; ++r) {
        for (int column = 1; column <= 4; ++column) {
            ASSERT_EQ(Escaped(loaded.Cell(column, r)), Escaped(table.Cell(column, r)))
                << "row " << r << " column " << column;
        }
    }
}

// Random tables with every kind of cell: after save and load, rows 1..20 columns 1..24 come
// back guarded (columns 1..4) and as digits (dates).
TEST(SaveSchedule, RandomTablesRoundTrip) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // round comes back on the next run.
    std::mt19937 random(20080301);
    // The NUL piece is given its length, because a string_view made from a plain literal would
    // stop at the NUL and be empty.
    const std::string_view pieces[] = {"01032008", "01/03/2008", "1.3.2008", "-",    ";",
                                       "\r",       "\n",         "\r\n",     "\x1a", "2 5",
                                       " ",        "",           "\xD1\xEE", "\xFF", std::string_view("\0", 1)};
    auto randomText = [&] {
        std::string text;
        // Zero to four pieces are joined, so empty cells occur too, and pieces can meet:
        // "1.3.2008" and "2 5" give "1.3.20082 5", which a date column brings back as 13200825.
        const int count = static_cast<int>(random() % 5);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        return text;
    };
    for (int round = 0; round < testsupport::Rounds(200); ++round) {
        ScheduleTable table;
        // Row 21 and column 25 get random text as well. It is saved but must not turn up in the 24
        // columns and 20 rows compared below.
        for (int r = 1; r <= kCarriedRow; ++r) {
            for (int column = 1; column <= kLastColumn; ++column) {
                table.SetCell(column, r, randomText());
            }
        }
        ScheduleTable loaded;
        LoadSchedule(loaded, SplitScheduleLines(SaveSchedule(table)));
        for (int r = 1; r <= kEmployeeRows; ++r) {
            for (int column = 1; column <= 24; ++column) {
                const std::string& original = table.Cell(column, r);
                const std::string expected = column <= 4 ? Guarded(original) : DigitsOnly(original);
                ASSERT_EQ(Escaped(loaded.Cell(column, r)), Escaped(expected))
                    << "round " << round << " row " << r << " column " << column << " original \"" << Escaped(original)
                    << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace core
