// Which bars share a day with a deputy's period; a period of no days and a deputy list that is no
// list of numbers take no part, and the check never stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/Overlap.h"
#include "fuzz/OverlapModel.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/OverlapTestSupport.h"
#include "tests/support/Rounds.h"

namespace core {
namespace {

using coretest::MarksText;
using coretest::OutcomeText;
using coretest::PairsText;
using coretest::SetPeriod;
using fuzzing::ModelOverlaps;
using fuzzing::OverlapModelResult;
using fuzzing::OverlapOutcome;
using fuzzing::RunOverlapCheck;

enum class Failure { kNone, kConversion, kRange };

const char* FailureName(Failure f) {
    switch (f) {
    case Failure::kNone:
        return "no error";
    case Failure::kConversion:
        return "ConversionError";
    case Failure::kRange:
        return "RangeError";
    }
    return "?";
}

Failure RunMarkOverlaps(const ScheduleTable& table, BarMarks& marks) {
    try {
        MarkOverlaps(table, marks);
    } catch (const ConversionError&) {
        return Failure::kConversion;
    } catch (const RangeError&) {
        return Failure::kRange;
    }
    return Failure::kNone;
}

BarMarks Marked(std::initializer_list<std::pair<int, int>> bars) {
    BarMarks marks;
    for (const auto& [row, period] : bars) {
        marks.Mark(row, period);
    }
    return marks;
}

struct OverlapCase {
    const char* name;
    ScheduleTable table;
    Failure failure;
    BarMarks marks;
};

std::vector<OverlapCase> OverlapCases() {
    std::vector<OverlapCase> cases;
    auto add = [&](const char* name, Failure failure, BarMarks marks, auto fill) {
        OverlapCase c{name, {}, failure, marks};
        fill(c.table);
        cases.push_back(std::move(c));
    };
    // Row 1 names 2; both periods 1.
    auto pair = [](std::string_view s1, std::string_view e1, std::string_view s2, std::string_view e2) {
        return [=](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, "2");
            SetPeriod(t, 1, 1, s1, e1);
            SetPeriod(t, 2, 1, s2, e2);
        };
    };
    add("EndOnTheOthersStart", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("01032008", "10032008", "10032008", "20032008"));
    add("EndTheDayBefore", Failure::kNone, Marked({}), pair("01032008", "10032008", "11032008", "20032008"));
    add("DeputyWithin", Failure::kNone, Marked({{1, 1}, {2, 1}}), pair("01032008", "31032008", "10032008", "12032008"));
    add("EmployeeWithin", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("10032008", "12032008", "01032008", "31032008"));
    add("DeputyBefore", Failure::kNone, Marked({}), pair("10032008", "12032008", "01032008", "09032008"));
    add("StartWithoutEnd", Failure::kNone, Marked({}), pair("05032008", "", "01012008", "31122008"));
    add("DeputyStartWithoutEnd", Failure::kNone, Marked({}), pair("01012008", "31122008", "05032008", ""));
    // A period of no days is no vacation: it neither marks nor is marked, whichever side it is on.
    add("DeputyEndsBeforeItStarts", Failure::kNone, Marked({}), pair("05032008", "05032008", "10032008", "05032008"));
    add("EmployeeEndsBeforeItStarts", Failure::kNone, Marked({}), pair("10032027", "05032027", "01032027", "31032027"));
    add("BothEndBeforeTheyStart", Failure::kNone, Marked({}), pair("20032027", "01032027", "25032027", "02032027"));
    add("EndInAnEarlierYear", Failure::kNone, Marked({}), pair("26122028", "08012027", "01122027", "31122028"));
    add("OneDayCounts", Failure::kNone, Marked({{1, 1}, {2, 1}}), pair("05032027", "05032027", "01032027", "05032027"));
    // Dates that are no day of the calendar count by the simple rule: 0 days over the year end...
    add("NoSuchDateCountingNoDays", Failure::kNone, Marked({}), pair("30022027", "10012028", "01012028", "31012028"));
    // ...and some days within a year, compared as written.
    add("NoSuchDateWithDays", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("30022027", "05032027", "01032027", "10032027"));
    add("Year0000CountsItsDaysAsWritten", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("01060000", "14060000", "10060000", "20060000"));
    // Compared with their years: a period over the year end counts in full.
    add("OverTheYearEnd", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("20122008", "10012009", "05012009", "07012009"));
    add("SameDaysOtherYear", Failure::kNone, Marked({}), pair("01032008", "10032008", "01032009", "10032009"));
    add("SlashedAndDottedDates", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("01/03/2008", "10.03.2008", "10 03 2008", "x20032008"));
    // 16 + 0 + 8 + 8 digits would pass the length test, but an empty end leaves no days.
    add("SixteenDigitStartEmptyEnd", Failure::kNone, Marked({}), pair("0103200801032008", "", "01022008", "05022008"));
    // Only the total length counts: 7 + 9 + 8 + 8 digits pass.
    add("SevenAndNineDigits", Failure::kNone, Marked({{1, 1}, {2, 1}}),
        pair("0103200", "100320081", "01032008", "10032008"));

