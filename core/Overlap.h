#pragma once
// The deputy overlap check: from the table alone, which period bars share a day with a
// period of a deputy (or of an employee naming this row as deputy). A period of no days (an end
// before its start, or dates that count 0) neither marks nor is marked. A deputy list that is no
// list of numbers (ReadDeputyList) names nobody, and the check goes on with every other row.
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "core/DeputyList.h"
#include "core/ScheduleTable.h"

namespace core {

class Plan;

// Marked bars of rows 1..20, periods 1..10. Marks for rows outside 1..20 are dropped.
class BarMarks {
public:
    bool IsMarked(int row, int period) const;
    void Mark(int row, int period);
    void Clear() { bits_.reset(); }
    bool operator==(const BarMarks& other) const = default;

private:
    static bool InRange(int row, int period);
    std::bitset<kEmployeeRows * kPeriods> bits_;
};

// Which way the deputy relation runs from a marked bar's row to the row behind the mark.
enum class OverlapWay : std::uint8_t {
    OtherIsDeputy,      // this row names the other row in its deputy list
    OtherNamesThisRow,  // the other row names this row in its deputy list
};

// Period `period` of row `row` shares a day with period `otherPeriod` of row `otherRow`, and
// `way` says how the two rows are linked. `row` is 1..20; `otherRow` is whatever row a deputy
// list named, so it may lie outside 1..20 (such a row names no employee and has no marks).
struct OverlapPair {
    int row;
    int period;
    int otherRow;
    int otherPeriod;
    OverlapWay way;
    bool operator==(const OverlapPair& other) const = default;
};

// The marks of one run of the check and every pair behind them: each pair of bars once per way,
// however often a list names the row, ordered by row, period, other row, other period, way.
// A bar is marked exactly when a pair starts with its row and period. Kept between runs, its
// storage is reused, so a run allocates nothing once it has grown.
class OverlapResult {
public:
    const BarMarks& Marks() const { return marks_; }
    std::span<const OverlapPair> Pairs() const { return {pairs_.data(), pairCount_}; }
    // The pairs of one bar, in order.
    std::span<const OverlapPair> PairsOf(int row, int period) const;

private:
    friend class OverlapRun;
    BarMarks marks_;
    // The run's pairs are the first pairCount_; the storage only grows, so a run over a table
    // like the last one neither allocates nor clears.
    std::vector<OverlapPair> pairs_;
    std::size_t pairCount_ = 0;
};

// Clears `marks`, then marks every overlapping pair of every row 1..20 with each of its
// deputies. Never fails on the table's content.
void MarkOverlaps(const ScheduleTable& table, BarMarks& marks);

// The same marks, with the pairs behind them, into `result`.
void MarkOverlaps(const ScheduleTable& table, OverlapResult& result);

// The same for the plan, as the program checks it after every change.
void MarkOverlaps(const Plan& plan, OverlapResult& result);

// Marks every overlapping pair of a period of `employeeRow` and one of `deputyRow`.
// Throws RangeError when a row is negative.
void MarkPairOverlaps(const ScheduleTable& table, int employeeRow, int deputyRow, BarMarks& marks);

}  // namespace core
