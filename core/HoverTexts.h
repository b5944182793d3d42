#pragma once
// What a pointer resting on the main window tells: a bar's period and whom it conflicts with,
// an employee's deputies, and the date a place of the timeline stands for. Read from the plan and
// the last overlap check alone; UTF-8.
// A name or list field longer than kShownTextLimit is shown cut, ending with "…".
#include <string>
#include <string_view>

#include "core/DeputyList.h"
#include "core/Overlap.h"
#include "core/Plan.h"
#include "core/ScheduleTable.h"

namespace core {

// "dd/mm/yyyy – dd/mm/yyyy, дней: n" for period `period` of row `row` (1..20), then one line per
// period of another employee the check found for that bar: the employee's number and name,
// their period's dates and how the two are linked («взаимные заместители» when each names the
// other).
// Past 20 such lines the rest are counted: «… и ещё 170 пересечений».
std::string BarHoverText(const Plan& plan, const OverlapResult& overlaps, int row, int period);

// «Замещают: 2 Петрова А. В., 5 Смирнов Д. А.» for the deputy list of row `row`: each field as
// written, followed by the name of the employee it numbers; the empty text for an empty list.
// A number that names no other employee, and a list that is no list of numbers, are told below.
std::string DeputiesHoverText(const Plan& plan, int row);

// One line per problem of the deputy list `list` of row `row` (DeputyListProblems): a number
// that names no other employee (a row that is nobody included), a list that is no list of
// numbers, fields never read. The empty text for a list of other employees' numbers. Shown on
// the name and in the grid's cell.
std::string DeputyProblemsText(std::string_view list, int row, const EmployeeRows& employees);

// The year the schedule is planned for: the year most real start dates of rows 1..20 fall in
// (the earliest of equals); `fallback` when no start is a real date.
int ScheduleYear(const Plan& plan, int fallback);
int ScheduleYear(const ScheduleTable& table, int fallback);

// «1 марта»: the date that the timeline's place at `rowX` (pixels of the row) stands for in
// `year`, as a dragged bar's start reads it back (in a year without 29 February that place is
// 1 March); the empty text left of the first day or right of the last.
std::string TimelineDateText(int rowX, int year);

}  // namespace core
