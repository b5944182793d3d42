#pragma once
// One step of the schedule's history: the whole table before and after a change (a drag from
// press to release, a typed date, the closing of an employees window), with what the rows showed
// beside it: the period each row had selected and which bars were hidden. Undo and redo put the
// table back, rebuild every row from it, and show the rows as they were.
#include <array>
#include <functional>

#include <QUndoCommand>

#include "core/ScheduleTable.h"

class TableChangeCommand : public QUndoCommand {
public:
    // What the rows show that the table alone does not tell (index 0 is row 1).
    struct RowsShown {
        std::array<int, core::kEmployeeRows> selected{};  // the period list's index, -1 for none
        std::array<std::array<bool, core::kPeriods>, core::kEmployeeRows> hidden{};
        bool operator==(const RowsShown&) const = default;
    };
    using Restore = std::function<void(const core::ScheduleTable&, const RowsShown&)>;

    // The change is already made when the command is pushed; its first redo does nothing.
    TableChangeCommand(core::ScheduleTable before, RowsShown shownBefore, core::ScheduleTable after,
                       RowsShown shownAfter, Restore restore);

    void undo() override;
    void redo() override;

private:
    core::ScheduleTable before_;
    RowsShown shownBefore_;
    core::ScheduleTable after_;
    RowsShown shownAfter_;
    Restore restore_;
    bool applied_ = true;
};
