#pragma once
// The schedule as the main window holds it, in one place: the table (every cell, the one store
// of the schedule), each employee row's ten period entries (the working copy its period list
// shows and its edits, bars, total and table cells are refreshed from) and what the last
// overlap check found: the marked bars and the pairs behind them.
#include "core/Overlap.h"
#include "core/RowDisplay.h"
#include "core/ScheduleTable.h"

namespace core {

class Schedule {
public:
    Schedule();

    ScheduleTable& Table() { return table_; }
    const ScheduleTable& Table() const { return table_; }

    // Row 1..20.
    PeriodEntries& Entries(int row) { return entries_[static_cast<std::size_t>(row - 1)]; }
    const PeriodEntries& Entries(int row) const { return entries_[static_cast<std::size_t>(row - 1)]; }

    OverlapResult& Overlaps() { return overlaps_; }
    const OverlapResult& Overlaps() const { return overlaps_; }
    const BarMarks& Marks() const { return overlaps_.Marks(); }

private:
    ScheduleTable table_;
    std::array<PeriodEntries, kEmployeeRows> entries_;
    OverlapResult overlaps_;
};

}  // namespace core