    add("SecondRowNamesNobodyButIsMarked", Failure::kNone, Marked({{1, 3}, {2, 7}}), [](ScheduleTable& t) {
        t.SetCell(kDeputiesColumn, 1, "2");
        SetPeriod(t, 1, 3, "01062008", "30062008");
        SetPeriod(t, 2, 7, "15062008", "15072008");
        SetPeriod(t, 2, 8, "01072008", "15072008");
    });
    auto twoDeputies = [](std::string_view list) {
        return [=](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, list);
            SetPeriod(t, 1, 1, "01032008", "31032008");
            SetPeriod(t, 2, 1, "05032008", "06032008");
            SetPeriod(t, 3, 2, "07032008", "08032008");
        };
    };
    add("OneSpace", Failure::kNone, Marked({{1, 1}, {2, 1}, {3, 2}}), twoDeputies("2 3"));
    add("TwoSpaces", Failure::kNone, Marked({{1, 1}, {2, 1}, {3, 2}}), twoDeputies("2  3"));
    add("LeadingAndTrailingSpace", Failure::kNone, Marked({{1, 1}, {2, 1}}), twoDeputies(" 2 "));
    add("Signs", Failure::kNone, Marked({{1, 1}, {2, 1}, {3, 2}}), twoDeputies("+2 03"));
    // A list that is no list of numbers names nobody, the numbers in it included.
    add("Comma", Failure::kNone, Marked({}), twoDeputies("2,3"));
    add("NotANumber", Failure::kNone, Marked({}), twoDeputies("2 x 3"));
    add("Letters", Failure::kNone, Marked({}), twoDeputies("Петров"));
    add("BeyondInt", Failure::kNone, Marked({}), twoDeputies("2147483648 2"));
    add("TabIsNoSeparator", Failure::kNone, Marked({}), twoDeputies("2\t3"));
    add("ZeroAndBeyond20NameNobody", Failure::kNone, Marked({{1, 1}, {3, 2}}), twoDeputies("0 25 21 -0 1000000 3"));
    add("Negative", Failure::kNone, Marked({}), twoDeputies("2 -1 3"));

