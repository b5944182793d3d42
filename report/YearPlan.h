#pragma once
// The vacations of one calendar year over several schedule files, as the documents and the
// checks see them: each employee with the staff list's data, the unit, the entitlement and
// every period with what its dates are worth. A period belongs to the year it starts in.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "report/DocumentHeader.h"
#include "report/PlanSource.h"
#include "report/StaffList.h"
#include "report/StaffMatcher.h"
#include "report/VacationDays.h"

namespace report {

inline constexpr int kMaxPeriodDays = 366;

enum class PeriodState {
    Valid,        // two real dates, the end not before the start, at most 366 days
    NoStart,      // an end without a start
    NoEnd,        // a start without an end
    NoSuchStart,  // the start's text names no day of the calendar
    NoSuchEnd,
    EndBeforeStart,
    TooLong,
};

struct PlanPeriod {
    int period = 0;     // 1..10
    std::string start;  // as stored, at most a few dozen characters kept
    std::string end;
    PeriodState state = PeriodState::Valid;
    std::optional<std::chrono::year_month_day> startDate;  // when the text is a real date
    std::optional<std::chrono::year_month_day> endDate;
    PeriodDays days;      // counted for a valid period
    bool inYear = false;  // valid and starting in the plan's year: on the form
};

struct PlanEmployee {
    int source = 0;  // index into YearPlan::Sources()
    int row = 0;     // 1..20
    QString name;    // as shown: cut at 1,000 characters
    bool nameCut = false;
    StaffMatch match;
    const StaffLine* staff = nullptr;  // the matched line
    QString unit;
    int entitlement = kDefaultNormDays;
    std::vector<PlanPeriod> periods;  // those with a start or an end, in period order
    int countedTotal = 0;             // counted days of the periods on the form
};

class YearPlan {
public:
    // `staff` may be empty (no staff list); `year` 0 takes the year most real starts fall in
    // (the earlier of a tie; the current year when no start is real). `department` is the unit
    // of employees the staff list gives none, when there is one source.
    YearPlan(std::vector<PlanSource> sources, StaffList staff, int year, int norm, const QString& department);
    YearPlan(const YearPlan&) = delete;
    YearPlan& operator=(const YearPlan&) = delete;

    int Year() const { return year_; }
    int Norm() const { return norm_; }
    const std::vector<PlanSource>& Sources() const { return sources_; }
    const StaffList& Staff() const { return staff_; }
    bool HasStaffList() const { return !staff_.Path().isEmpty(); }
    const std::vector<PlanEmployee>& Employees() const { return employees_; }
    const PlanEmployee* EmployeeAt(int source, int row) const;

private:
    std::vector<PlanSource> sources_;
    StaffList staff_;
    int year_ = 0;
    int norm_ = kDefaultNormDays;
    std::vector<PlanEmployee> employees_;
    std::vector<std::array<int, core::kEmployeeRows + 1>> byRow_;  // per source: row -> index into employees_, or -1
};

// "01.05.2027" for a real date.
QString FormDate(const std::chrono::year_month_day& date);
// A stored date as a problem names it: the real date, else its text (cut short), quoted.
QString StoredDateText(const PlanPeriod& period, bool end);

}  // namespace report
