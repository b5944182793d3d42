#pragma once
// The whole copy of a file kept beside it while a save rewrites the file in place
// ("<name>.old-<inode>-xxxxxx"), so that a save that fails or is killed half-way still has the old
// bytes. The copy is made private (0600) and only then given what the file has: its group, and its
// ACL and extended attributes (or, without an ACL, its read and write bits), so nobody reads it
// who could not read the file; where any of that cannot be given, it stays the user's alone. It is
// locked while the save runs and removed once the save is done or has put the old bytes back.
//
// A save killed half-way leaves the copy: the next open of the file, or a check of it, finds it
// (RecoverInterruptedSave), puts the whole old content back from it unless the file already holds
// it, removes it and says so.
#include <functional>
#include <string>

#include <sys/stat.h>

#include <QString>

#include "fileio/TempFile.h"

namespace fileio {

class PathInFolder;

// The steps of a save in place, where a test may stop it (as a kill would).
enum class SaveStep {
    BackupMade,         // the copy stands beside the file, which is untouched
    FirstPieceWritten,  // the file holds the first piece of the new bytes, the rest is old
    AllWritten,         // the file holds the new bytes, on the disk; the copy still stands
};
using SaveStepHook = std::function<void(SaveStep)>;
// For tests: `hook` is called at each step; the hook set before is given back.
SaveStepHook SetSaveStepHook(SaveStepHook hook);
// Called by the save at each step.
void ReachSaveStep(SaveStep step);

class SaveBackup {
public:
    // Copies the open file `oldFd` (its state `old`) beside `file`. Throws core::FileError.
    SaveBackup(const PathInFolder& file, int oldFd, const struct stat& old);
    SaveBackup(const SaveBackup&) = delete;
    SaveBackup& operator=(const SaveBackup&) = delete;
    // Removes the copy, unless restoring from it failed.
    ~SaveBackup();

    // Writes the old bytes back over `fd`; false when even that fails, and the copy stays.
    bool RestoreInto(int fd);
    // The copy's path, for a message.
    QString Shown() const;

private:
    const PathInFolder& file_;
    TempFile temp_;
    std::string name_;
    std::uint64_t size_ = 0;
    bool keep_ = false;
};

// Looks beside the file at `path` (its links followed as a read follows them) for the copy a save
// in place left when it was stopped half-way, and puts the file right: the whole old content
// written back, or, where the file holds it already, the copy only removed. A copy of a save
// still running is left alone; so is one of another user (it is only named). Returns what was
// found and done, a line each, for the user; empty when there was nothing. Never throws: where
// the file cannot be reached, reading it says why.
QString RecoverInterruptedSave(const QString& path);
// The same for a file already found, before a save rewrites it in place.
QString RecoverInterruptedSave(const PathInFolder& file);

}  // namespace fileio
