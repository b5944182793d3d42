#pragma once
// The schedule file and the plan: which of a line's 25 fields holds what, and the file's code page
// at its edge. Every field is decoded once as it is read and every text encoded once as it is
// written; nothing past this code sees the file's bytes.
#include <string>
#include <string_view>

#include "core/Plan.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"

namespace core {

// The file's code page: its bytes to UTF-8 and back. Encoding never fails: a character the code
// page lacks (the program refuses them where they are typed) takes the place of one.
struct PlanCodec {
    std::string (*decode)(std::string_view fileBytes);
    std::string (*encode)(std::string_view utf8);
};

// Rows 1..20 as loading reads them from `lines`: every field as read, the list showing each
// period's dates and days as loading shows them. Row 21 and each row's 25th field keep what they
// held.
void LoadPlan(Plan& plan, const ScheduleLines& lines, const PlanCodec& codec);

// The plan a table of the file holds, rows 1..21: every text as the table has it, each period as
// loading shows it.
Plan PlanOf(const ScheduleTable& table, const PlanCodec& codec);

// Rows 1..21 of the plan as the file's table holds them, in the file's code page.
ScheduleTable TableOf(const Plan& plan, const PlanCodec& codec);

// The file's text of rows 1..21 (SaveSchedule).
std::string PlanFileText(const Plan& plan, const PlanCodec& codec);

// The text that field `column` (0..25) of row `row` (0..21) of the file holds, decoded; empty for
// column 0 and row 0, which the file never has.
std::string_view PlanFieldText(const Plan& plan, int column, int row);

}  // namespace core