    // Only fields 1 to 20 count, empty ones included.
    auto manyFields = [](std::string list) {
        return [=](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, list);
            SetPeriod(t, 1, 1, "01032008", "31032008");
            SetPeriod(t, 2, 1, "05032008", "06032008");
        };
    };
    std::string nineteen;
    for (int i = 0; i < 19; ++i) {
        nineteen += "5 ";
    }
    add("TwentiethFieldCounts", Failure::kNone, Marked({{1, 1}, {2, 1}}), manyFields(nineteen + "2"));
    add("TwentyFirstFieldIgnored", Failure::kNone, Marked({}), manyFields(nineteen + "5 2"));
    add("EmptyTwentiethFieldThenNumber", Failure::kNone, Marked({}), manyFields(nineteen + " 2"));
    add("BadTwentyFirstFieldIgnored", Failure::kNone, Marked({}), manyFields(nineteen + "5 x"));

    // Each full period with days overlaps itself; period 3 has none.
    add("OwnRowMarksEveryFullPeriod", Failure::kNone, Marked({{4, 1}, {4, 10}}), [](ScheduleTable& t) {
        t.SetCell(kDeputiesColumn, 4, "4");
        SetPeriod(t, 4, 1, "01012008", "05012008");
        SetPeriod(t, 4, 2, "01022008", "");
        SetPeriod(t, 4, 3, "10032008", "05032008");
        SetPeriod(t, 4, 4, "", "10042008");
        SetPeriod(t, 4, 10, "01122008", "31122008");
    });
    // A bad list counts as empty: the rows before and after it keep their marks.
    add("BadListNamesNobodyAndTheRowsAfterItKeepTheirMarks", Failure::kNone, Marked({{1, 1}, {2, 1}, {9, 1}, {10, 1}}),
        [](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, "2");
            t.SetCell(kDeputiesColumn, 3, "7 2,5 8");
            t.SetCell(kDeputiesColumn, 9, "10");
            SetPeriod(t, 1, 1, "01012008", "05012008");
            SetPeriod(t, 2, 1, "05012008", "06012008");
            SetPeriod(t, 3, 5, "01052008", "31052008");
            SetPeriod(t, 7, 5, "31052008", "01062008");
            SetPeriod(t, 8, 5, "01052008", "31052008");
            SetPeriod(t, 9, 1, "01012008", "31122008");
            SetPeriod(t, 10, 1, "01012008", "31122008");
        });
    add("NegativeListNamesNobody", Failure::kNone, Marked({{1, 1}, {2, 1}, {3, 1}, {4, 1}}), [](ScheduleTable& t) {
        t.SetCell(kDeputiesColumn, 1, "2");
        t.SetCell(kDeputiesColumn, 2, "-1");
        t.SetCell(kDeputiesColumn, 3, "4");
        SetPeriod(t, 1, 1, "01012008", "05012008");
        SetPeriod(t, 2, 1, "05012008", "06012008");
        SetPeriod(t, 3, 1, "01012008", "05012008");
        SetPeriod(t, 4, 1, "05012008", "06012008");
    });
    return cases;
}

TEST(MarkOverlaps, Rules) {
    for (const OverlapCase& c : OverlapCases()) {
        SCOPED_TRACE(c.name);
        BarMarks marks = Marked({{20, 10}, {5, 5}});  // a run starts from nothing marked
        EXPECT_STREQ(FailureName(RunMarkOverlaps(c.table, marks)), FailureName(c.failure));
        EXPECT_EQ(MarksText(marks), MarksText(c.marks));
    }
}

// Employee and deputy swapped give the same marks.
TEST(MarkPairOverlaps, SameEitherWayRound) {
    for (const OverlapCase& c : OverlapCases()) {
        if (c.table.Cell(kDeputiesColumn, 1) != "2") {
            continue;
        }
        SCOPED_TRACE(c.name);
        BarMarks forward;
        BarMarks backward;
        MarkPairOverlaps(c.table, 1, 2, forward);
        MarkPairOverlaps(c.table, 2, 1, backward);
        EXPECT_EQ(MarksText(backward), MarksText(forward));
        bool onlyRow1NamesDeputies = c.failure == Failure::kNone;
        for (int row = 2; row <= kEmployeeRows; ++row) {
            onlyRow1NamesDeputies = onlyRow1NamesDeputies && c.table.Cell(kDeputiesColumn, row).empty();
        }
        if (onlyRow1NamesDeputies) {
            EXPECT_EQ(MarksText(forward), MarksText(c.marks));
        }
    }
}

TEST(MarkPairOverlaps, AddsToEarlierMarksAndRefusesNegativeRows) {
    ScheduleTable table;
    SetPeriod(table, 1, 2, "01012008", "10012008");
    SetPeriod(table, 3, 4, "10012008", "20012008");
    BarMarks marks = Marked({{20, 10}});
    MarkPairOverlaps(table, 1, 3, marks);
    EXPECT_EQ(MarksText(marks), MarksText(Marked({{1, 2}, {3, 4}, {20, 10}})));
    MarkPairOverlaps(table, 1, 0, marks);
    MarkPairOverlaps(table, 1, 21, marks);
    EXPECT_EQ(MarksText(marks), MarksText(Marked({{1, 2}, {3, 4}, {20, 10}})));
    EXPECT_THROW(MarkPairOverlaps(table, 1, -1, marks), RangeError);
    EXPECT_THROW(MarkPairOverlaps(table, -1, 1, marks), RangeError);
}

