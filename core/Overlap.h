#pragma once
// The deputy overlap check: from the table alone, which period bars share a day with a
// period of a deputy (or of an employee naming this row as deputy).
#include <bitset>

#include "core/ScheduleTable.h"

namespace core {

inline constexpr int kDeputyFieldsRead = 20;  // fields of a deputy list beyond these are ignored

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

// Clears `marks`, then marks every overlapping pair of every row 1..20 with each of its
// deputies. On a deputy field that is no integer (ConversionError) or a negative deputy
// (RangeError) it throws; `marks` then holds the pairs found before that field.
void MarkOverlaps(const ScheduleTable& table, BarMarks& marks);

// Marks every overlapping pair of a period of `employeeRow` and one of `deputyRow`.
// Throws RangeError when a row is negative.
void MarkPairOverlaps(const ScheduleTable& table, int employeeRow, int deputyRow, BarMarks& marks);

}  // namespace core
