#pragma once
// Geometry, texts and grid addressing of the employees window, in one place.
#include <array>

namespace employees {

// The window sizes itself to its one grid.
inline constexpr int kClientWidth = 705;
inline constexpr int kClientHeight = 396;
inline constexpr int kFontPointSize = 8;
// Narrow sans serif faces first, so a slashed date fits its 64-pixel column; the system's follows.
inline constexpr std::array<const char*, 3> kFontFamilies{"DejaVu Sans Condensed", "Liberation Sans", "Sans Serif"};

// Grid addressing as the user sees it: column 0 the row numbers, row 0 the headers.
inline constexpr int kGridColumns = 23;      // 0..22
inline constexpr int kGridShownRows = 21;    // 0..20
inline constexpr int kGridHiddenRow = 21;    // carries the table's row 21 out and back
inline constexpr int kGridDeputiesColumn = 1;
inline constexpr int kGridNameColumn = 2;
inline constexpr int kGridFirstDateColumn = 3;
inline constexpr int kGridLastDateColumn = 22;
inline constexpr int kTableToGridDateShift = 2;  // table date column c is grid column c - 2

inline constexpr int kRowHeight = 16;
inline constexpr int kFixedColumnWidth = 64;
inline constexpr int kDeputiesColumnWidth = 78;
inline constexpr int kNameColumnWidth = 74;
inline constexpr int kDateColumnWidth = 64;

inline constexpr char kCaption[] = "Сотрудники";
inline constexpr char kDeputiesHeader[] = "№№ Замов";
inline constexpr char kNameHeader[] = "ФИО";
inline constexpr char kStartHeader[] = "Начало";
inline constexpr char kEndHeader[] = "Конец";

// Appended to the start directory; the separator stays even when the directory text is empty.
inline constexpr char kWorkFileSuffix[] = "/temp.st";

}  // namespace employees
