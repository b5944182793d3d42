#include "Handoff.h"

#include "Errors.h"

namespace handoff {

// Placeholders until the hand-off lands.
void N4Click(const core::ScheduleTable&, const QString&, QWidget*) { throw core::Error("Печать ещё не готова"); }
void N5Click(const QString&, QWidget*) { throw core::Error("Помощь ещё не готова"); }
void RunViewer(const QString&, RequestKind, const QString&, QWidget*) { throw core::Error("Просмотр ещё не готов"); }

}  // namespace handoff
