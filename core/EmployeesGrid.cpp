#include "core/EmployeesGrid.h"

#include "core/DateText.h"

namespace core {

EmployeesGrid FillEmployeesGrid(const ScheduleTable& table) {
    EmployeesGrid grid;
    for (int row = 1; row <= kGridRows; ++row) {
        grid.Cell(kGridDeputiesColumn, row) = table.Cell(kDeputiesColumn, row);
        grid.Cell(kGridNameColumn, row) = table.Cell(kNameColumn, row);
        for (int column = kGridFirstDateColumn; column <= kGridLastDateColumn; ++column) {
            const std::string& date = table.Cell(column + kTableToGridDateShift, row);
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
    return DigitsOnly(reading.slashed.empty() ? text : std::string_view(reading.slashed));
}

void TakeEmployeesGrid(const EmployeesGrid& grid, const EditedCells& edited, ScheduleTable& table) {
    for (int row = 1; row <= kGridRows; ++row) {
        table.SetCell(kNumberColumn, row, std::to_string(row));
        if (edited.IsEdited(kGridDeputiesColumn, row)) {
            table.SetCell(kDeputiesColumn, row, grid.Cell(kGridDeputiesColumn, row));
        }
        if (edited.IsEdited(kGridNameColumn, row)) {
            table.SetCell(kNameColumn, row, grid.Cell(kGridNameColumn, row));
        }
        for (int column = kGridFirstDateColumn; column <= kGridLastDateColumn; ++column) {
            if (edited.IsEdited(column, row)) {
                table.SetCell(column + kTableToGridDateShift, row, GridDateToStore(grid.Cell(column, row)));
            }
        }
        table.SetCell(kLastColumn, row, "");
    }
}

}  // namespace core
