#include "document/ScheduleStep.h"

#include <utility>

#include "document/ScheduleDocument.h"

namespace document {

ScheduleStep::ScheduleStep(ScheduleDocument& document, StepChanges changes)
    : document_(document), changes_(std::move(changes)) {}

void ScheduleStep::undo() { document_.ApplyStep(changes_, StepSide::Before); }

void ScheduleStep::redo() {
    if (applied_) {
        applied_ = false;
        return;
    }
    document_.ApplyStep(changes_, StepSide::After);
}

}  // namespace document
