#pragma once
// QString <-> the Windows-1251 bytes that the table and the files hold: the one conversion of
// the program, on Qt's "windows-1251" converter. Every byte survives a round trip (0x98 stands
// for U+0098); a character the code page lacks is never written silently.
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "core/PlanFile.h"

namespace fileio {

// The schedule file's code page for the file code of the core: its bytes as UTF-8 and back
// (ToCp1251Lossy: the program never takes a character the code page lacks).
const core::PlanCodec& ScheduleCodec();

QString FromCp1251(std::string_view bytes);
// nullopt when the text holds a character Windows-1251 cannot hold.
std::optional<std::string> ToCp1251(const QString& text);
// For texts that are only read by their digits or shown back: unmappable characters become "?".
std::string ToCp1251Lossy(const QString& text);
// Like ToCp1251, but throws core::ConversionError with a message naming `what` and the character.
std::string ToCp1251OrThrow(const QString& text, const QString& what);
// The first character of `text` (a surrogate pair whole) that Windows-1251 cannot hold, or the
// empty text.
QString FirstUnencodable(const QString& text);

}  // namespace fileio
