// The overlap check's two compares, eight lanes (AVX2) and four (any x86 processor), give the
// marks, pairs and errors of the rule written out plainly, on random tables. The four-lane one
// is forced here, so it runs on every machine; without AVX2 both runs take it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "fuzz/OverlapModel.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/OverlapTestSupport.h"
#include "tests/support/Rounds.h"

namespace core {
namespace {

using coretest::MarksText;
using coretest::OutcomeText;
using coretest::PairsText;
using fuzzing::ModelOverlaps;
using fuzzing::OverlapModelResult;
using fuzzing::OverlapOutcome;
using fuzzing::RunOverlapCheck;

// Puts the wide compare back whatever a test does.
class OverlapVectorPaths : public ::testing::Test {
protected:
    void TearDown() override { UseNarrowVectors(false); }

    static void ExpectModel(const char* path, const OverlapOutcome& outcome, const OverlapResult& result,
                            const OverlapModelResult& expected) {
        EXPECT_EQ(OutcomeText(outcome), OutcomeText(expected.outcome)) << path;
        EXPECT_EQ(MarksText(result.Marks()), MarksText(expected.marks)) << path;
        EXPECT_EQ(PairsText(result.Pairs()), PairsText(expected.pairs)) << path;
    }
};

TEST_F(OverlapVectorPaths, BothCompareAsTheRuleOnRandomTables) {
    coretest::RandomOverlapTables tables(1251);
    OverlapResult wide;
    OverlapResult narrow;
    for (int round = 0; round < testsupport::Rounds(1000) && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const ScheduleTable table = tables.Next();
        const OverlapModelResult expected = ModelOverlaps(table);
        UseNarrowVectors(false);
        const OverlapOutcome wideOutcome = RunOverlapCheck(table, wide);
        UseNarrowVectors(true);
        const OverlapOutcome narrowOutcome = RunOverlapCheck(table, narrow);
        ExpectModel("eight lanes", wideOutcome, wide, expected);
        ExpectModel("four lanes", narrowOutcome, narrow, expected);
    }
}

// The heaviest table, every period of every row named by every row, all running forwards or
// some backwards: the two compares agree lane for lane.
TEST_F(OverlapVectorPaths, FullTablesAgree) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "some periods backwards" : "all periods forwards");
        ScheduleTable table;
        std::string everyone;
        for (int row = 1; row <= kEmployeeRows; ++row) {
            everyone += std::to_string(row) + " ";
        }
        for (int row = 1; row <= kEmployeeRows; ++row) {
            table.SetCell(kDeputiesColumn, row, everyone);
            for (int k = 1; k <= kPeriods; ++k) {
                char start[16];
                char end[16];
                std::snprintf(start, sizeof start, "%02d%02d2008", 1 + (row * 3 + k) % 27, k);
                std::snprintf(end, sizeof end, "%02d%02d2008", 1 + (row * 7 + k) % 27,
                              k + (backwards && k % 3 == 0 ? 0 : 1));
                table.SetCell(StartColumn(k), row, start);
                table.SetCell(EndColumn(k), row, end);
            }
        }
        const OverlapModelResult expected = ModelOverlaps(table);
        OverlapResult result;
        for (const bool narrowVectors : {false, true}) {
            UseNarrowVectors(narrowVectors);
            ExpectModel(narrowVectors ? "four lanes" : "eight lanes", RunOverlapCheck(table, result), result, expected);
        }
    }
}

}  // namespace
}  // namespace core