// The check against its rule written out plainly, on random tables: the marks, and how a bad
// list stops the check (its kind of error, row, list and field). A run starts from nothing marked.
TEST(MarkOverlaps, AgreesWithTheRuleOnRandomTables) {
    coretest::RandomOverlapTables tables(2009);
    int failures = 0;
    for (int round = 0; round < testsupport::Rounds(3000); ++round) {
        const ScheduleTable table = tables.Next();
        const OverlapModelResult expected = ModelOverlaps(table);
        BarMarks got = Marked({{1, 1}});
        const OverlapOutcome gotOutcome = RunOverlapCheck(table, got);
        if (!(gotOutcome == expected.outcome) || !(got == expected.marks)) {
            std::string lists;
            for (int row = 1; row <= kEmployeeRows; ++row) {
                lists += std::to_string(row) + ": \"" + coretest::Escaped(table.Cell(kDeputiesColumn, row)) + "\"\n";
            }
            ADD_FAILURE() << "round " << round << ": expected " << OutcomeText(expected.outcome) << " "
                          << MarksText(expected.marks) << "\ngot " << OutcomeText(gotOutcome) << " " << MarksText(got)
                          << "\ndeputy lists:\n"
                          << lists;
            if (++failures == 3) {
                return;
            }
        }
    }
}

OverlapPair Deputy(int row, int period, int otherRow, int otherPeriod) {
    return {row, period, otherRow, otherPeriod, OverlapWay::OtherIsDeputy};
}

OverlapPair NamedBy(int row, int period, int otherRow, int otherPeriod) {
    return {row, period, otherRow, otherPeriod, OverlapWay::OtherNamesThisRow};
}

Failure RunMarkOverlaps(const ScheduleTable& table, OverlapResult& result) {
    try {
        MarkOverlaps(table, result);
    } catch (const ConversionError&) {
        return Failure::kConversion;
    } catch (const RangeError&) {
        return Failure::kRange;
    }
    return Failure::kNone;
}

// Every marked bar has its pairs and no other bar has any; PairsOf finds exactly them.
void ExpectPairsExplainMarks(const OverlapResult& result) {
    for (int row = 0; row <= kEmployeeRows + 1; ++row) {
        for (int period = 1; period <= kPeriods; ++period) {
            const std::span<const OverlapPair> own = result.PairsOf(row, period);
            EXPECT_EQ(!own.empty(), result.Marks().IsMarked(row, period)) << "bar " << row << "," << period;
            std::size_t listed = 0;
            for (const OverlapPair& p : result.Pairs()) {
                listed += p.row == row && p.period == period;
            }
            EXPECT_EQ(own.size(), listed) << "bar " << row << "," << period;
            for (const OverlapPair& p : own) {
                EXPECT_TRUE(p.row == row && p.period == period) << PairsText(own);
            }
        }
    }
}

struct PairCase {
    const char* name;
    ScheduleTable table;
    Failure failure;
    std::vector<OverlapPair> pairs;
};

