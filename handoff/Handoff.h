#pragma once
// Print and help requests handed to the viewer program help.exe.
#include <QString>

#include "core/ViewerRequestFile.h"

namespace core {
class ScheduleTable;
}  // namespace core
namespace fileio {
class StartDirectory;
}  // namespace fileio

namespace handoff {

// "Печать": writes the print list "temp.fl" in the start directory, then the print request; the
// viewer gets the schedule of this print with its own copy of the request.
void PrintSchedule(const core::ScheduleTable& table, const fileio::StartDirectory& startDirectory);
// "Помощь": the help request.
void ShowHelp(const fileio::StartDirectory& startDirectory);
// Writes the request file "hlp" in the current directory and starts the viewer in the start
// directory, handing it its own copy of the request (core::kHandoverOption). Throws core::Error
// when the start directory is unknown or deleted (nothing is written then), or when the viewer
// cannot be found or started, after the request file is written. Work files never write
// through a link standing at their name, and go into the folder that was there at start.
void RunViewer(const QString& requestText, core::RequestKind kind, const fileio::StartDirectory& startDirectory);

// Full path of help.exe: next to the program first, then in the absolute directories of
// `pathVariable` (a PATH text); relative and empty entries are never searched. Empty if not found.
QString FindViewer(const QString& programDirectory, const QString& pathVariable);

}  // namespace handoff
