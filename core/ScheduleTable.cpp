/*
 * Keeps text cells in a flat array for columns 0..25 of rows 0..21 and in an ordered map for
 * addresses past it, with each address checked before either store is touched.
 */
#include "core/ScheduleTable.h"

#include <string>

#include "core/Errors.h"

namespace core {

namespace {
const std::string kEmpty;
}

void ScheduleTable::CheckAddress(int column, int row) {
    if (row < 0 || column < 0) {
        throw RangeError(ErrorCode::NoSuchCell, {.row = row, .column = column});
    }
}

const std::string& ScheduleTable::Cell(int column, int row) const {
    CheckAddress(column, row);
    if (IsDense(column, row)) {
        // Cells lie row by row, 26 to a row: column 3 of row 2 is at 2 * 26 + 3 = 55.
        return dense_[static_cast<std::size_t>(row * kDenseColumns + column)];
    }
    const auto it = beyond_.find({column, row});
    return it == beyond_.end() ? kEmpty : it->second;
}

void ScheduleTable::SetCell(int column, int row, std::string_view text) {
    CheckAddress(column, row);
    if (IsDense(column, row)) {
        dense_[static_cast<std::size_t>(row * kDenseColumns + column)].assign(text);
    } else {
        beyond_[{column, row}].assign(text);
    }
}

namespace {
bool BeyondWithin(const std::map<std::pair<int, int>, std::string>& cells, const ScheduleTable& other) {
    for (const auto& [address, text] : cells) {
        if (other.Cell(address.first, address.second) != text) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool operator==(const ScheduleTable& a, const ScheduleTable& b) {
    // The maps are compared both ways through Cell, so an empty cell stored on one side matches an
    // absent one on the other.
    return a.dense_ == b.dense_ && BeyondWithin(a.beyond_, b) && BeyondWithin(b.beyond_, a);
}

}  // namespace core
