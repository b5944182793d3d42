#pragma once
// Every problem of a year's plan, in one list: what stands in the way of signing the form or
// what the form leaves out. Each problem names the file, the row and the employee.
#include "report/DocumentHeader.h"
#include "report/Problem.h"
#include "report/YearPlan.h"

namespace report {

inline constexpr int kLongestPartMinimum = 14;  // one part of the year's vacation, Labour Code art. 125

// The staff list's own problems first, then the header fields' (their dates against each other
// and the year), then file by file (a unit taken from the file's name) and row by row: the staff
// list match, one person twice, the name, the deputy list, each period, parts that overlap,
// deputy conflicts (each pair once, under the lower row), the year's total and its longest part;
// last the staff list's employees of the plan's units that no schedule plans.
Problems CheckPlan(const YearPlan& plan, const DocumentHeader& header);

}  // namespace report
