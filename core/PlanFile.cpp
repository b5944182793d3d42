/*
 * Carries the schedule between the plan and the file's lines or table, decoding on the way in and
 * encoding on the way out. Reading from lines fills the employee rows of an existing plan, while
 * reading from a table builds a new plan with the carried row and last column too. On the way out
 * every text is found through one mapping from column to plan string, which PlanFieldText shares
 * with TableOf, so the two agree on what a column holds.
 */
#include "core/PlanFile.h"

namespace core {

namespace {

// The field texts of row `row`: a pointer to each string the plan holds for a column.
const std::string* FieldOf(const Employee& employee, int column) {
    switch (column) {
    case kNumberColumn:
        return &employee.number;
    case kDeputiesColumn:
        return &employee.deputies.Text();
    case kNameColumn:
        return &employee.name;
    case kCarriedColumn:
        return &employee.carried;
    case kLastColumn:
        return &employee.lastColumn;
    default:
        break;
    }
    // Start and end columns alternate from column 5. Column 8 is 3 past the first: 3 / 2 picks
    // index 1, period 2, and the remainder 1 picks its end.
    if (column >= StartColumn(1) && column <= EndColumn(kPeriods)) {
        const Period& period = employee.periods[static_cast<std::size_t>((column - StartColumn(1)) / 2)];
        return (column - StartColumn(1)) % 2 == 0 ? &period.Start() : &period.End();
    }
    // No string belongs to this column, such as column 0; PlanFieldText turns the null into an
    // empty text.
    return nullptr;
}

}  // namespace

void LoadPlan(Plan& plan, const ScheduleLines& lines, const PlanCodec& codec) {
    for (int row = 1; row <= kEmployeeRows; ++row) {
        const LineFields fields = FieldsOfLine(lines[static_cast<std::size_t>(row - 1)]);
        // Columns count from 1, the array of fields from 0.
        const auto field = [&](int column) { return codec.decode(fields[static_cast<std::size_t>(column - 1)]); };
        Employee& employee = plan.Row(row);
        employee.number = field(kNumberColumn);
        // Built anew from the text, so that the numbers always match the list as written.
        employee.deputies = Deputies(field(kDeputiesColumn));
        employee.name = field(kNameColumn);
        employee.carried = field(kCarriedColumn);
        for (int k = 1; k <= kPeriods; ++k) {
            employee.periods[static_cast<std::size_t>(k - 1)] =
                Period::Read(field(StartColumn(k)), field(EndColumn(k)));
        }
    }
}

Plan PlanOf(const ScheduleTable& table, const PlanCodec& codec) {
    Plan plan;
    for (int row = 1; row <= kPlanRows; ++row) {
        const auto field = [&](int column) { return codec.decode(table.Cell(column, row)); };
        Employee& employee = plan.Row(row);
        employee.number = field(kNumberColumn);
        employee.deputies = Deputies(field(kDeputiesColumn));
        employee.name = field(kNameColumn);
        employee.carried = field(kCarriedColumn);
        for (int k = 1; k <= kPeriods; ++k) {
            employee.periods[static_cast<std::size_t>(k - 1)] =
                Period::Read(field(StartColumn(k)), field(EndColumn(k)));
        }
        employee.lastColumn = field(kLastColumn);
    }
    return plan;
}

ScheduleTable TableOf(const Plan& plan, const PlanCodec& codec) {
    ScheduleTable table;
    for (int row = 1; row <= kPlanRows; ++row) {
        for (int column = 1; column <= kLastColumn; ++column) {
            const std::string_view text = PlanFieldText(plan, column, row);
            // The table is new, so only texts that hold something need writing.
            if (!text.empty()) {
                table.SetCell(column, row, codec.encode(text));
            }
        }
    }
    return table;
}

// The plan keeps date texts as held; SaveSchedule is what reduces them to digits.
std::string PlanFileText(const Plan& plan, const PlanCodec& codec) { return SaveSchedule(TableOf(plan, codec)); }

// The view points into the plan's own string, so it must not be used after that text changes or
// the plan is gone.
std::string_view PlanFieldText(const Plan& plan, int column, int row) {
    if (row < 1 || row > kPlanRows) {
        return {};
    }
    const std::string* text = FieldOf(plan.Row(row), column);
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

}  // namespace core
