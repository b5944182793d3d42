#include "window/TableChangeCommand.h"

#include <utility>

TableChangeCommand::TableChangeCommand(core::ScheduleTable before, core::ScheduleTable after, Restore restore)
    : before_(std::move(before)), after_(std::move(after)), restore_(std::move(restore)) {}

void TableChangeCommand::undo() { restore_(before_); }

void TableChangeCommand::redo() {
    if (applied_) {
        applied_ = false;
        return;
    }
    restore_(after_);
}
