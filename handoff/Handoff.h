#pragma once
// Print and help requests handed to the viewer program help.exe.
#include <QString>

class QWidget;

namespace core {
class ScheduleTable;
}

namespace handoff {

enum class RequestKind { Help, Print };

// "Печать": writes the print list "temp.fl" in the start directory, then the print request.
void N4Click(const core::ScheduleTable& table, const QString& startDirectory, QWidget* owner);
// "Помощь": the help request.
void N5Click(const QString& startDirectory, QWidget* owner);
// Writes the request file "hlp" in the current directory and starts the viewer in the start directory.
void RunViewer(const QString& requestText, RequestKind kind, const QString& startDirectory, QWidget* owner);

}  // namespace handoff
