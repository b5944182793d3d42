#pragma once
// Whether the schedule differs from the one last opened or saved (or from the empty start).
// The tables are compared, not the steps counted, so undoing back to the saved state is no change.
#include "core/ScheduleTable.h"

namespace core {

class SavedState {
public:
    void Remember(const ScheduleTable& table) { saved_ = table; }
    bool Changed(const ScheduleTable& table) const;

private:
    ScheduleTable saved_;
};

}  // namespace core
