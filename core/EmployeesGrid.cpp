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
                table.SetCell(column + kTableToGridDateShift, row, DigitsOnly(grid.Cell(column, row)));
            }
        }
        table.SetCell(kLastColumn, row, "");
    }
}

}  // namespace core
