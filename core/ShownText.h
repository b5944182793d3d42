#pragma once
// A text shown to the user (a tooltip, a line of the print view, a cell of a document) is cut at
// a limit and ends with "…", so a name of megabytes can never freeze or blow up what shows it.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kShownTextLimit = 1000;  // characters
inline constexpr char kCp1251Ellipsis = '\x85';       // "…" in Windows-1251

// `text` (Windows-1251 bytes) as shown: whole when it has at most `limit` characters, otherwise
// its first `limit` characters followed by "…".
std::string ShownText(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace core
