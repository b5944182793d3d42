#pragma once
// The system's file access, in one place: reading a schedule file and saving any file safely.
// Built on QtCore; everything else in core is plain C++.
#include <string>
#include <string_view>

class QString;

namespace core {

// Reads what the schedule reader needs of the file: up to its 20th line end or a Ctrl+Z.
// Throws FileError (path and reason) when the file cannot be opened or read.
std::string ReadScheduleFile(const QString& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path` only when every
// byte reached the disk. On failure the old file is left as it was and FileError is thrown.
void SaveFileSafely(const QString& path, std::string_view bytes);

}  // namespace core