std::vector<PairCase> PairCases() {
    std::vector<PairCase> cases;
    auto add = [&](const char* name, Failure failure, std::vector<OverlapPair> pairs, auto fill) {
        PairCase c{name, {}, failure, std::move(pairs)};
        fill(c.table);
        cases.push_back(std::move(c));
    };
    // Row 1's period 1 overlaps row 2's period 2; row 2's period 1 overlaps nothing.
    auto twoRows = [](std::string_view list1, std::string_view list2) {
        return [=](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, list1);
            t.SetCell(kDeputiesColumn, 2, list2);
            SetPeriod(t, 1, 1, "01032008", "10032008");
            SetPeriod(t, 2, 1, "01012008", "05012008");
            SetPeriod(t, 2, 2, "10032008", "20032008");
        };
    };
    add("EmployeeNamesDeputy", Failure::kNone, {Deputy(1, 1, 2, 2), NamedBy(2, 2, 1, 1)}, twoRows("2", ""));
    add("DeputyNamesEmployee", Failure::kNone, {NamedBy(1, 1, 2, 2), Deputy(2, 2, 1, 1)}, twoRows("", "1"));
    add("BothNameEachOther", Failure::kNone,
        {Deputy(1, 1, 2, 2), NamedBy(1, 1, 2, 2), Deputy(2, 2, 1, 1), NamedBy(2, 2, 1, 1)}, twoRows("2", "1"));
    add("DeputyNamedOverAndOver", Failure::kNone, {Deputy(1, 1, 2, 2), NamedBy(2, 2, 1, 1)}, twoRows("2 +2 02  2", ""));
    add("NoOverlapNoPairs", Failure::kNone, {}, twoRows("3", "3"));

    // Ordered by row, period, other row, other period: row 5 names 7 and 3; 3 overlaps in two periods.
    add("Order", Failure::kNone,
        {NamedBy(3, 1, 5, 2), NamedBy(3, 4, 5, 2), Deputy(5, 2, 3, 1), Deputy(5, 2, 3, 4), Deputy(5, 2, 7, 9),
         Deputy(5, 6, 7, 9), NamedBy(7, 9, 5, 2), NamedBy(7, 9, 5, 6)},
        [](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 5, "7 3");
            SetPeriod(t, 5, 2, "01052008", "31052008");
            SetPeriod(t, 5, 6, "01/06/2008", "15.06.2008");  // compared digit by digit
            SetPeriod(t, 3, 1, "20042008", "01052008");
            SetPeriod(t, 3, 4, "31052008", "31052008");
            SetPeriod(t, 7, 9, "20052008", "10062008");
        });
    // Each full period with days overlaps itself; both ways, since the row is its own deputy and
    // names itself. Period 3 has no days.
    add("OwnRow", Failure::kNone,
        {Deputy(4, 1, 4, 1), NamedBy(4, 1, 4, 1), Deputy(4, 1, 4, 2), NamedBy(4, 1, 4, 2), Deputy(4, 2, 4, 1),
         NamedBy(4, 2, 4, 1), Deputy(4, 2, 4, 2), NamedBy(4, 2, 4, 2)},
        [](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 4, "4");
            SetPeriod(t, 4, 1, "01012008", "10012008");
            SetPeriod(t, 4, 2, "05012008", "06012008");
            SetPeriod(t, 4, 3, "10032008", "05032008");  // starts after its end
            SetPeriod(t, 4, 4, "01022008", "");
        });
    // Rows 0 and 21 name no employee: their dates count for the naming row, in row order, and give no pairs of their
    // own.
    add("RowsBeyondTheEmployees", Failure::kNone,
        {Deputy(1, 1, 0, 2), Deputy(1, 1, 2, 1), Deputy(1, 1, 21, 3), NamedBy(2, 1, 1, 1)}, [](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, "21 0 2 25 21");
            SetPeriod(t, 1, 1, "01032008", "31032008");
            SetPeriod(t, 2, 1, "05032008", "06032008");
            SetPeriod(t, 0, 2, "15032008", "16032008");
            SetPeriod(t, kCarriedRow, 3, "31032008", "01042008");
        });
    // A bad list names nobody; the lists before and after it give their pairs.
    add("BadListGivesNoPairs", Failure::kNone,
        {Deputy(1, 1, 2, 1), NamedBy(2, 1, 1, 1), Deputy(9, 1, 10, 1), NamedBy(10, 1, 9, 1)}, [](ScheduleTable& t) {
            t.SetCell(kDeputiesColumn, 1, "2");
            t.SetCell(kDeputiesColumn, 3, "7 2,5 8");
            t.SetCell(kDeputiesColumn, 9, "10");
            SetPeriod(t, 1, 1, "01012008", "05012008");
            SetPeriod(t, 2, 1, "05012008", "06012008");
            SetPeriod(t, 3, 5, "01052008", "31052008");
            SetPeriod(t, 7, 5, "31052008", "01062008");
            SetPeriod(t, 8, 5, "01052008", "31052008");
            SetPeriod(t, 9, 1, "01012008", "31122008");
            SetPeriod(t, 10, 1, "01012008", "31122008");
        });
    add("NegativeListGivesNoPairs", Failure::kNone, {Deputy(1, 1, 2, 1), NamedBy(2, 1, 1, 1)}, [](ScheduleTable& t) {
        t.SetCell(kDeputiesColumn, 1, "2");
        t.SetCell(kDeputiesColumn, 2, "3 -1");
        SetPeriod(t, 1, 1, "01012008", "05012008");
        SetPeriod(t, 2, 1, "05012008", "06012008");
        SetPeriod(t, 3, 1, "06012008", "07012008");
    });
    return cases;
}

TEST(OverlapPairs, Cases) {
    OverlapResult result;
    for (const PairCase& c : PairCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(FailureName(RunMarkOverlaps(c.table, result)), FailureName(c.failure));
        EXPECT_EQ(PairsText(result.Pairs()), PairsText(c.pairs));
        BarMarks marks;
        RunMarkOverlaps(c.table, marks);
        EXPECT_EQ(MarksText(result.Marks()), MarksText(marks));
        ExpectPairsExplainMarks(result);
    }
}

