// The rules the windows hand to the core: a typed date, the employees grid both ways, the print
// list, the viewer request file, file breaks, bar spans and the texts the edits show.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/BarGeometry.h"
#include "core/EmployeesGrid.h"
#include "core/FileBreaks.h"
#include "core/PeriodEntry.h"
#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "core/TypedDate.h"
#include "core/ViewerRequestFile.h"

namespace core {
namespace {

// The date the edited field showed before: a typo keeps it.
constexpr char kHeld[] = "05/03/2008";

struct TypedCase {
    const char* name;
    DateField which;
    const char* typed;
    const char* other;
    const char* editText;
    const char* entry;
    DateForm form = DateForm::Date;
};

const TypedCase kTypedCases[] = {
    {"start_digits", DateField::Start, "01032008", "10/03/2008", "01/03/2008", "3 01/03/2008 - 10/03/2008 [ 10 ]"},
    {"end_with_separators", DateField::End, "1.0-0.3/2008", "01/03/2008", "10/03/2008",
     "3 01/03/2008 - 10/03/2008 [ 10 ]"},
    // Day and month of one digit: three runs of 1-2, 1-2 and 4 digits.
    {"one_digit_day_and_month", DateField::Start, "1.6.2027", "14/06/2027", "01/06/2027",
     "3 01/06/2027 - 14/06/2027 [ 14 ]"},
    {"one_digit_day", DateField::Start, "1/06/2027", "14/06/2027", "01/06/2027", "3 01/06/2027 - 14/06/2027 [ 14 ]"},
    {"one_digit_month", DateField::End, "14-6-2027", "01/06/2027", "14/06/2027", "3 01/06/2027 - 14/06/2027 [ 14 ]"},
    {"one_digit_month_dashed", DateField::Start, "01-6-2027", "14/06/2027", "01/06/2027",
     "3 01/06/2027 - 14/06/2027 [ 14 ]"},
    // Not understood: the field keeps the date it had.
    {"two_digit_year_keeps", DateField::Start, "1.3.08", "10/03/2008", kHeld, "3 05/03/2008 - 10/03/2008 [ 6 ]",
     DateForm::NotADate},
    {"three_digit_day_keeps", DateField::Start, "123.6.20", "10/03/2008", kHeld, "3 05/03/2008 - 10/03/2008 [ 6 ]",
     DateForm::NotADate},
    {"four_runs_keep", DateField::End, "1.6.20.27", "01/03/2008", kHeld, "3 01/03/2008 - 05/03/2008 [ 5 ]",
     DateForm::NotADate},
    {"words_keep", DateField::End, "завтра", "01/03/2008", kHeld, "3 01/03/2008 - 05/03/2008 [ 5 ]",
     DateForm::NotADate},
    {"cleared_is_no_complaint", DateField::Start, "", "10/03/2008", "", "3  - 10/03/2008 [ 0 ]", DateForm::Blank},
    {"blanks_are_no_complaint", DateField::Start, "  ", "10/03/2008", "", "3  - 10/03/2008 [ 0 ]", DateForm::Blank},
    // Written as a date, but no day of the calendar: the field keeps its date, and says why.
    {"day_and_month_past_their_ends", DateField::Start, "32.13.2027", "10/03/2008", kHeld,
     "3 05/03/2008 - 10/03/2008 [ 6 ]", DateForm::NoSuchDate},
    {"leap_day_of_2027", DateField::End, "29.02.2027", "01/03/2008", kHeld, "3 01/03/2008 - 05/03/2008 [ 5 ]",
     DateForm::NoSuchDate},
    {"thirty_first_of_april", DateField::End, "31.04.2027", "01/03/2008", kHeld, "3 01/03/2008 - 05/03/2008 [ 5 ]",
     DateForm::NoSuchDate},
    {"compact_thirty_first_of_february", DateField::Start, "31022027", "10/03/2008", kHeld,
     "3 05/03/2008 - 10/03/2008 [ 6 ]", DateForm::NoSuchDate},
    {"leap_day_of_2100", DateField::Start, "29/2/2100", "10/03/2008", kHeld, "3 05/03/2008 - 10/03/2008 [ 6 ]",
     DateForm::NoSuchDate},
    {"year_0000", DateField::Start, "01.06.0000", "10/03/2008", kHeld, "3 05/03/2008 - 10/03/2008 [ 6 ]",
     DateForm::NoSuchDate},
    {"day_0", DateField::Start, "0.6.2027", "10/03/2008", kHeld, "3 05/03/2008 - 10/03/2008 [ 6 ]",
     DateForm::NoSuchDate},
    {"leap_day_of_2028", DateField::End, "29.2.2028", "20/02/2028", "29/02/2028", "3 20/02/2028 - 29/02/2028 [ 10 ]"},
    {"leap_day_of_2000", DateField::End, "29022000", "20/02/2000", "29/02/2000", "3 20/02/2000 - 29/02/2000 [ 10 ]"},
    {"other_edit_as_it_stands", DateField::End, "15032008", "junk", "15/03/2008", "3 junk - 15/03/2008 [ 75 ]"},
    {"end_before_start", DateField::End, "01022008", "01/03/2008", "01/02/2008", "3 01/03/2008 - 01/02/2008 [ 0 ]"},
    {"over_the_year_end", DateField::End, "8.1.2028", "26/12/2027", "08/01/2028", "3 26/12/2027 - 08/01/2028 [ 14 ]"},
};

class TypedDates : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDates, RewriteTheSelectedEntry) {
    const TypedCase& c = GetParam();
    const TypedDate out = ApplyTypedDate(2, c.which, c.typed, c.other, kHeld);
    EXPECT_EQ(out.editText, c.editText);
    EXPECT_EQ(out.entry, c.entry);
    EXPECT_EQ(static_cast<int>(out.form), static_cast<int>(c.form));
    EXPECT_EQ(out.understood, c.form == DateForm::Date || c.form == DateForm::Blank);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedDates, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmployeesGridMapping, FillsFromTheTableAndTakesBackIntoIt) {
    ScheduleTable table;
    table.SetCell(kNumberColumn, 2, "2");
    table.SetCell(kDeputiesColumn, 2, "1 3");
    table.SetCell(kNameColumn, 2, "\xC8\xE2\xE0\xED");  // "Иван"
    table.SetCell(kCarriedColumn, 2, "carried");
    table.SetCell(StartColumn(1), 2, "01032008");
    table.SetCell(EndColumn(1), 2, "0103");  // not eight digits: shown empty
    table.SetCell(StartColumn(10), kCarriedRow, "31122008");
    table.SetCell(kLastColumn, 2, "stray");

    const EmployeesGrid grid = FillEmployeesGrid(coretest::PlanOf(table));
    EXPECT_EQ(grid.Cell(kGridDeputiesColumn, 2), "1 3");
    EXPECT_EQ(grid.Cell(kGridNameColumn, 2), "\xC8\xE2\xE0\xED");
    EXPECT_EQ(grid.Cell(kGridFirstDateColumn, 2), "01/03/2008");
    EXPECT_EQ(grid.Cell(kGridFirstDateColumn + 1, 2), "");
    EXPECT_EQ(grid.Cell(kGridLastDateColumn - 1, kGridRows), "31/12/2008");

    EmployeesGrid edited = grid;
    EditedCells marks;
    edited.Cell(kGridNameColumn, 5) = "x";
    marks.Mark(kGridNameColumn, 5);
    edited.Cell(kGridFirstDateColumn, 5) = "1.2.2008 a 3";  // only digits reach the table
    marks.Mark(kGridFirstDateColumn, 5);
    Plan plan = coretest::PlanOf(table);
    TakeEmployeesGrid(edited, marks, plan);
    table = coretest::TableOf(plan);
    EXPECT_EQ(table.Cell(kNumberColumn, 5), "5");
    EXPECT_EQ(table.Cell(kNameColumn, 5), "x");
    EXPECT_EQ(table.Cell(StartColumn(1), 5), "1220083");
    EXPECT_EQ(table.Cell(StartColumn(1), 2), "01032008");
    EXPECT_EQ(table.Cell(EndColumn(1), 2), "0103");  // shown empty, never edited: kept
    EXPECT_EQ(table.Cell(kCarriedColumn, 2), "carried");
    EXPECT_EQ(table.Cell(kLastColumn, 2), "");
    EXPECT_EQ(table.Cell(StartColumn(10), kCarriedRow), "31122008");
    EXPECT_EQ(table.Cell(kNumberColumn, kCarriedRow), "21");
}

// Closing the grid takes back only what was edited in it; everything else keeps the table's
// current value, changed meanwhile or not.
struct TakeCase {
    const char* name;
    int gridColumn;  // the one cell edited, or 0 for none
    const char* typed;
    int tableColumn;  // the table cell looked at afterwards
    const char* expected;
};

constexpr TakeCase kTakeCases[] = {
    {"NothingEditedKeepsAMovedDate", 0, "", StartColumn(1), "22072008"},
    {"NameEditedKeepsAMovedDate", kGridNameColumn, "New", StartColumn(1), "22072008"},
    {"NameEditedTakesTheName", kGridNameColumn, "New", kNameColumn, "New"},
    {"DateEditedWinsOverTheMove", kGridFirstDateColumn, "01/08/2008", StartColumn(1), "01082008"},
    {"DeputiesEditedKeepsTheName", kGridDeputiesColumn, "4", kNameColumn, "Old"},
    {"DeputiesEditedTakesThem", kGridDeputiesColumn, "4", kDeputiesColumn, "4"},
    {"EmptiedDateTakesTheEmptiness", kGridFirstDateColumn + 1, "", EndColumn(1), ""},
};

class TakeEditedCells : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakeEditedCells, OnlyTheEditedCellReachesTheTable) {
    const TakeCase& c = GetParam();
    ScheduleTable table;
    table.SetCell(kNameColumn, 3, "Old");
    table.SetCell(StartColumn(1), 3, "02062008");
    table.SetCell(EndColumn(1), 3, "10062008");
    EmployeesGrid grid = FillEmployeesGrid(coretest::PlanOf(table));
    table.SetCell(StartColumn(1), 3, "22072008");  // a drag in the main window while the grid is open
    EditedCells marks;
    if (c.gridColumn != 0) {
        grid.Cell(c.gridColumn, 3) = c.typed;
        marks.Mark(c.gridColumn, 3);
    }
    Plan plan = coretest::PlanOf(table);
    TakeEmployeesGrid(grid, marks, plan);
    table = coretest::TableOf(plan);
    EXPECT_EQ(table.Cell(c.tableColumn, 3), c.expected);
    EXPECT_EQ(table.Cell(kNumberColumn, 3), "3");
    EXPECT_EQ(table.Cell(kNameColumn, 4), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeEditedCells, ::testing::ValuesIn(kTakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A date cell of the grid reads the forms the main window's edits read, shows a day of the
// calendar as dd/mm/yyyy and stores it compact; a text written as a date that names no day is
// refused; any other text is stored as its digits, as the grid always stored dates.
struct GridDateCase {
    const char* name;
    const char* typed;
    std::optional<std::string> shown;  // nullopt: refused, the cell keeps its old text
    const char* stored;
};

const GridDateCase kGridDateCases[] = {
    {"Dotted", "01.09.2027", "01/09/2027", "01092027"},
    {"OneDigitDayAndMonth", "1.9.2027", "01/09/2027", "01092027"},
    {"Slashed", "1/9/2027", "01/09/2027", "01092027"},
    {"Compact", "01092027", "01/09/2027", "01092027"},
    {"LeapDay2028", "29.2.2028", "29/02/2028", "29022028"},
    {"LeapDay2000", "29.02.2000", "29/02/2000", "29022000"},
    {"LeapDay2027", "29.02.2027", std::nullopt, "29022027"},
    {"LeapDay2100", "29.02.2100", std::nullopt, "29022100"},
    {"DayAndMonthPastTheirEnds", "32.13.2027", std::nullopt, "32132027"},
    {"ThirtyFirstOfApril", "31.04.2027", std::nullopt, "31042027"},
    {"Year0000", "01.06.0000", std::nullopt, "01060000"},
    {"Emptied", "", "", ""},
    {"TwoDigitYear", "1.9.27", "1.9.27", "1927"},
    {"Words", "осенью", "осенью", ""},
};

class GridDates : public ::testing::TestWithParam<GridDateCase> {};

TEST_P(GridDates, ReadLikeTheEditsAndStoreTheCompactDate) {
    const GridDateCase& c = GetParam();
    EXPECT_EQ(EditedGridDate(c.typed), c.shown);
    EXPECT_EQ(GridDateToStore(c.typed), c.stored);
    // Closing the grid stores the date the same way.
    Plan plan;
    EmployeesGrid grid = FillEmployeesGrid(plan);
    EditedCells marks;
    grid.Cell(kGridFirstDateColumn + 2, 4) = c.typed;
    marks.Mark(kGridFirstDateColumn + 2, 4);
    TakeEmployeesGrid(grid, marks, plan);
    EXPECT_EQ(plan.PeriodOf(4, 2).Start(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridDates, ::testing::ValuesIn(kGridDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableLines, LoadBackIntoTheSameTableAndShowTheSameRows) {
    ScheduleTable table;
    table.SetCell(kNumberColumn, 1, "1");
    table.SetCell(kNameColumn, 1, "\xC8\xE2\xE0\xED");
    table.SetCell(StartColumn(1), 1, "01032008");
    table.SetCell(EndColumn(1), 1, "10032008");
    table.SetCell(StartColumn(10), 20, "0103");  // half a date stays as it is
    table.SetCell(kLastColumn, 4, "kept");
    table.SetCell(kCarriedColumn, kCarriedRow, "kept too");

    ScheduleTable loaded = table;
    const LoadedSchedule shown = LoadSchedule(loaded, ScheduleLinesOf(table));
    EXPECT_TRUE(loaded == table);
    EXPECT_EQ(shown[0].name, "\xC8\xE2\xE0\xED");
    ScheduleTable fromFile;
    const LoadedSchedule filed = LoadSchedule(fromFile, SplitScheduleLines(SaveSchedule(table)));
    for (int row = 0; row < kEmployeeRows; ++row) {
        EXPECT_EQ(shown[row].total, filed[row].total) << row;
        EXPECT_EQ(shown[row].firstStart, filed[row].firstStart) << row;
        for (int period = 0; period < kPeriods; ++period) {
            EXPECT_EQ(shown[row].periods[period].entry, filed[row].periods[period].entry) << row;
            EXPECT_EQ(shown[row].periods[period].barLeft, filed[row].periods[period].barLeft) << row;
        }
    }
    EXPECT_GT(shown[0].total, 0);
}

TEST(TableEquality, EveryCellCountsAndAnEmptyCellEqualsOneNeverWritten) {
    ScheduleTable a;
    ScheduleTable b;
    EXPECT_TRUE(a == b);
    b.SetCell(kNameColumn, 1, "x");
    EXPECT_FALSE(a == b);
    a.SetCell(kNameColumn, 1, "x");
    EXPECT_TRUE(a == b);
    a.SetCell(40, 30, "far");  // beyond the declared size
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    b.SetCell(40, 30, "far");
    EXPECT_TRUE(a == b);
    a.SetCell(50, 50, "");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == a);
}

TEST(PrintListText, EveryRowWithItsDatesAndOnlyALoneEmptyDateLeftOut) {
    ScheduleTable table;
    table.SetCell(kNumberColumn, 1, "1");
    table.SetCell(kNameColumn, 1, "A");
    table.SetCell(StartColumn(1), 1, "01032008");
    table.SetCell(EndColumn(1), 1, "0103");        // no eight digits: an empty item
    table.SetCell(StartColumn(3), 1, "05052008");  // an empty cell adds no item
    table.SetCell(kNameColumn, 2, "B");
    table.SetCell(StartColumn(2), 3, "x");       // ";;;": left out
    table.SetCell(kLastColumn, 21, "31122008");  // column 25 and row 21 are listed too
    std::string expected = "1;A;01/03/2008;;05/05/2008;\r\n;B;\r\n";
    for (int row = 4; row <= 20; ++row) {
        expected += ";;\r\n";
    }
    expected += ";;31/12/2008;\r\n";
    EXPECT_EQ(PrintListText(table), expected);
}

// A schedule file may carry a lone LF inside a name; the print list keeps one line per row.
TEST(PrintListText, ANameNeverSplitsItsLine) {
    ScheduleTable table;
    table.SetCell(kNumberColumn, 1, "1");
    table.SetCell(kNameColumn, 1, std::string("A\nB;C\x1a", 6));
    EXPECT_EQ(PrintListText(table).substr(0, 10), "1;A B;C ;\r");
}

TEST(RequestFileText, TwoLinesWithTheFlag) {
    EXPECT_EQ(RequestFileText("temp.fl+x", RequestKind::Print), "temp.fl+x\r\n1\r\n");
    EXPECT_EQ(RequestFileText("help.txt+y", RequestKind::Help), "help.txt+y\r\n0\r\n");
}

TEST(FileBreaks, StandInsKeepEveryLineWhole) {
    std::string out = "<";
    AppendWithoutFileBreaks(out, std::string("a;b\rc\nd\x1a"
                                             "e,f\0g",
                                             13));
    EXPECT_EQ(out, "<a,b c d e,f g");
    for (const char32_t c : {U';', U'\r', U'\n', U'\x1a', U'\0'}) {
        EXPECT_TRUE(IsFileBreak(c));
    }
    for (const char32_t c : {U',', U' ', U'\t', U'Ж', U'\x01'}) {
        EXPECT_FALSE(IsFileBreak(c));
    }
}

TEST(BarSpans, LeftFromTheStartWidthFromTheDays) {
    EXPECT_EQ(BarSpanOf("01012008", 1).left, 6);
    EXPECT_EQ(BarSpanOf("01012008", 1).width, 2);
    EXPECT_EQ(BarSpanOf("01/03/2008", 10).left, 4 + 2 * 61);
    EXPECT_EQ(BarSpanOf("01/03/2008", 10).width, 20);
    EXPECT_EQ(BarSpanOf("", 0).width, 0);
}

// A period running past the year end is cut at the right frame and never covers it.
TEST(BarSpans, CutAtTheRightFrame) {
    struct Case {
        const char* start;
        int days;
        int left;
        int width;
    };
    const Case cases[] = {
        {"25/12/2027", 7, 724, 14},   // ends on 31/12: fits exactly up to the frame
        {"26/12/2027", 7, 726, 12},   // ends on 01/01/2028
        {"26/12/2027", 14, 726, 12},  // two weeks into the next year
        {"31/12/2027", 366, 736, 2}, {"01/01/2027", 366, 6, 732}, {"02/01/2027", 366, 8, 730},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.days));
        const BarSpan span = BarSpanOf(c.start, c.days);
        EXPECT_EQ(span.left, c.left);
        EXPECT_EQ(span.width, c.width);
        EXPECT_LE(span.left + span.width, kRightFrameColumn);
        EXPECT_TRUE(BarLeftAllowed(span.left, span.width)) << "a cut bar can be grabbed where it stands";
        EXPECT_TRUE(BarLeftAllowed(span.left - 2, span.width) || span.left - 2 < kBarLeftMin)
            << "and dragged back left";
    }
}

TEST(EditTexts, StartAndEndFieldsOfTheEntry) {
    const EditTexts texts = EditTextsOf("4 01/03/2008 - 10/03/2008 [ 10 ]");
    EXPECT_EQ(texts.start, "01/03/2008");
    EXPECT_EQ(texts.end, "10/03/2008");
    EXPECT_EQ(EditTextsOf("4").start, "");
    EXPECT_EQ(EditTextsOf("").end, "");
}

}  // namespace
}  // namespace core
