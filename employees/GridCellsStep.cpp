/*
 * Swaps the listed cells between two sets of texts by writing into the grid's existing items, so
 * every recorded row and column must still hold one.
 */
#include "employees/GridCellsStep.h"

#include <QTableWidget>

namespace employees {

GridCellsStep::GridCellsStep(QTableWidget& grid, std::vector<Change> changes)
    : grid_(grid), changes_(std::move(changes)) {}

void GridCellsStep::undo() {
    for (const Change& change : changes_) {
        grid_.item(change.row, change.column)->setText(change.before);
    }
}

void GridCellsStep::redo() {
    for (const Change& change : changes_) {
        grid_.item(change.row, change.column)->setText(change.after);
    }
}

}  // namespace employees
