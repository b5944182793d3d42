/*
 * Walks the employee rows of a plan and collects each start or end that holds text but yields no
 * calendar day; an empty date is passed over, so a half-filled period is not reported for its gap.
 */
#include "core/MissingDates.h"

namespace core {

std::vector<MissingDate> DatesNotInCalendar(const Plan& plan) {
    std::vector<MissingDate> dates;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        for (int period = 1; period <= kPeriods; ++period) {
            const Period& held = plan.PeriodOf(row, period);
            if (!held.Start().empty() && !held.StartDay()) {
                dates.push_back({row, period, false, held.Start()});
            }
            if (!held.End().empty() && !held.EndDay()) {
                dates.push_back({row, period, true, held.End()});
            }
        }
    }
    return dates;
}

}  // namespace core
