#pragma once
// Texts as the documents and the checks show them: cut at a limit with «…», so a name of
// megabytes never blows up a page, a cell or a terminal line, and with control characters made
// visible where a terminal would act on them.
#include <string_view>

#include <QString>

#include "core/ShownText.h"

namespace report {

inline constexpr qsizetype kShownLimit = static_cast<qsizetype>(core::kShownTextLimit);

// `text` whole when it has at most `limit` characters, else its first `limit` characters and
// «…». A surrogate pair is never split.
QString ShownString(const QString& text, qsizetype limit = kShownLimit);

// A Windows-1251 cell as shown: cut before it is converted, so a huge cell costs nothing, and
// trimmed. `wasCut` (when given) tells whether anything was left off.
QString ShownCell(std::string_view cp1251, bool* wasCut = nullptr);

// The program's one escaping of outside text (core::WithVisibleEscapes): control characters as
// \xNN, format and separator characters as \uNNNN, so that a name read from a file cannot move
// a terminal's cursor, recolour its output or turn the text around.
QString WithVisibleEscapes(const QString& text);

}  // namespace report
