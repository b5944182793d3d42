#pragma once
// A request's files read into a year's plan and its checks, for the command line and the
// dialogs alike.
#include <memory>
#include <vector>

#include "report/PlanChecks.h"
#include "report/PlanSource.h"
#include "report/ReportRequest.h"
#include "report/YearPlan.h"

namespace report {

struct CheckedPlan {
    std::unique_ptr<YearPlan> plan;
    Problems problems;
};

// `leading` (schedules already in memory) come before the request's files; every source gets
// the unit the request names for its path. Throws core::FileError when a schedule file or the
// staff list cannot be read: a document without one of its files would look complete and is not.
std::unique_ptr<YearPlan> ReadPlan(const ReportRequest& request, std::vector<PlanSource> leading = {});

// The same with the plan's checks.
CheckedPlan CheckRequest(const ReportRequest& request, std::vector<PlanSource> leading = {});

}  // namespace report
