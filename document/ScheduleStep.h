#pragma once
// One step of a schedule's history: the cells, period entries and row states it changed, each
// before and after, and nothing else. A drag of one bar keeps two cells, one entry and one row
// state, a few hundred bytes; never a whole table.
#include <string>
#include <vector>

#include <QUndoCommand>

#include "document/RowView.h"

namespace document {

class ScheduleDocument;

struct CellChange {
    int column = 0;
    int row = 0;
    std::string before;
    std::string after;
};

struct EntryChange {
    int row = 0;    // 1..20
    int index = 0;  // 0..9
    std::string before;
    std::string after;
};

struct ShownChange {
    int row = 0;  // 1..20
    RowShown before;
    RowShown after;
};

struct StepChanges {
    std::vector<CellChange> cells;
    std::vector<EntryChange> entries;
    std::vector<ShownChange> shown;
};

enum class StepSide { Before, After };

class ScheduleStep : public QUndoCommand {
public:
    // The change is already made when the step is pushed; its first redo does nothing.
    ScheduleStep(ScheduleDocument& document, StepChanges changes);

    void undo() override;
    void redo() override;

    const StepChanges& Changes() const { return changes_; }

private:
    ScheduleDocument& document_;
    StepChanges changes_;
    bool applied_ = true;
};

}  // namespace document
