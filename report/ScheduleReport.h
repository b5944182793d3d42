#pragma once
// What a schedule amounts to on paper: each employee's periods with the days counted as vacation,
// each total against the annual norm, and every deputy conflict the overlap check finds.
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "core/DeputyList.h"
#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "report/VacationDays.h"

namespace report {

struct ReportPeriod {
    int period = 0;     // 1..10
    std::string start;  // as stored
    std::string end;
    PeriodDays days;
};

struct ReportEmployee {
    int row = 0;  // 1..20
    QString name;
    std::vector<ReportPeriod> periods;  // those with a start or an end, in period order
    int countedTotal = 0;
    bool differsFromNorm = false;
};

class ScheduleReport {
public:
    // Rows with a name or a period count as employees. A deputy list that is no list of numbers
    // names nobody; the check goes on with every other row and UnreadableLists() names it.
    explicit ScheduleReport(const core::ScheduleTable& table, int normDays = kDefaultNormDays);

    const std::vector<ReportEmployee>& Employees() const { return employees_; }
    const ReportEmployee* EmployeeAt(int row) const;
    int NormDays() const { return normDays_; }
    const std::vector<core::UnreadableDeputyList>& UnreadableLists() const { return unreadable_; }

    // Every pair behind the marks, in the check's order (both ends, both ways).
    std::span<const core::OverlapPair> Pairs() const { return overlaps_.Pairs(); }
    std::span<const core::OverlapPair> PairsOf(int row, int period) const { return overlaps_.PairsOf(row, period); }
    // Each conflict once: a period of a row and one of a deputy that row names.
    std::vector<core::OverlapPair> Conflicts() const;

    // The year most real period starts fall in, the earlier on a tie; 0 when no start is real.
    int MostCommonYear() const;

    // The name of a row, or the row number where it has none or names no employee.
    QString RowName(int row) const;
    // "01.05.2027–14.05.2027" for a period of any row.
    QString PeriodDates(int row, int period) const;

private:
    core::ScheduleTable table_;
    int normDays_;
    core::OverlapResult overlaps_;
    std::vector<core::UnreadableDeputyList> unreadable_;
    std::vector<ReportEmployee> employees_;
};

// A stored date as it is shown: "dd.mm.yyyy" for eight digits, otherwise the text itself.
QString DisplayDate(std::string_view stored);

}  // namespace report
