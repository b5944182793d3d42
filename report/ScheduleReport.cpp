/*
 * Prepares a schedule table for the reports. The constructor does the work once: it marks
 * overlaps, collects unreadable deputy lists and builds an employee entry for each row in use,
 * with its periods and day total. The other methods answer from those results or format names and
 * dates from the table for display.
 */
#include "report/ScheduleReport.h"

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/HoverTexts.h"
#include "fileio/TextCodec.h"

namespace report {

namespace {

constexpr std::size_t kCompactDigits = 8;

}  // namespace

QString DisplayDate(std::string_view stored) {
    const std::string digits = core::DigitsOnly(stored);
    // Eight digits are taken as day, month and year: 01052024 shows as 01.05.2024. Any other count
    // shows the stored text, so an incomplete date stays visible as typed.
    if (digits.size() == kCompactDigits) {
        return QString::fromLatin1(digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4, 4));
    }
    return fileio::FromCp1251(stored).trimmed();
}

ScheduleReport::ScheduleReport(const core::ScheduleTable& table, int normDays) : table_(table), normDays_(normDays) {
    core::MarkOverlaps(table_, overlaps_);
    unreadable_ = core::UnreadableDeputyLists(table_);
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        ReportEmployee employee;
        employee.row = row;
        employee.name = fileio::FromCp1251(table_.Cell(core::kNameColumn, row)).trimmed();
        for (int k = 1; k <= core::kPeriods; ++k) {
            const std::string& start = table_.Cell(core::StartColumn(k), row);
            const std::string& end = table_.Cell(core::EndColumn(k), row);
            // A period with only one of its dates is kept, so that the half-filled entry still
            // reaches the report.
            if (start.empty() && end.empty()) {
                continue;
            }
            employee.periods.push_back({k, start, end, CountPeriodDays(start, end)});
            employee.countedTotal += employee.periods.back().days.counted;
        }
        // Rows with neither name nor period get no entry, so a position in employees_ is not a row
        // number; EmployeeAt searches by the stored row instead.
        if (employee.name.isEmpty() && employee.periods.empty()) {
            continue;
        }
        // A named employee without periods has a total of 0 and so differs from any norm but 0.
        employee.differsFromNorm = employee.countedTotal != normDays_;
        employees_.push_back(std::move(employee));
    }
}

// Null means the row is blank or out of range. The pointer leads into employees_ and lives no
// longer than the report.
const ReportEmployee* ScheduleReport::EmployeeAt(int row) const {
    for (const ReportEmployee& employee : employees_) {
        if (employee.row == row) {
            return &employee;
        }
    }
    return nullptr;
}

std::vector<core::OverlapPair> ScheduleReport::Conflicts() const {
    std::vector<core::OverlapPair> conflicts;
    for (const core::OverlapPair& pair : overlaps_.Pairs()) {
        if (pair.way == core::OverlapWay::OtherIsDeputy) {
            conflicts.push_back(pair);
        }
    }
    return conflicts;
}

int ScheduleReport::MostCommonYear() const { return core::ScheduleYear(table_, 0); }

// The result is never empty, so it can go straight into a message even for a nameless row or a
// number outside the table.
QString ScheduleReport::RowName(int row) const {
    if (row >= 1 && row <= core::kEmployeeRows) {
        const QString name = fileio::FromCp1251(table_.Cell(core::kNameColumn, row)).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
        return QStringLiteral("сотрудник в строке %1").arg(row);
    }
    return QStringLiteral("строка %1 (такого сотрудника нет)").arg(row);
}

QString ScheduleReport::PeriodDates(int row, int period) const {
    if (row < 0) {
        return {};
    }
    return DisplayDate(table_.Cell(core::StartColumn(period), row)) + QStringLiteral("–") +
           DisplayDate(table_.Cell(core::EndColumn(period), row));
}

}  // namespace report
