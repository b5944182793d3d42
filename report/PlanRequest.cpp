/*
 * Collects the schedule sources, gives them their units, reads the staff list if one is named and
 * moves it all into a YearPlan. CheckRequest builds the plan this way first, since CheckPlan reads
 * it.
 */
#include "report/PlanRequest.h"

namespace report {

std::unique_ptr<YearPlan> ReadPlan(const ReportRequest& request, std::vector<PlanSource> leading) {
    std::vector<PlanSource> sources = std::move(leading);
    sources.reserve(sources.size() + static_cast<std::size_t>(request.files.size()));
    for (const QString& file : request.files) {
        sources.push_back(ReadPlanSource(file));
    }
    for (PlanSource& source : sources) {
        // The match is on the path exactly as written; with no match or a blank unit, the source
        // keeps its own.
        const auto unit = request.units.constFind(source.path);
        if (unit != request.units.cend() && !unit->trimmed().isEmpty()) {
            source.unit = unit->trimmed();
            source.unitGiven = true;
        }
    }
    StaffList staff;
    if (!request.staffList.isEmpty()) {
        staff = StaffList::Read(request.staffList);
    }
    return std::make_unique<YearPlan>(std::move(sources), std::move(staff), request.year, request.norm);
}

CheckedPlan CheckRequest(const ReportRequest& request, std::vector<PlanSource> leading) {
    CheckedPlan checked;
    checked.plan = ReadPlan(request, std::move(leading));
    checked.problems = CheckPlan(*checked.plan, request.header);
    return checked;
}

}  // namespace report
