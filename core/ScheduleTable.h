#pragma once
// The one store of the schedule: text cells addressed by (column, row), both from 0.
// Declared 25 x 21 but any cell may be written; a cell never written reads empty.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace core {

inline constexpr int kEmployeeRows = 20;  // table rows 1..20 belong to the window's rows
inline constexpr int kCarriedRow = 21;    // written to files, never shown or loaded
inline constexpr int kPeriods = 10;
inline constexpr int kColumnCount = 25;  // declared size; column 25 is used all the same
inline constexpr int kRowCount = 21;

inline constexpr int kNumberColumn = 1;
inline constexpr int kDeputiesColumn = 2;
inline constexpr int kNameColumn = 3;
inline constexpr int kCarriedColumn = 4;
inline constexpr int kLastColumn = 25;  // always empty, still written as a field
constexpr int StartColumn(int period) { return 2 * period + 3; }
constexpr int EndColumn(int period) { return 2 * period + 4; }

class ScheduleTable {
public:
    // Throws RangeError for a negative column or row; any other cell reads (empty if unset).
    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, std::string_view text);

    // Equal when every cell reads the same; a cell written empty equals one never written.
    friend bool operator==(const ScheduleTable& a, const ScheduleTable& b);

private:
    static constexpr int kDenseColumns = 26;
    static constexpr int kDenseRows = 22;
    static void CheckAddress(int column, int row);
    static bool IsDense(int column, int row) { return column < kDenseColumns && row < kDenseRows; }

    std::array<std::string, kDenseColumns * kDenseRows> dense_{};
    std::map<std::pair<int, int>, std::string> beyond_;
};

}  // namespace core
