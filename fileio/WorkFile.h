#pragma once
// The work files of the start folder (temp.st, temp.fl, hlp) as the program writes them, so that
// another user can never stop the user's work with them: where the start folder's name, or the
// lock beside temp.st, belongs to someone else (a file, a link, a pipe or a folder put there), or
// the lock stays taken past its wait, the work file goes to a private folder of the user's own
// instead ("vacation-planner" in the user's runtime folder, e.g. /run/user/1000), and the user is
// told once which file in the start folder is not theirs.
#include <chrono>
#include <string_view>

#include <QString>

#include "core/ScheduleFile.h"
#include "fileio/WorkFileLock.h"

namespace fileio {

struct WorkFileOutcome {
    QString path;               // where the work file went
    QString notice;             // what the user is to be told; empty when nothing, or told before
    core::ScheduleLines lines;  // what was read back (RoundTripWorkFile only)
};

// Writes the work file `path` (SaveWorkFile), in the start folder or the private one.
WorkFileOutcome WriteWorkFile(const QString& path, std::string_view bytes);

// The employees grid's save-and-reload of temp.st: written and read back through the very file
// written (SaveAndReadBackWorkFile) under the work file's lock (WorkFileLock), in the start folder
// or the private one. `wait` is how long a taken lock is waited for.
WorkFileOutcome RoundTripWorkFile(const QString& path, std::string_view bytes,
                                  std::chrono::milliseconds wait = WorkFileLock::kWait);

// The private folder work files go to when the start folder's are not the user's; made when
// missing. Throws core::FileError when the user has none that is theirs alone.
QString PrivateWorkFolder();

}  // namespace fileio
