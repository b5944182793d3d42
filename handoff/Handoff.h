#pragma once
// Print and help requests handed to the viewer program help.exe.
#include <string>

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
// Throws core::Error when the viewer cannot be found or started, after the request file is written.
void RunViewer(const QString& requestText, RequestKind kind, const QString& startDirectory, QWidget* owner);

// The print list's bytes: one line per table row 1..21, a line of ";;;" left out.
std::string PrintList(const core::ScheduleTable& table);

// Full path of help.exe: next to the program first, then in the absolute directories of
// `pathVariable` (a PATH text); relative and empty entries are never searched. Empty if not found.
QString FindViewer(const QString& programDirectory, const QString& pathVariable);

}  // namespace handoff
