// The overlap check's two compares, eight lanes (AVX2) and four (any x86 processor), give the
// marks, pairs and errors of the rule written out plainly, on random tables. The four-lane one
// is forced here, so it runs on every machine; without AVX2 both runs take it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "fuzz/OverlapModel.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

using coretest::MarksText;
using fuzzing::ModelOverlaps;
using fuzzing::OverlapModelResult;
using fuzzing::OverlapOutcome;
using fuzzing::RunOverlapCheck;
namespace model = fuzzing::overlapmodel;

std::string PairsText(std::span<const OverlapPair> pairs) {
    std::string text;
    for (const OverlapPair& p : pairs) {
        text += "(" + std::to_string(p.row) + "," + std::to_string(p.period) +
                (p.way == OverlapWay::OtherIsDeputy ? " deputy " : " named by ") + std::to_string(p.otherRow) + "," +
                std::to_string(p.otherPeriod) + ")";
    }
    return text.empty() ? "none" : text;
}

std::string OutcomeText(const OverlapOutcome& o) {
    return std::to_string(static_cast<int>(o.failure)) + " code " + std::to_string(static_cast<int>(o.code)) + " row " +
           std::to_string(o.row) + " list \"" + coretest::Escaped(o.list) + "\" part \"" + coretest::Escaped(o.part) + "\"";
}

// Random tables: dates in every form the rule meets, odd bytes among them, lists with bad fields
// now and then, and rows whose periods all run forwards (compared the faster way).
class RandomTables {
public:
    explicit RandomTables(unsigned seed) : random_(seed) {}

    ScheduleTable Next() {
        ScheduleTable table;
        for (int row = 1; row <= kEmployeeRows; ++row) {
            if (Pick(4) != 0) table.SetCell(kDeputiesColumn, row, Deputies());
            SetPeriods(table, row);
        }
        for (const int row : {0, kCarriedRow, kBeyondRow}) {
            if (Pick(4) == 0) SetPeriods(table, row);
        }
        return table;
    }

private:
    static constexpr int kBeyondRow = 25;

    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string Odd() {
        std::string text(static_cast<std::size_t>(Pick(12)), ' ');
        for (char& c : text) c = static_cast<char>(Pick(3) == 0 ? '0' + Pick(10) : Pick(256));
        return text;
    }

    std::string Date() {
        char text[40];
        const int day = 1 + Pick(31);
        const int month = 1 + Pick(12);
        const int year = 2008 + Pick(2);
        switch (Pick(14)) {
            case 0: return "";
            case 1: return Odd();
            case 2: std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year); return text;
            case 3: std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year); return text;
            case 4: std::snprintf(text, sizeof text, "%d%02d%04d", day, month, year); return text;
            case 5: std::snprintf(text, sizeof text, "%02d%02d%05d", day, month, year); return text;
            case 6: std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%04d", day, month, year, day, month, year); return text;
            default: std::snprintf(text, sizeof text, "%02d%02d%04d", day, month, year); return text;
        }
    }

    void SetPeriods(ScheduleTable& table, int row) {
        const int periods = Pick(kPeriods + 1);
        const bool forwards = Pick(2) == 0;
        for (int k = 1; k <= periods; ++k) {
            std::string start = Date();
            std::string end = Date();
            if (forwards && model::Sortable(model::Digits(end)) < model::Sortable(model::Digits(start))) std::swap(start, end);
            table.SetCell(StartColumn(k), row, start);
            table.SetCell(EndColumn(k), row, end);
        }
    }

    std::string Deputies() {
        std::string list;
        const int count = Pick(4) == 0 ? Pick(24) : Pick(5);
        for (int i = 0; i < count; ++i) {
            const int kind = Pick(300);
            if (kind == 0) {
                list += "x";
            } else if (kind == 1) {
                list += "-1";
            } else if (kind < 5) {
                list += "-0";
            } else if (kind < 10) {
                list += "+" + std::to_string(Pick(22));
            } else if (kind < 15) {
                list += std::to_string(kBeyondRow);
            } else {
                list += std::to_string(Pick(22));
            }
            list += Pick(6) == 0 ? "  " : " ";
        }
        if (!list.empty() && Pick(2) == 0) list.pop_back();
        return list;
    }

    std::mt19937 random_;
};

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
    RandomTables tables(1251);
    OverlapResult wide;
    OverlapResult narrow;
    for (int round = 0; round < 1000 && !HasFailure(); ++round) {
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
        for (int row = 1; row <= kEmployeeRows; ++row) everyone += std::to_string(row) + " ";
        for (int row = 1; row <= kEmployeeRows; ++row) {
            table.SetCell(kDeputiesColumn, row, everyone);
            for (int k = 1; k <= kPeriods; ++k) {
                char start[16];
                char end[16];
                std::snprintf(start, sizeof start, "%02d%02d2008", 1 + (row * 3 + k) % 27, k);
                std::snprintf(end, sizeof end, "%02d%02d2008", 1 + (row * 7 + k) % 27, k + (backwards && k % 3 == 0 ? 0 : 1));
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
