/*
 * Carries employees between the plan and the grid of texts the user edits. Filling turns held
 * dates into slashed ones; a finished date edit is normalised, refused or left as typed; taking
 * the grid back reduces date cells to digits and writes just the cells marked as edited. The date
 * column layout, start and end side by side for each period, is shared by both directions.
 */
#include "core/EmployeesGrid.h"

#include "core/DateText.h"

namespace core {

namespace {

// The period of a grid date column, and whether it is the period's start.
const std::string& HeldDate(const Employee& employee, int column) {
    // Column 3 gives period index 0 and its start; column 22 gives 19 / 2 = 9 and, 19 being odd,
    // the end of the tenth period.
    const int period = (column - kGridFirstDateColumn) / 2;
    const Period& held = employee.periods[static_cast<std::size_t>(period)];
    return (column - kGridFirstDateColumn) % 2 == 0 ? held.Start() : held.End();
}

}  // namespace

EmployeesGrid FillEmployeesGrid(const Plan& plan) {
    EmployeesGrid grid;
    for (int row = 1; row <= kGridRows; ++row) {
        const Employee& employee = plan.Row(row);
        grid.Cell(kGridDeputiesColumn, row) = employee.deputies.Text();
        grid.Cell(kGridNameColumn, row) = employee.name;
        for (int column = kGridFirstDateColumn; column <= kGridLastDateColumn; ++column) {
            const std::string& date = HeldDate(employee, column);
            if (!date.empty()) {
                grid.Cell(column, row) = CompactToSlashed(date);
            }
        }
    }
    return grid;
}

EmployeeRows RowsWithEmployees(const EmployeesGrid& grid) {
    EmployeeRows rows;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        bool somebody = IsNamed(grid.Cell(kGridNameColumn, row));
        for (int column = kGridFirstDateColumn; column <= kGridLastDateColumn && !somebody; ++column) {
            // Any text counts here, even one that does not read as a date.
            somebody = !grid.Cell(column, row).empty();
        }
        rows[static_cast<std::size_t>(row)] = somebody;
    }
    return rows;
}

std::optional<std::string> EditedGridDate(std::string_view text) {
    DateReading reading = ReadDateText(text);
    switch (reading.form) {
    case DateForm::Date:
        // The explicit move is needed to avoid a copy, as a member of a local is not moved from by
        // itself.
        return std::move(reading.slashed);
    case DateForm::NoSuchDate:
        return std::nullopt;
    case DateForm::Blank:
    case DateForm::NotADate:
        break;
    }
    return std::string(text);
}

std::string GridDateToStore(std::string_view text) {
    const DateReading reading = ReadDateText(text);
    // Going through the slashed form keeps the leading zeros: "1.9.2027" becomes "01/09/2027" and
    // then "01092027", where its bare digits would give "192027".
    return DigitsOnly(reading.slashed.empty() ? text : std::string_view(reading.slashed));
}

void TakeEmployeesGrid(const EmployeesGrid& grid, const EditedCells& edited, Plan& plan) {
    for (int row = 1; row <= kGridRows; ++row) {
        Employee& employee = plan.Row(row);
        employee.number = std::to_string(row);
        if (edited.IsEdited(kGridDeputiesColumn, row)) {
            employee.deputies = Deputies(grid.Cell(kGridDeputiesColumn, row));
        }
        if (edited.IsEdited(kGridNameColumn, row)) {
            employee.name = grid.Cell(kGridNameColumn, row);
        }
        for (int period = 1; period <= kPeriods; ++period) {
            const int startColumn = kGridFirstDateColumn + 2 * (period - 1);
            Period& held = employee.periods[static_cast<std::size_t>(period - 1)];
            // Both dates start as copies of the held ones, so editing one side of a period keeps
            // the other.
            std::string start = held.Start();
            std::string end = held.End();
            if (edited.IsEdited(startColumn, row)) {
                start = GridDateToStore(grid.Cell(startColumn, row));
            }
            if (edited.IsEdited(startColumn + 1, row)) {
                end = GridDateToStore(grid.Cell(startColumn + 1, row));
            }
            held = held.WithHeld(std::move(start), std::move(end));
        }
        // The number and this field are set on each of the 21 rows, edited or not.
        employee.lastColumn.clear();
    }
}

}  // namespace core
