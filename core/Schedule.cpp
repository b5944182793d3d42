/*
 * Starts every employee row with bare period numbers, before any dates are listed.
 */
#include "core/Schedule.h"

#include "core/PeriodEntry.h"

namespace core {

Schedule::Schedule() {
    for (PeriodEntries& row : entries_) {
        for (int period = 1; period <= kPeriods; ++period) {
            row[static_cast<std::size_t>(period - 1)] = InitialPeriodEntry(period);
        }
    }
}

}  // namespace core
