/*
 * Turns a year's plan into the sorted lines of the schedule: one line per period that falls in the
 * year, and one line without dates for an employee who has none. Lines refer to employees by index
 * into a list local to the constructor, and the sort uses that index to reach the prepared keys.
 * The small text helpers at the end put blanks to fill in by hand where a date or number is
 * missing.
 */
#include "report/T7Form.h"

#include <algorithm>

#include <QCollator>
#include <QLocale>

#include "report/ShownString.h"

namespace report {

namespace {

constexpr char kBlankDate[] = "«___» ____________ 20___ г.";
constexpr char kBlankNumber[] = "______";

DocumentHeader ShownHeader(DocumentHeader header) {
    for (QString* field : {&header.organization, &header.okpo, &header.documentNumber, &header.documentDate,
                           &header.approvalDate, &header.unionOpinionDate, &header.unionOpinionNumber,
                           &header.headPosition, &header.headName, &header.hrPosition, &header.hrName}) {
        *field = ShownString(field->trimmed());
    }
    return header;
}

}  // namespace

T7Form::T7Form(const YearPlan& plan, const DocumentHeader& header) : header_(ShownHeader(header)), year_(plan.Year()) {
    // The planned employees, then the staff list's of the same units whom no schedule plans.
    std::vector<const PlanEmployee*> employees;
    // Holds pointers into the plan's own lists, so nothing is copied; they are used only inside
    // the constructor.
    employees.reserve(plan.Employees().size() + plan.Unplanned().size());
    for (const auto* list : {&plan.Employees(), &plan.Unplanned()}) {
        for (const PlanEmployee& employee : *list) {
            employees.push_back(&employee);
        }
    }
    std::size_t lineCount = 0;
    for (const PlanEmployee* planned : employees) {
        const PlanEmployee& employee = *planned;
        // Counts what the loop below will add: two periods in the year give 2 lines, none gives 1.
        // The minimum of 1 keeps room for the line without dates.
        lineCount += std::max<std::size_t>(1, std::count_if(employee.periods.begin(), employee.periods.end(),
                                                            [](const PlanPeriod& p) { return p.inYear; }));
    }
    lines_.reserve(lineCount);
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const PlanEmployee& employee = *employees[i];
        // A template with the employee's fixed cells, copied for each period, or moved in as it is
        // when there is no period to show.
        T7Line blank;
        blank.employee = static_cast<int>(i);
        blank.cells[kUnitColumn] = employee.unit;
        blank.cells[kNameColumn] = employee.name;
        // Employees without a staff record keep position, number and note empty.
        if (employee.staff != nullptr) {
            blank.cells[kPositionColumn] = employee.staff->Position();
            blank.cells[kNumberColumn] = employee.staff->Number();
            blank.cells[kNoteColumn] = employee.staff->Note();
        }
        bool any = false;
        for (const PlanPeriod& period : employee.periods) {
            if (!period.inYear) {
                continue;
            }
            T7Line line = blank;
            line.days = period.days.counted;
            line.cells[kDaysColumn] = QString::number(period.days.counted);
            line.planned = period.startDate;
            // Relies on a period marked inYear having a start date, since it is dereferenced
            // without a test.
            line.cells[kPlannedColumn] = FormDate(*period.startDate);
            lines_.push_back(std::move(line));
            any = true;
        }
        if (!any) {
            lines_.push_back(std::move(blank));
        }
    }

    // By unit, then name, as Russian sorts them; then by date; the files' order settles the rest.
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Sort keys are made once per employee and found by T7Line::employee, so both vectors must
    // follow the order of employees.
    std::vector<QCollatorSortKey> unitKeys;
    std::vector<QCollatorSortKey> nameKeys;
    unitKeys.reserve(employees.size());
    nameKeys.reserve(employees.size());
    for (const PlanEmployee* employee : employees) {
        unitKeys.push_back(collator.sortKey(employee->unit));
        nameKeys.push_back(collator.sortKey(employee->name));
    }
    std::stable_sort(lines_.begin(), lines_.end(), [&](const T7Line& a, const T7Line& b) {
        const auto ea = static_cast<std::size_t>(a.employee);
        const auto eb = static_cast<std::size_t>(b.employee);
        if (ea != eb) {
            if (const int unit = unitKeys[ea].compare(unitKeys[eb]); unit != 0) {
                return unit < 0;
            }
            if (const int name = nameKeys[ea].compare(nameKeys[eb]); name != 0) {
                return name < 0;
            }
            // Keeps the lines of two namesakes in one unit from mixing: all of the first
            // employee's come before the second's.
            return ea < eb;
        }
        // Reached only for lines of the same employee. If either lacks a date they count as equal,
        // and the stable sort keeps their order.
        if (a.planned && b.planned) {
            return std::chrono::sys_days(*a.planned) < std::chrono::sys_days(*b.planned);
        }
        return false;
    });
}

// A text of spaces alone counts as empty and gives the blank line for a handwritten date.
QString T7Form::DateOrBlank(const QString& date) {
    return date.trimmed().isEmpty() ? QString::fromUtf8(kBlankDate) : date.trimmed();
}

QString T7Form::UnionOpinionTail() const {
    const QString number =
        header_.unionOpinionNumber.isEmpty() ? QString::fromUtf8(kBlankNumber) : header_.unionOpinionNumber;
    // Both values go in with one arg call, so a percent sign followed by a digit in the date is
    // not taken for a placeholder. With number 7 and no date, the blank date is followed by "№ 7
    // учтено".
    return QStringLiteral("от %1 № %2 учтено").arg(DateOrBlank(header_.unionOpinionDate), number);
}

}  // namespace report
