#pragma once
// The system's file access, in one place: reading a schedule file and saving any file safely.
// Every failure is a core::FileError whose message names the file and the system's reason
// ("Не удалось сохранить файл «…»: нет места на диске").
#include <string_view>

#include "core/ScheduleFile.h"

class QString;

namespace fileio {

// The first 20 lines of a schedule file the user chose; a link at its name is followed.
// Reading stops at the 20th line end or a Ctrl+Z, so nothing after that point is read at all.
// Anything but a regular file (a folder, a pipe, a device) is refused.
core::ScheduleLines ReadScheduleFile(const QString& path);

// The same for a work file the program wrote itself (temp.st): a link at its name is refused,
// never followed, and so is anything else that is not a regular file.
core::ScheduleLines ReadWorkScheduleFile(const QString& path);

// A file the user chose: `bytes` go to a temporary file in the same folder, which is renamed
// over the old file only when every byte reached the disk. A link at `path` is written through
// (the file it names gets the bytes, the link stays) and the old file's permissions are kept.
// On failure the old file is left byte for byte as it was.
void SaveFileSafely(const QString& path, std::string_view bytes);

// A work file (temp.st, temp.fl, hlp): written as SaveFileSafely does, but the new regular file
// takes the name itself. A link standing there (to a file, a device, a folder, or nowhere) is
// replaced and what it names is never opened; a folder or device at the name is refused.
void SaveWorkFile(const QString& path, std::string_view bytes);

}  // namespace fileio
