#include "report/YearPlan.h"

#include <map>

#include <QDate>

#include "core/Calendar.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "report/ShownString.h"

namespace report {

namespace {

constexpr std::size_t kStoredDateKept = 40;
constexpr std::size_t kCompactDigits = 8;  // a date field of junk is named by its beginning

std::string Kept(const std::string& text) {
    return text.size() <= kStoredDateKept ? text : text.substr(0, kStoredDateKept);
}

PlanPeriod ReadPeriod(int k, const std::string& start, const std::string& end) {
    PlanPeriod period;
    period.period = k;
    period.start = Kept(start);
    period.end = Kept(end);
    period.startDate = core::RealDateOf(start);
    period.endDate = core::RealDateOf(end);
    if (start.empty()) {
        period.state = PeriodState::NoStart;
    } else if (end.empty()) {
        period.state = PeriodState::NoEnd;
    } else if (!period.startDate) {
        period.state = PeriodState::NoSuchStart;
    } else if (!period.endDate) {
        period.state = PeriodState::NoSuchEnd;
    } else {
        const auto days =
            (std::chrono::sys_days(*period.endDate) - std::chrono::sys_days(*period.startDate)).count() + 1;
        if (days < 1) {
            period.state = PeriodState::EndBeforeStart;
        } else if (days > kMaxPeriodDays) {
            period.state = PeriodState::TooLong;
        } else {
            period.days = CountPeriodDays(start, end);
        }
    }
    return period;
}

int YearOf(const std::chrono::year_month_day& date) { return static_cast<int>(date.year()); }

}  // namespace

QString FormDate(const std::chrono::year_month_day& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(YearOf(date), 4, 10, QLatin1Char('0'));
}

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

YearPlan::YearPlan(std::vector<PlanSource> sources, StaffList staff, int year, int norm, const QString& department)
    : sources_(std::move(sources)), staff_(std::move(staff)), norm_(norm) {
    std::map<int, int> starts;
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
                if (start.empty() && end.empty()) {
                    continue;
                }
                employee.periods.push_back(ReadPeriod(k, start, end));
                if (employee.periods.back().startDate) {
                    ++starts[YearOf(*employee.periods.back().startDate)];
                }
            }
            if (employee.name.isEmpty() && employee.periods.empty()) {
                continue;
            }
            employees_.push_back(std::move(employee));
        }
    }
    year_ = year;
    if (year_ <= 0) {
        int bestCount = 0;
        for (const auto& [startYear, count] : starts) {
            if (count > bestCount) {
                year_ = startYear;
                bestCount = count;
            }
        }
    }
    if (year_ <= 0) {
        year_ = static_cast<int>(core::Today().year());
    }

    byRow_.resize(sources_.size());
    for (auto& rows : byRow_) {
        rows.fill(-1);
    }
    for (std::size_t i = 0; i < employees_.size(); ++i) {
        byRow_[static_cast<std::size_t>(employees_[i].source)][static_cast<std::size_t>(employees_[i].row)] =
            static_cast<int>(i);
    }

    std::vector<StaffMatch> matches;
    if (HasStaffList()) {
        std::vector<QString> names;
        names.reserve(employees_.size());
        for (const PlanEmployee& employee : employees_) {
            names.push_back(employee.name);
        }
        matches = StaffMatcher(staff_).Match(names);
    }
    for (std::size_t i = 0; i < employees_.size(); ++i) {
        PlanEmployee& employee = employees_[i];
        if (!matches.empty()) {
            employee.match = matches[i];
        }
        if (employee.match.kind == StaffMatchKind::Found) {
            employee.staff = &staff_.Lines()[static_cast<std::size_t>(employee.match.index)];
        }
        if (employee.staff != nullptr && !employee.staff->unit.isEmpty()) {
            employee.unit = employee.staff->unit;
        } else if (!department.isEmpty() && sources_.size() == 1) {
            employee.unit = ShownString(department.trimmed());
        } else {
            employee.unit = ShownString(sources_[static_cast<std::size_t>(employee.source)].unit);
        }
        employee.entitlement =
            employee.staff != nullptr && employee.staff->entitlement ? *employee.staff->entitlement : norm_;
        for (PlanPeriod& period : employee.periods) {
            period.inYear = period.state == PeriodState::Valid && YearOf(*period.startDate) == year_;
            if (period.inYear) {
                employee.countedTotal += period.days.counted;
            }
        }
    }
}

const PlanEmployee* YearPlan::EmployeeAt(int source, int row) const {
    if (source < 0 || source >= static_cast<int>(byRow_.size()) || row < 1 || row > core::kEmployeeRows) {
        return nullptr;
    }
    const int index = byRow_[static_cast<std::size_t>(source)][static_cast<std::size_t>(row)];
    return index < 0 ? nullptr : &employees_[static_cast<std::size_t>(index)];
}

}  // namespace report
