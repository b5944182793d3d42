#pragma once
// The employees grid as texts, and how it maps onto the schedule table. The grid shows rows 1..20
// and carries the hidden row 21; its column 1 is the deputy list, 2 the name, 3..22 the ten
// periods' start and end dates as slashed dates. Texts are UTF-8.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/DeputyList.h"
#include "core/Plan.h"
#include "core/ScheduleTable.h"

namespace core {

inline constexpr int kGridRows = 21;     // 1..21; 21 is the hidden carried row
inline constexpr int kGridColumns = 22;  // 1..22
inline constexpr int kGridDeputiesColumn = 1;
inline constexpr int kGridNameColumn = 2;
inline constexpr int kGridFirstDateColumn = 3;
inline constexpr int kGridLastDateColumn = 22;
inline constexpr int kTableToGridDateShift = 2;  // table date column c is grid column c - 2

constexpr bool IsGridDateColumn(int column) { return column >= kGridFirstDateColumn && column <= kGridLastDateColumn; }

class EmployeesGrid {
public:
    // Column 1..22, row 1..21.
    std::string& Cell(int column, int row) { return cells_[Index(column, row)]; }
    const std::string& Cell(int column, int row) const { return cells_[Index(column, row)]; }

private:
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * kGridColumns + (column - 1));
    }
    std::array<std::string, kGridRows * kGridColumns> cells_{};
};

// The grid as the plan fills it: deputy lists and names as held, each date as a slashed date
// (an empty date stays empty, a text without exactly eight digits shows empty).
EmployeesGrid FillEmployeesGrid(const Plan& plan);

// Which grid cells the user edited; a cell left alone never overwrites the table, so a change
// made in the main window while the grid was open survives its closing.
class EditedCells {
public:
    // Column 1..22, row 1..21.
    void Mark(int column, int row) { edited_[Index(column, row)] = true; }
    bool IsEdited(int column, int row) const { return edited_[Index(column, row)]; }

private:
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * kGridColumns + (column - 1));
    }
    std::array<bool, kGridRows * kGridColumns> edited_{};
};

// The rows 1..20 of the grid that stand for somebody, as RowsWithEmployees tells them for the
// table: a name, or a date cell that is not empty.
EmployeeRows RowsWithEmployees(const EmployeesGrid& grid);

// A date cell's text once its editing ends. A text written as a day of the calendar, in any of
// the forms the main window's edits read (01.09.2027, 1.9.2027, 1/9/2027, 01092027), shows as
// dd/mm/yyyy; a text written as a date that names no day (32.13.2027, 29.02.2027) is refused
// (nullopt) and the cell keeps what it held; any other text stays as typed.
std::optional<std::string> EditedGridDate(std::string_view text);

// What the table stores for a date cell's text: the compact date of a text written as a date,
// the digits of any other text.
std::string GridDateToStore(std::string_view text);

// Takes the edited cells of the grid into rows 1..21 of the plan: deputy lists and names as they
// stand, each date held as GridDateToStore gives it; every other grid cell keeps what the plan
// holds. Each row also gets its number and its 25th field emptied, as the grid writes rows.
void TakeEmployeesGrid(const EmployeesGrid& grid, const EditedCells& edited, Plan& plan);

}  // namespace core
