#pragma once
// The system's file access, in one place: reading a schedule file and saving any file safely.
// Built on QtCore; everything else in core is plain C++.
#include <string_view>

#include "core/ScheduleFile.h"

class QString;

namespace core {

// The first 20 lines of a schedule file; reading stops at the 20th line end or a Ctrl+Z, so
// nothing after that point is read at all. Throws FileError (path and reason).
ScheduleLines ReadScheduleFile(const QString& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path` only when every
// byte reached the disk. On failure the old file is left as it was and FileError is thrown.
void SaveFileSafely(const QString& path, std::string_view bytes);

}  // namespace core
