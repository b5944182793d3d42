/*
 * Builds a year's vacation plan from schedule tables and an optional staff list. The YearPlan
 * constructor does all of it, in an order that matters: rows become employees with classified
 * periods, the year is settled, and ResolveStaff ties each employee to a staff line, a unit and an
 * entitlement. Only then can the days within the year be summed and SplitLeave divide them into
 * basic and additional. AddUnplanned comes last, as it looks for staff lines that no employee was
 * matched to. Employees point into the lines of staff_, so the list must stay unchanged
 * afterwards.
 */
#include "report/YearPlan.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include <QHash>

#include <QDate>

#include "core/Calendar.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/YearOfMostStarts.h"
#include "report/ShownString.h"

namespace report {

namespace {

constexpr std::size_t kStoredDateKept = 40;
// Two digits of the day, two of the month and four of the year, with nothing between them.
constexpr std::size_t kCompactDigits = 8;  // a date field of junk is named by its beginning

std::string Kept(const std::string& text) {
    return text.size() <= kStoredDateKept ? text : text.substr(0, kStoredDateKept);
}

PlanPeriod ReadPeriod(int k, const std::string& start, const std::string& end) {
    PlanPeriod period;
    period.period = k;
    period.start = Kept(start);
    period.end = Kept(end);
    // The dates are read from the whole texts, not from the shortened copies kept for messages.
    // Each is set on its own, so a period without an end still has its start date.
    period.startDate = core::RealDateOf(start);
    period.endDate = core::RealDateOf(end);
    // The first problem found is the one named. Empty fields are tested before unreal dates, so
    // that a missing date is not reported as a wrong one.
    if (start.empty()) {
        period.state = PeriodState::NoStart;
    } else if (end.empty()) {
        period.state = PeriodState::NoEnd;
    } else if (!period.startDate) {
        period.state = PeriodState::NoSuchStart;
    } else if (!period.endDate) {
        period.state = PeriodState::NoSuchEnd;
    } else {
        // Both ends count: 1 to 14 June is 13 + 1 = 14 days, and a single day is 1. An end one day
        // before the start gives 0, hence the test for less than 1.
        const auto days =
            (std::chrono::sys_days(*period.endDate) - std::chrono::sys_days(*period.startDate)).count() + 1;
        if (days < 1) {
            period.state = PeriodState::EndBeforeStart;
        } else if (days > kMaxPeriodDays) {
            period.state = PeriodState::TooLong;
        } else {
            // Days are counted only for a period of acceptable length. One with no counted day is
            // marked, and is later left out of both the totals and the split.
            period.days = CountPeriodDays(start, end);
            period.holidaysOnly = period.days.counted == 0;
        }
    }
    return period;
}

int YearOf(const std::chrono::year_month_day& date) { return static_cast<int>(date.year()); }

}  // namespace

// Pads with zeros to a fixed width: 1 March 2027 is "01.03.2027".
QString FormDate(const std::chrono::year_month_day& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(YearOf(date), 4, 10, QLatin1Char('0'));
}

// A real date is shown bare, anything else in quotes as it was stored, so the reader can tell a
// date from a text that failed to be one.
QString StoredDateText(const PlanPeriod& period, bool end) {
    const auto& date = end ? period.endDate : period.startDate;
    if (date) {
        return FormDate(*date);
    }
    const std::string& text = end ? period.end : period.start;
    const std::string digits = core::DigitsOnly(text);
    if (digits.size() == kCompactDigits && digits.size() == text.size()) {  // shown as a date is typed: «31.02.2027»
        return QStringLiteral("«%1.%2.%3»")
            .arg(QString::fromLatin1(digits.substr(0, 2)), QString::fromLatin1(digits.substr(2, 2)),
                 QString::fromLatin1(digits.substr(4)));
    }
    return QStringLiteral("«%1»").arg(ShownCell(text));
}

namespace {

// The annual vacation a staff line gives: its basic and additional days. «Дней отпуска» alone is
// the whole of it, the norm's days basic and the rest additional.
std::pair<int, int> EntitlementOf(const StaffLine* staff, int norm) {
    if (staff == nullptr) {
        return {norm, 0};
    }
    const std::optional<int>& total = staff->entitlement;
    const std::optional<int>& basic = staff->basic;
    const std::optional<int>& additional = staff->additional;
    // Basic days come from the first source there is: the line's own figure, the total less the
    // additional days, or the total up to the norm. With a norm of 28, a total of 35 gives 28, a
    // total of 20 gives 20, and a total of 35 with 10 additional gives 25.
    int b = norm;
    if (basic) {
        b = *basic;
    } else if (total) {
        b = additional ? std::max(0, *total - *additional) : std::min(*total, norm);
    }
    // Worked out after the basic days because it may be their remainder: a total of 35 with 28
    // basic leaves 7. When basic and additional are both given, the total is not used.
    int a = 0;
    if (additional) {
        a = *additional;
    } else if (total) {
        a = std::max(0, *total - b);
    }
    return {b, a};
}

// The parts of each calendar year as kinds of leave, in date order: basic days first, then
// additional. Days past the whole entitlement stay of the last kind there is.
void SplitLeave(PlanEmployee& e) {
    // Pointers are sorted instead of the periods, which therefore keep the order of the table
    // while the results are written into them.
    std::vector<PlanPeriod*> parts;
    for (PlanPeriod& p : e.periods) {
        if (p.state == PeriodState::Valid && !p.holidaysOnly) {
            parts.push_back(&p);
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const PlanPeriod* a, const PlanPeriod* b) {
        return std::chrono::sys_days(*a->startDate) < std::chrono::sys_days(*b->startDate);
    });
    std::map<int, int> basicLeft;  // by the year a part starts in
    for (PlanPeriod* p : parts) {
        // The first part of a year opens its allowance with all the basic days; later parts of
        // that year get what is left. With 28 basic and 7 additional, parts of 20 and 15 days
        // split into 20 + 0 and 8 + 7.
        const auto left = basicLeft.try_emplace(YearOf(*p->startDate), e.basic).first;
        const int counted = p->days.counted;
        int basic = std::min(counted, left->second);
        int additional = counted - basic;
        // Without additional days the excess stays basic: with 28 basic, parts of 20 and 10 days
        // give 20 and 10. The second takes more than the 8 left, which is why the remainder is
        // held at zero below.
        if (e.additional == 0) {
            basic += additional;
            additional = 0;
        }
        left->second = std::max(0, left->second - basic);
        p->basicDays = basic;
        p->additionalDays = additional;
    }
}

std::chrono::year_month_day Anniversary(const std::chrono::year_month_day& hired, int years) {
    const std::chrono::year_month_day day = hired + std::chrono::years(years);
    if (day.ok()) {
        return day;
    }
    return day.year() / std::chrono::March / 1;  // hired on 29 February: 1 March in other years
}

}  // namespace

std::optional<WorkingYear> WorkingYearOf(const std::chrono::year_month_day& hired,
                                         const std::chrono::year_month_day& start) {
    // A vacation that starts before the hiring date lies in no working year.
    if (std::chrono::sys_days(start) < std::chrono::sys_days(hired)) {
        return std::nullopt;
    }
    // The difference of calendar years is right or one too many. Hired on 10.05.2020 with a start
    // on 01.03.2027, it gives 7, but that anniversary is still ahead, so 6 is used: the working
    // year is 10.05.2026 to 09.05.2027.
    int years = YearOf(start) - YearOf(hired);
    while (years > 0 && std::chrono::sys_days(Anniversary(hired, years)) > std::chrono::sys_days(start)) {
        --years;
    }
    return WorkingYear{
        Anniversary(hired, years),
        std::chrono::year_month_day(std::chrono::sys_days(Anniversary(hired, years + 1)) - std::chrono::days(1))};
}

YearPlan::YearPlan(std::vector<PlanSource> sources, StaffList staff, int year, int norm)
    : sources_(std::move(sources)), staff_(std::move(staff)), norm_(norm) {
    std::vector<int> startYears;
    for (int s = 0; s < static_cast<int>(sources_.size()); ++s) {
        const core::ScheduleTable& table = sources_[static_cast<std::size_t>(s)].table;
        for (int row = 1; row <= core::kEmployeeRows; ++row) {
            PlanEmployee employee;
            employee.source = s;
            employee.row = row;
            employee.name = ShownCell(table.Cell(core::kNameColumn, row), &employee.nameCut);
            for (int k = 1; k <= core::kPeriods; ++k) {
                const std::string& start = table.Cell(core::StartColumn(k), row);
                const std::string& end = table.Cell(core::EndColumn(k), row);
                // Empty pairs are skipped, so a period's place in the vector may differ from its
                // number in the table; the number is kept in the period itself.
                if (start.empty() && end.empty()) {
                    continue;
                }
                employee.periods.push_back(ReadPeriod(k, start, end));
                // Every readable start has a say in choosing the year, even when its period is
                // invalid, for instance for want of an end.
                if (employee.periods.back().startDate) {
                    startYears.push_back(YearOf(*employee.periods.back().startDate));
                }
            }
            // A row is dropped only when both are missing: a name without periods and periods
            // without a name stay in the plan.
            if (employee.name.isEmpty() && employee.periods.empty()) {
                continue;
            }
            employees_.push_back(std::move(employee));
        }
    }
    // A year above 0 is taken as given; otherwise it is found from the starts, and with no start
    // to go by it is the current one.
    year_ = year > 0 ? year : core::YearOfMostStarts(startYears).value_or(static_cast<int>(core::Today().year()));

    // Filled once employees_ is complete. Rows count from 1, so place 0 stays at -1, as do the
    // rows that were dropped.
    byRow_.resize(sources_.size());
    for (auto& rows : byRow_) {
        rows.fill(-1);
    }
    for (std::size_t i = 0; i < employees_.size(); ++i) {
        byRow_[static_cast<std::size_t>(employees_[i].source)][static_cast<std::size_t>(employees_[i].row)] =
            static_cast<int>(i);
    }
    ResolveStaff();
    for (PlanEmployee& employee : employees_) {
        for (PlanPeriod& period : employee.periods) {
            // A period belongs wholly to the year it starts in: one from 28.12.2026 to 10.01.2027
            // adds all its counted days to 2026 and none to 2027.
            period.inYear =
                period.state == PeriodState::Valid && !period.holidaysOnly && YearOf(*period.startDate) == year_;
            if (period.inYear) {
                employee.countedTotal += period.days.counted;
            }
        }
        SplitLeave(employee);
    }
    AddUnplanned();
}

void YearPlan::ResolveStaff() {
    // Stays empty without a staff list; the employees then keep their default match and get the
    // norm as their entitlement.
    std::vector<StaffMatch> matches;
    if (HasStaffList()) {
        std::vector<QString> names;
        std::vector<QString> units;
        names.reserve(employees_.size());
        units.reserve(employees_.size());
        for (const PlanEmployee& employee : employees_) {
            names.push_back(employee.name);
            units.push_back(sources_[static_cast<std::size_t>(employee.source)].unit);
        }
        // Everyone is matched in one call. Names and units are filled in the order of employees_,
        // so that a result is found under its employee's index.
        matches = StaffMatcher(staff_).Match(names, units);
    }
    for (std::size_t i = 0; i < employees_.size(); ++i) {
        PlanEmployee& employee = employees_[i];
        const PlanSource& source = sources_[static_cast<std::size_t>(employee.source)];
        if (!matches.empty()) {
            employee.match = matches[i];
        }
        if (employee.match.kind == StaffMatchKind::Found) {
            employee.staff = &staff_.Lines()[static_cast<std::size_t>(employee.match.index)];
        }
        // The unit of the matched staff line wins over the one of the table. A unit is marked as
        // taken from the file name only if it comes from the table's side, was not given, and
        // there is a path.
        const QString staffUnit = employee.staff != nullptr ? employee.staff->Unit() : QString();
        if (!staffUnit.isEmpty()) {
            employee.unit = staffUnit;
        } else {
            employee.unit = ShownString(source.unit.trimmed());
            employee.unitFromFileName = !source.unitGiven && !source.path.isEmpty();
        }
        std::tie(employee.basic, employee.additional) = EntitlementOf(employee.staff, norm_);
        employee.entitlement = employee.basic + employee.additional;
    }
}

void YearPlan::AddUnplanned() {
    if (!HasStaffList()) {
        return;
    }
    const std::vector<StaffLine>& lines = staff_.Lines();
    std::vector<bool> planned(lines.size(), false);
    const auto indexOfLine = [&](int line) {
        const auto it = std::lower_bound(lines.begin(), lines.end(), line,
                                         [](const StaffLine& l, int number) { return l.line < number; });
        return it != lines.end() && it->line == line ? static_cast<std::size_t>(it - lines.begin()) : lines.size();
    };
    QHash<QString, QString> units;  // the plan's units, by NameKey: as first written
    const auto addUnit = [&](const QString& unit) {
        if (!unit.trimmed().isEmpty()) {
            units.insert(NameKey(unit), unit.trimmed());
        }
    };
    for (const PlanEmployee& e : employees_) {
        if (e.match.kind == StaffMatchKind::Found) {
            planned[static_cast<std::size_t>(e.match.index)] = true;
        }
        for (const int line : e.match.candidates) {  // a namesake left open is not called unplanned
            if (const std::size_t at = indexOfLine(line); at < lines.size()) {
                planned[at] = true;
            }
        }
        addUnit(e.unit);
    }
    // A unit given for a table counts even if no employee carries it, as when the table is empty
    // or the staff list puts its people elsewhere.
    for (const PlanSource& source : sources_) {
        if (source.unitGiven) {
            addUnit(source.unit);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (planned[i]) {
            continue;
        }
        QString unit = lines[i].Unit();
        if (unit.isEmpty()) {
            if (units.size() != 1) {
                continue;  // a line without a unit belongs to the plan only when the plan is of one unit
            }
            unit = units.cbegin().value();
        } else if (!units.contains(NameKey(unit))) {
            continue;
        }
        PlanEmployee employee;
        // No table row stands behind this person. The negative source makes FileOf answer with the
        // staff list's path, and EmployeeAt cannot reach the entry, since byRow_ covers employees_
        // alone.
        employee.source = -1;
        employee.row = 0;
        employee.name = lines[i].Name();
        employee.match = {StaffMatchKind::Found, static_cast<int>(i), {}};
        employee.staff = &lines[i];
        employee.unit = unit;
        std::tie(employee.basic, employee.additional) = EntitlementOf(employee.staff, norm_);
        employee.entitlement = employee.basic + employee.additional;
        unplanned_.push_back(std::move(employee));
    }
}

QString YearPlan::FileOf(const PlanEmployee& employee) const {
    return employee.source >= 0 ? sources_[static_cast<std::size_t>(employee.source)].path : staff_.Path();
}

// Null for a source or row out of range as well as for a row that was dropped, so callers may ask
// about any position.
const PlanEmployee* YearPlan::EmployeeAt(int source, int row) const {
    if (source < 0 || source >= static_cast<int>(byRow_.size()) || row < 1 || row > core::kEmployeeRows) {
        return nullptr;
    }
    const int index = byRow_[static_cast<std::size_t>(source)][static_cast<std::size_t>(row)];
    return index < 0 ? nullptr : &employees_[static_cast<std::size_t>(index)];
}

}  // namespace report
