#pragma once
// A request's files read into a year's plan and its checks, for the command line and the
// export dialog alike.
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

// `leading` (a schedule already in memory) comes before the request's files. Throws
// core::FileError when a schedule file or the staff list cannot be read: a document without
// one of its files would look complete and is not.
CheckedPlan CheckRequest(const ReportRequest& request, std::vector<PlanSource> leading = {});

}  // namespace report
