#pragma once
// The vacations of one calendar year over several schedule files, as the documents and the
// checks see them: each employee with the staff list's data, the unit, the entitlement and
// every period with what its dates are worth; and the staff list's employees of the same units
// whom no schedule plans. A period belongs to the year it starts in.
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
    PeriodDays days;            // counted for a valid period
    bool holidaysOnly = false;  // valid, but every day a public holiday: no vacation day at all
    bool inYear = false;        // valid, with vacation days, starting in the plan's year: on the form
    // The counted days as kinds of leave: the year's basic vacation is taken first, in the order of
    // the parts of the year the period starts in, then the additional one.
    int basicDays = 0;
    int additionalDays = 0;
};

struct PlanEmployee {
    int source = 0;  // index into YearPlan::Sources(); -1 for one of the staff list only
    int row = 0;     // 1..20; 0 for one of the staff list only
    QString name;    // as shown: cut at 1,000 characters
    bool nameCut = false;
    StaffMatch match;
    const StaffLine* staff = nullptr;  // the matched line
    QString unit;
    bool unitFromFileName = false;  // neither the staff list nor the user named the unit
    int basic = kDefaultNormDays;   // the annual vacation: basic and additional days
    int additional = 0;
    int entitlement = kDefaultNormDays;  // their sum
    std::vector<PlanPeriod> periods;     // those with a start or an end, in period order
    int countedTotal = 0;                // counted days of the periods on the form
};

class YearPlan {
public:
    // `staff` may be empty (no staff list); `year` 0 takes the year most real starts fall in
    // (the earlier of a tie; the current year when no start is real). Each source's unit stands
    // for those of its employees the staff list gives none.
    YearPlan(std::vector<PlanSource> sources, StaffList staff, int year, int norm);
    YearPlan(const YearPlan&) = delete;
    YearPlan& operator=(const YearPlan&) = delete;

    int Year() const { return year_; }
    int Norm() const { return norm_; }
    const std::vector<PlanSource>& Sources() const { return sources_; }
    const StaffList& Staff() const { return staff_; }
    bool HasStaffList() const { return !staff_.Path().isEmpty(); }
    const std::vector<PlanEmployee>& Employees() const { return employees_; }
    const PlanEmployee* EmployeeAt(int source, int row) const;
    // The staff list's employees of the plan's units that no schedule names, in the list's order.
    const std::vector<PlanEmployee>& Unplanned() const { return unplanned_; }
    // The file an employee comes from: the schedule's, or the staff list's for an unplanned one.
    QString FileOf(const PlanEmployee& employee) const;

private:
    void ResolveStaff();
    void AddUnplanned();

    std::vector<PlanSource> sources_;
    StaffList staff_;
    int year_ = 0;
    int norm_ = kDefaultNormDays;
    std::vector<PlanEmployee> employees_;
    std::vector<PlanEmployee> unplanned_;
    std::vector<std::array<int, core::kEmployeeRows + 1>> byRow_;  // per source: row -> index into employees_, or -1
};

// "01.05.2027" for a real date.
QString FormDate(const std::chrono::year_month_day& date);
// A stored date as a problem names it: the real date, else its text (cut short), quoted.
QString StoredDateText(const PlanPeriod& period, bool end);

// The working year a vacation starting on `start` is granted for, counted from the hire date:
// the year of work that holds the start. nullopt when the start comes before the hire date.
struct WorkingYear {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;
};
std::optional<WorkingYear> WorkingYearOf(const std::chrono::year_month_day& hired,
                                         const std::chrono::year_month_day& start);

}  // namespace report
