#pragma once
// One step of the schedule's history: the whole table before and after a change (a drag from
// press to release, a typed date, the closing of an employees window). Undo and redo put the
// table back and rebuild every row from it as loading does.
#include <functional>

#include <QUndoCommand>

#include "core/ScheduleTable.h"

class TableChangeCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const core::ScheduleTable&)>;

    // The change is already made when the command is pushed; its first redo does nothing.
    TableChangeCommand(core::ScheduleTable before, core::ScheduleTable after, Restore restore);

    void undo() override;
    void redo() override;

private:
    core::ScheduleTable before_;
    core::ScheduleTable after_;
    Restore restore_;
    bool applied_ = true;
};
