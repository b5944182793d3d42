#include "document/ScheduleStep.h"

#include <algorithm>
#include <utility>

#include "document/ScheduleDocument.h"

namespace document {

namespace {

constexpr int kBarDragId = 1;

// The changes of `next`, made after those of `first`, as one: what `first` found before, what
// `next` left after. A period or row state `next` left as `first` found it drops out.
void Join(StepChanges& first, const StepChanges& next) {
    for (const PeriodChange& change : next.periods) {
        auto same = std::find_if(first.periods.begin(), first.periods.end(), [&](const PeriodChange& held) {
            return held.row == change.row && held.period == change.period;
        });
        if (same == first.periods.end()) {
            first.periods.push_back(change);
        } else {
            same->after = change.after;
        }
    }
    std::erase_if(first.periods, [](const PeriodChange& change) { return change.before == change.after; });
    for (const ShownChange& change : next.shown) {
        auto same = std::find_if(first.shown.begin(), first.shown.end(),
                                 [&](const ShownChange& held) { return held.row == change.row; });
        if (same == first.shown.end()) {
            first.shown.push_back(change);
        } else {
            same->after = change.after;
        }
    }
}

}  // namespace

ScheduleStep::ScheduleStep(ScheduleDocument& document, StepChanges changes, QUndoCommand* parent)
    : QUndoCommand(parent), document_(document), changes_(std::move(changes)) {}

void ScheduleStep::undo() {
    document_.ApplyStep(changes_, StepSide::Before);
    applied_ = false;
}

void ScheduleStep::redo() {
    if (applied_) {
        return;  // pushed once the change was made
    }
    document_.ApplyStep(changes_, StepSide::After);
    applied_ = true;
}

BarDragStep::BarDragStep(ScheduleDocument& document, StepChanges changes, int press, QUndoCommand* parent)
    : ScheduleStep(document, std::move(changes), parent), press_(press) {}

int BarDragStep::id() const { return kBarDragId; }

bool BarDragStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const BarDragStep*>(other);
    if (next->press_ != press_) {
        return false;
    }
    Join(MutableChanges(), next->Changes());
    // Dragged back to where it was pressed: no step at all, as a press alone makes none.
    setObsolete(MutableChanges().Empty());
    return true;
}

}  // namespace document
