#pragma once
// The system's file access, in one place: reading a schedule file and saving any file safely.
// Every failure is a core::FileError whose message names the file and the system's reason
// ("Не удалось сохранить файл «…»: нет места на диске").
#include <string_view>

#include "core/ScheduleFile.h"

class QString;

namespace fileio {

// The first 20 lines of a schedule file the user chose; a link at its name is followed where the
// protected-links rule allows it (PathInFolder::Resolve). Reading stops at the 20th line end or
// a Ctrl+Z, so nothing after that point is read at all; lines of more than 64 MB in all are an
// error naming the file's size. Anything but a regular file (a folder, a pipe, a device) is
// refused.
core::ScheduleLines ReadScheduleFile(const QString& path);

// The same for a work file the program wrote itself (temp.st): a link at its name is refused,
// never followed, and so is anything else that is not a regular file.
core::ScheduleLines ReadWorkScheduleFile(const QString& path);

// A file the user chose: `bytes` go to an unnamed temporary file in the same folder, which takes
// the old file's name only when every byte reached the disk, so a save killed half-way leaves
// nothing behind. A link at `path` is written through where the protected-links rule lets it be
// followed (the file it names gets the bytes, the link stays), and refused otherwise.
// The file stays what it was: owner, group, mode, extended attributes and ACLs, and its other
// names (hard links). Where a new file cannot be all that (another user's file saved by a member
// of its group, a file with more than one name), the old file is rewritten in place, with a whole
// copy of it kept beside it ("<name>.old-xxxxxx") until the write is done.
// On failure the old file is left byte for byte as it was; where even writing the old bytes back
// fails, the message names the copy.
void SaveFileSafely(const QString& path, std::string_view bytes);

// A work file (temp.st, temp.fl, hlp): written as SaveFileSafely does, but the new regular file
// takes the name itself. A link standing there (to a file, a device, a folder, or nowhere) is
// replaced and what it names is never opened; a folder or device at the name is refused.
void SaveWorkFile(const QString& path, std::string_view bytes);

}  // namespace fileio