TEST(OverlapPairs, AgreeWithTheRuleOnRandomTables) {
    coretest::RandomOverlapTables tables(2027);
    OverlapResult result;
    int failures = 0;
    for (int round = 0; round < testsupport::Rounds(600); ++round) {
        const ScheduleTable table = tables.Next();
        const OverlapModelResult expected = ModelOverlaps(table);
        const OverlapOutcome gotOutcome = RunOverlapCheck(table, result);
        const std::string got = PairsText(result.Pairs());
        if (!(gotOutcome == expected.outcome) || got != PairsText(expected.pairs) ||
            !(result.Marks() == expected.marks)) {
            ADD_FAILURE() << "round " << round << ": expected " << OutcomeText(expected.outcome) << " "
                          << PairsText(expected.pairs) << " " << MarksText(expected.marks) << "\ngot "
                          << OutcomeText(gotOutcome) << " " << got << " " << MarksText(result.Marks());
            if (++failures == 3) {
                return;
            }
        }
        ExpectPairsExplainMarks(result);
    }
}

// The program checks its plan, not a table: the same marks and pairs as the table of the file it
// stands for, row 21 included. (A plan has no row 0, which no file and no window fills.)
TEST(OverlapPairs, ThePlanIsCheckedAsItsTable) {
    coretest::RandomOverlapTables tables(2029);
    OverlapResult fromTable;
    OverlapResult fromPlan;
    for (int round = 0; round < testsupport::Rounds(300); ++round) {
        const Plan plan = coretest::PlanOf(tables.Next());
        MarkOverlaps(coretest::TableOf(plan), fromTable);
        MarkOverlaps(plan, fromPlan);
        ASSERT_EQ(PairsText(fromPlan.Pairs()), PairsText(fromTable.Pairs())) << "round " << round;
        ASSERT_TRUE(fromPlan.Marks() == fromTable.Marks()) << "round " << round;
    }
}

// The heaviest schedules: every row names every row, so each overlap is listed from both ends,
// both ways; the periods start on the same days now and then, all overlap one another, or are
// all of odd digits (compared by the rule in full, two such periods once).
TEST(OverlapPairs, EveryRowNamingEveryRow) {
    struct HeavyCase {
        const char* name;
        void (*period)(int row, int k, char* start, char* end);
    };
    static constexpr std::size_t kDate = 16;
    const HeavyCase cases[] = {
        {"one-day periods, many on the same day",
         [](int row, int k, char* start, char* end) {
             std::snprintf(start, kDate, "%02d%02d2008", 1 + (row + k) % 20, k);
             std::snprintf(end, kDate, "%s", start);
         }},
        {"everyone away the same month",
         [](int row, int k, char* start, char* end) {
             std::snprintf(start, kDate, "%02d032008", 1 + (row + k) % 28);
             std::snprintf(end, kDate, "31032008");
         }},
        {"seven and nine digits everywhere",
         [](int row, int k, char* start, char* end) {
             std::snprintf(start, kDate, "%d%02d2008", 1 + (row + k) % 9, k);
             std::snprintf(end, kDate, "%02d%02d20081", 10 + (row * k) % 18, k);
         }},
    };
    std::string everyone;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        everyone += std::to_string(row) + " ";
    }
    OverlapResult result;
    for (const HeavyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleTable table;
        for (int row = 1; row <= kEmployeeRows; ++row) {
            table.SetCell(kDeputiesColumn, row, everyone);
            for (int k = 1; k <= kPeriods; ++k) {
                char start[kDate];
                char end[kDate];
                c.period(row, k, start, end);
                SetPeriod(table, row, k, start, end);
            }
        }
        const OverlapModelResult expected = ModelOverlaps(table);
        ASSERT_FALSE(expected.pairs.empty());
        MarkOverlaps(table, result);
        EXPECT_EQ(PairsText(result.Pairs()), PairsText(expected.pairs));
        EXPECT_EQ(MarksText(result.Marks()), MarksText(expected.marks));
        MarkOverlaps(table, result);  // a second run over the reused storage gives the same
        EXPECT_EQ(PairsText(result.Pairs()), PairsText(expected.pairs));
    }
}

}  // namespace
}  // namespace core
