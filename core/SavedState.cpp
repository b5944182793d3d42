/*
 * Compares the given table with the copy Remember took.
 */
#include "core/SavedState.h"

namespace core {

bool SavedState::Changed(const ScheduleTable& table) const { return !(table == saved_); }

}  // namespace core
