#pragma once
// What a pointer resting on the main window tells: a bar's period and whom it conflicts with,
// and an employee's deputies. Read from the table and the last overlap check alone; names and
// lists are Windows-1251 bytes turned into the shown text by `decode`, the rest is UTF-8. A name
// or list field longer than kShownTextLimit is shown cut, ending with "…".
#include <string>
#include <string_view>

#include "core/Overlap.h"
#include "core/ScheduleTable.h"

namespace core {

using NameDecoder = std::string (*)(std::string_view cp1251);

// "dd/mm/yyyy – dd/mm/yyyy, дней: n" for period `period` of row `row` (1..20), then one line per
// pair the check found for that bar: the other employee's number and name, their period's dates
// and how the two are linked.
std::string BarHoverText(const ScheduleTable& table, const OverlapResult& overlaps, int row, int period,
                         NameDecoder decode);

// «Замещают: 2 Петрова А. В., 5 Смирнов Д. А.» for the deputy list of row `row`: each field as
// written, followed by the name of the employee it numbers; the empty text for an empty list.
std::string DeputiesHoverText(const ScheduleTable& table, int row, NameDecoder decode);

}  // namespace core
