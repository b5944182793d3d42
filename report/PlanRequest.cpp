#include "report/PlanRequest.h"

namespace report {

CheckedPlan CheckRequest(const ReportRequest& request, std::vector<PlanSource> leading) {
    std::vector<PlanSource> sources = std::move(leading);
    sources.reserve(sources.size() + static_cast<std::size_t>(request.files.size()));
    for (const QString& file : request.files) {
        sources.push_back(ReadPlanSource(file));
    }
    StaffList staff;
    if (!request.staffList.isEmpty()) {
        staff = StaffList::Read(request.staffList);
    }
    CheckedPlan checked;
    checked.plan = std::make_unique<YearPlan>(std::move(sources), std::move(staff), request.year, request.norm,
                                              request.department);
    checked.problems = CheckPlan(*checked.plan, request.header);
    return checked;
}

}  // namespace report
