#pragma once
// One edit of the employees grid for the grid's own undo: the cells it changed, each with its
// text before and after. Done when pushed; undone and redone by Ctrl+Z and Ctrl+Y in the grid
// until the window closes, when its edits go to the schedule as the schedule's one step.
#include <vector>

#include <QString>
#include <QUndoCommand>

class QTableWidget;

namespace employees {

class GridCellsStep : public QUndoCommand {
public:
    struct Change {
        int row;     // of the grid's model
        int column;  // of the grid's model
        QString before;
        QString after;
    };

    GridCellsStep(QTableWidget& grid, std::vector<Change> changes);

    void undo() override;
    void redo() override;

private:
    QTableWidget& grid_;
    std::vector<Change> changes_;
};

}  // namespace employees
