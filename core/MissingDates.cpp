#include "core/MissingDates.h"

#include "core/Calendar.h"

namespace core {

std::vector<MissingDate> DatesNotInCalendar(const ScheduleTable& table) {
    std::vector<MissingDate> dates;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        for (int period = 1; period <= kPeriods; ++period) {
            for (const bool end : {false, true}) {
                const std::string& text = table.Cell(end ? EndColumn(period) : StartColumn(period), row);
                if (!text.empty() && !RealDateOf(text)) {
                    dates.push_back({row, period, end, text});
                }
            }
        }
    }
    return dates;
}

}  // namespace core
