/*
 * Hands the stored before or after pair to one callback, which does all the restoring.
 */
#include "window/TableChangeCommand.h"

#include <utility>

TableChangeCommand::TableChangeCommand(core::ScheduleTable before, RowsShown shownBefore, core::ScheduleTable after,
                                       RowsShown shownAfter, Restore restore)
    : before_(std::move(before)),
      shownBefore_(shownBefore),
      after_(std::move(after)),
      shownAfter_(shownAfter),
      restore_(std::move(restore)) {}

void TableChangeCommand::undo() { restore_(before_, shownBefore_); }

void TableChangeCommand::redo() {
    // QUndoStack::push() itself calls redo(); clearing the flag on that call lets later ones,
    // after an undo, restore.
    if (applied_) {
        applied_ = false;
        return;
    }
    restore_(after_, shownAfter_);
}
