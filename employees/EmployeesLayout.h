#pragma once
// Geometry, texts and grid addressing of the employees window, in one place.
#include <array>

namespace employees {

// The window's built size, also its smallest; enlarged, the grid grows with it.
inline constexpr int kClientWidth = 705;
inline constexpr int kClientHeight = 396;

// Grid addressing as the user sees it: column 0 the row numbers, row 0 the headers; the cells
// are core's EmployeesGrid (rows 1..21, row 21 hidden, columns 1..22).
inline constexpr int kGridHiddenRow = 21;  // carries the table's row 21 out and back

inline constexpr int kRowHeight = 16;
inline constexpr int kFixedColumnWidth = 64;
inline constexpr int kDeputiesColumnWidth = 78;
inline constexpr int kNameColumnWidth = 74;
inline constexpr int kDateColumnWidth = 64;

// A cell shows at most this many characters of its text (the table keeps all of them), as the
// main window's name labels do: laying out a name of megabytes would stall the window.
inline constexpr int kCellShownLimit = 1000;

inline constexpr char kCaption[] = "Сотрудники";
inline constexpr char kDeputiesHeader[] = "№№ Замов";
inline constexpr char kNameHeader[] = "ФИО";
inline constexpr char kStartHeader[] = "Начало";
inline constexpr char kEndHeader[] = "Конец";

// The work file in the start directory that the grid goes through on its way back.
inline constexpr char kWorkFileName[] = "temp.st";

}  // namespace employees
