#pragma once
// The dates a schedule holds that name no day of the calendar (29022027 in a year without
// 29 February, 31042027, a date of junk): told once when a file is opened. What the file holds is
// kept and counted as any other text is; the user is only told where it stands.
#include <string>
#include <vector>

#include "core/Plan.h"

namespace core {

struct MissingDate {
    int row = 0;     // 1..20
    int period = 0;  // 1..10
    bool end = false;
    std::string text;  // the date as held
};

// Every date of rows 1..20 that is not empty and names no day of the calendar, by row, then
// period, the start before the end.
std::vector<MissingDate> DatesNotInCalendar(const Plan& plan);

}  // namespace core
