#pragma once
// The print list "temp.fl" handed to the viewer: one line per table row 1..21 with the row
// number, the name and every date the row holds, each followed by ";"; a line of exactly ";;;"
// is left out. A line break in a number or name becomes a space. Windows-1251, CR LF.
#include <string>

#include "core/ScheduleTable.h"

namespace core {

inline constexpr char kPrintListName[] = "temp.fl";
// The whole schedule, as its file holds it, handed over beside the list: the list leaves out
// empty dates, so only the schedule tells which start and end belong together.
inline constexpr char kPrintScheduleName[] = "temp.gf";
inline constexpr char kPrintItemEnd = ';';
inline constexpr char kPrintLineEnd[] = "\r\n";
inline constexpr char kPrintSkippedLine[] = ";;;";

std::string PrintListText(const ScheduleTable& table);

}  // namespace core
