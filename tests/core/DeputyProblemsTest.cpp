// Deputy lists as the user writes them: what is wrong with a list, which lists of a file are no
// lists of numbers, and that one bad list never takes the conflicts of the other rows away.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/DeputyList.h"
#include "core/Overlap.h"
#include "core/ScheduleFile.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

using coretest::Escaped;
using coretest::FileLine;
using coretest::MarksText;

std::string ProblemsText(const std::vector<DeputyFieldProblem>& problems) {
    static const char* const kNames[] = {"not a number", "negative", "no such employee", "own row", "not read"};
    std::string text;
    for (const DeputyFieldProblem& p : problems) {
        text += std::string(kNames[static_cast<int>(p.problem)]) + " \"" + p.field + "\"; ";
    }
    return text;
}

TEST(DeputyListProblems, EachNumberThatNamesNoOtherEmployee) {
    struct Case {
        std::string_view list;
        int row;
        std::string_view problems;
    };
    const Case cases[] = {
        {"2 4", 3, ""},
        {"", 3, ""},
        {"  20  1 ", 3, ""},
        {"0", 3, "no such employee \"0\"; "},
        {"21", 3, "no such employee \"21\"; "},
        {"2 99 4 25", 3, "no such employee \"99\"; no such employee \"25\"; "},
        {"3", 3, "own row \"3\"; "},
        {"03 +3", 3, "own row \"03\"; own row \"+3\"; "},
        {"-0", 3, "no such employee \"-0\"; "},
        // A list that is no list of numbers is one problem: it names nobody at all.
        {"2,4", 3, "not a number \"2,4\"; "},
        {"2 Петров", 3, "not a number \"Петров\"; "},
        {"2 -4 x", 3, "negative \"-4\"; "},
        // Past the twentieth field nothing is read.
        {"1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 1 2 4", 3, "not read \"2 4\"; "},
        {"1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 1   ", 3, ""},
    };
    EmployeeRows everybody;
    everybody.set();
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.list));
        EXPECT_EQ(ProblemsText(DeputyListProblems(c.list, c.row, everybody)), c.problems);
    }
}

// A row with no name and no date in any period stands for nobody: a number of it is told as one
// past the last row; a name, or a lone start or end date, makes a row somebody.
TEST(DeputyListProblems, ARowThatIsNobodyIsNoEmployee) {
    ScheduleTable table;
    table.SetCell(kNameColumn, 2, "Petrov");
    table.SetCell(StartColumn(10), 4, "01062027");
    table.SetCell(EndColumn(1), 5, "x");
    table.SetCell(kNameColumn, 6, " \t\xa0");  // blanks alone
    table.SetCell(kDeputiesColumn, 7, "2");    // a list alone
    const EmployeeRows rows = RowsWithEmployees(table);
    std::string present;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        if (rows[static_cast<std::size_t>(row)]) {
            present += std::to_string(row) + " ";
        }
    }
    EXPECT_EQ(present, "2 4 5 ");
    EXPECT_EQ(ProblemsText(DeputyListProblems("2 4 5 6 7 15 21", 1, rows)),
              "no such employee \"6\"; no such employee \"7\"; no such employee \"15\"; no such employee \"21\"; ");
    EXPECT_EQ(ProblemsText(DeputyListProblems("2", 2, rows)), "own row \"2\"; ");
}

// A department of twelve: everyone's deputy is the next one (the last one's is the first), and
// everyone's period 1 overlaps the next one's. Row 3's list is the case's text.
ScheduleLines Department(std::string_view rowThreeList) {
    ScheduleLines lines;
    for (int row = 1; row <= 12; ++row) {
        char start[16];
        char end[16];
        std::snprintf(start, sizeof start, "%02d062027", row);
        std::snprintf(end, sizeof end, "%02d062027", row + 1);
        const std::string deputy = row == 3 ? std::string(rowThreeList) : std::to_string(row % 12 + 1);
        lines[static_cast<std::size_t>(row - 1)] = FileLine({std::to_string(row), deputy, "name", "", start, end});
    }
    return lines;
}

std::string AllMarked() {
    BarMarks marks;
    for (int row = 1; row <= 12; ++row) {
        marks.Mark(row, 1);
    }
    return MarksText(marks);
}

// Whatever row 3's list holds, every other row keeps its marks; a list that is no list of numbers
// is the one reported once the file is open.
TEST(DeputyListsOfAFile, ABadListNeverUnmarksTheRowsAfterIt) {
    struct Case {
        std::string_view list;
        bool reported;
        std::string_view badField;
    };
    const Case cases[] = {
        {"2,4", true, "2,4"},
        {"4, 5", true, "4,"},
        {"Петров", true, "Петров"},
        {"4 -1", true, "-1"},
        {"0", false, ""},
        {"21", false, ""},
        {"3", false, ""},  // its own row: each of its periods overlaps
                           // itself
        {"4", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Escaped(c.list));
        ScheduleTable table;
        LoadSchedule(table, Department(c.list));
        BarMarks marks;
        ASSERT_NO_THROW(MarkOverlaps(table, marks));
        // Row 2 names row 3, so row 3 is marked whatever its own list says.
        EXPECT_EQ(MarksText(marks), AllMarked());
        const std::vector<UnreadableDeputyList> unreadable = UnreadableDeputyLists(table);
        ASSERT_EQ(unreadable.size(), c.reported ? 1U : 0U);
        if (c.reported) {
            EXPECT_EQ(unreadable[0].row, 3);
            EXPECT_EQ(unreadable[0].text, c.list);
            EXPECT_EQ(unreadable[0].badField, c.badField);
            EXPECT_EQ(unreadable[0].negative, c.badField == "-1");
        }
    }
}

// Row 3 is the only one that names row 4: with its list unreadable, row 4's period is marked
// only through row 4's own list.
TEST(DeputyListsOfAFile, ABadListNamesNobodyOfIt) {
    ScheduleLines lines = Department("4");
    lines[3] = FileLine({"4", "", "name", "", "04062027", "05062027"});  // row 4 names nobody
    ScheduleTable table;
    LoadSchedule(table, lines);
    BarMarks marks;
    MarkOverlaps(table, marks);
    EXPECT_TRUE(marks.IsMarked(4, 1));
    lines[2] = FileLine({"3", "4,", "name", "", "03062027", "04062027"});
    LoadSchedule(table, lines);
    MarkOverlaps(table, marks);
    EXPECT_FALSE(marks.IsMarked(4, 1));
    EXPECT_TRUE(marks.IsMarked(3, 1));  // row 2 names it
    EXPECT_TRUE(marks.IsMarked(5, 1));  // row 5 names row 6
}

TEST(UnreadableDeputyLists, EveryEmployeeRowInOrder) {
    ScheduleTable table;
    table.SetCell(kDeputiesColumn, 2, "1 x");
    table.SetCell(kDeputiesColumn, 7, "1 2");
    table.SetCell(kDeputiesColumn, 20, "-5");
    table.SetCell(kDeputiesColumn, kCarriedRow, "y");  // not an employee row
    const std::vector<UnreadableDeputyList> lists = UnreadableDeputyLists(table);
    ASSERT_EQ(lists.size(), 2U);
    EXPECT_EQ(lists[0].row, 2);
    EXPECT_EQ(lists[0].badField, "x");
    EXPECT_FALSE(lists[0].negative);
    EXPECT_EQ(lists[1].row, 20);
    EXPECT_EQ(lists[1].text, "-5");
    EXPECT_TRUE(lists[1].negative);
}

}  // namespace
}  // namespace core
