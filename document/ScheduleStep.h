#pragma once
// The steps of a schedule's history, one class for each thing the user does. A step keeps only
// what it changed, each before and after: the periods of a row a typed date or a moved bar
// rebuilt, the texts the employees grid took in, the rows' shown states; never a whole schedule.
// The document makes the change, then pushes the step that records it; its first redo does
// nothing.
#include <string>
#include <vector>

#include <QUndoCommand>

#include "core/Plan.h"
#include "document/RowView.h"

namespace document {

class ScheduleDocument;

// One text of a row: column 1..4 or 25, as the file numbers them.
struct FieldChange {
    int row = 0;
    int column = 0;
    std::string before;
    std::string after;
};

struct PeriodChange {
    int row = 0;     // 1..21
    int period = 0;  // 1..10
    core::Period before;
    core::Period after;
};

struct ShownChange {
    int row = 0;  // 1..20
    RowShown before;
    RowShown after;
};

struct StepChanges {
    std::vector<FieldChange> fields;
    std::vector<PeriodChange> periods;
    std::vector<ShownChange> shown;
    bool Empty() const { return fields.empty() && periods.empty(); }
};

enum class StepSide { Before, After };

class ScheduleStep : public QUndoCommand {
public:
    // `parent`: the group the step is a part of, if any.
    ScheduleStep(ScheduleDocument& document, StepChanges changes, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

    const StepChanges& Changes() const { return changes_; }

protected:
    StepChanges& MutableChanges() { return changes_; }

private:
    ScheduleDocument& document_;
    StepChanges changes_;
    bool applied_ = true;
};

// A date typed into a row's start or end edit and applied.
class TypedDateStep final : public ScheduleStep {
public:
    using ScheduleStep::ScheduleStep;
};

// A bar moved from the keyboard by whole days.
class BarStepStep final : public ScheduleStep {
public:
    using ScheduleStep::ScheduleStep;
};

// One drag of a bar, from its press to its release: every move of the same press merges into it.
class BarDragStep final : public ScheduleStep {
public:
    BarDragStep(ScheduleDocument& document, StepChanges changes, int press, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    int press_;
};

// The employees grid's edits taken in at its close.
class EmployeesStep final : public ScheduleStep {
public:
    using ScheduleStep::ScheduleStep;
};

// A text written into the hidden grid, or a period list's item replaced, from outside the rows.
class CellStep final : public ScheduleStep {
public:
    using ScheduleStep::ScheduleStep;
};

}  // namespace document
