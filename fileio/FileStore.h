#pragma once
// The system's file access, in one place: reading a schedule file and saving any file safely.
// Every failure is a core::FileError whose message names the file and the system's reason
// ("Не удалось сохранить файл «…»: нет места на диске").
#include <cstdint>
#include <string_view>

#include "core/ScheduleFile.h"

class QString;

namespace fileio {

// The first 20 lines of a schedule file the user chose; a link at its name is followed where the
// links rule allows it (PathInFolder::Resolve). Reading stops at the 20th line end or a Ctrl+Z,
// so nothing after that point is read at all; lines of more than 64 MB in all are an error naming
// the file's size, and so is a NUL in them (no text holds one). Anything but a regular file (a
// folder, a pipe, a device) is refused.
core::ScheduleLines ReadScheduleFile(const QString& path);

// The same for a work file the program wrote itself (temp.st): a link at its name is refused,
// never followed, and so is anything else that is not a regular file.
core::ScheduleLines ReadWorkScheduleFile(const QString& path);

// What a save over the open schedule knows of the file it opened there.
struct OpenedFile {
    // The file it opened (or last saved) at that name. In a sticky folder shared with others,
    // another user's file is written only when it is this one, the user having chosen it.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // A link stands at the name now that was not there when the file was opened or saved: the
    // new file takes the name itself, and what the link points to is never written.
    bool linkAppeared = false;
};

// A file the user chose: `bytes` go to an unnamed temporary file in the same folder, which takes
// the old file's name only when every byte reached the disk, so a save killed half-way leaves
// nothing behind. A link at `path` is written through where the links rule lets it be followed
// (the file it names gets the bytes, the link stays), and refused otherwise.
// The file stays what it was: owner, group, mode, extended attributes and ACLs, and its other
// names (hard links). Where a new file cannot be all that (another user's file saved by a member
// of its group, a file with more than one name), the old file is rewritten in place, with a whole
// private copy of it kept beside it (SaveBackup) until the write is done.
// On failure the old file is left byte for byte as it was; where even writing the old bytes back
// fails, the message names the copy.
void SaveFileSafely(const QString& path, std::string_view bytes);
// The same over the file open at `path`, with what is known of it.
void SaveFileSafely(const QString& path, std::string_view bytes, const OpenedFile& opened);

// A work file (temp.st, temp.fl, hlp): written as SaveFileSafely does, but the new regular file
// takes the name itself, readable and writable by the user alone. A link standing there (to a
// file, a device, a folder, or nowhere) is replaced and what it names is never opened; a folder
// or device at the name is refused.
void SaveWorkFile(const QString& path, std::string_view bytes);
// The same, and the lines read back as ReadWorkScheduleFile reads them, but through the very
// file written: a file someone puts at the name in between is never read.
core::ScheduleLines SaveAndReadBackWorkFile(const QString& path, std::string_view bytes);

}  // namespace fileio
