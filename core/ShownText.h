#pragma once
// A text shown to the user (a tooltip, a line of the print view, a cell of a document) is cut at
// a limit and ends with "…", so a name of megabytes can never freeze or blow up what shows it.
// CutToShow is the one rule, for any kind of character; ShownText applies it to Windows-1251
// bytes, ShownUtf8 to the plan's UTF-8 texts, report::ShownString to Qt's strings.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

inline constexpr std::size_t kShownTextLimit = 1000;  // characters
inline constexpr char kCp1251Ellipsis = '\x85';       // "…" in Windows-1251

// `text` whole when it has at most `limit` units, otherwise its first `limit` units followed by
// `ellipsis`. A UTF-16 surrogate pair, two units of one character, is never split: the cut comes
// before it.
template <typename Char>
std::basic_string<Char> CutToShow(std::basic_string_view<Char> text, std::size_t limit, Char ellipsis) {
    if (text.size() <= limit) {
        return std::basic_string<Char>(text);
    }
    std::size_t cut = limit;
    if constexpr (std::is_same_v<Char, char16_t>) {
        constexpr char16_t kFirstHighSurrogate = 0xD800;
        constexpr char16_t kLastHighSurrogate = 0xDBFF;
        if (cut > 0 && text[cut - 1] >= kFirstHighSurrogate && text[cut - 1] <= kLastHighSurrogate) {
            --cut;
        }
    }
    std::basic_string<Char> shown(text.substr(0, cut));
    shown += ellipsis;
    return shown;
}

// `text` (Windows-1251 bytes) as shown: whole when it has at most `limit` characters, otherwise
// its first `limit` characters followed by "…".
std::string ShownText(std::string_view text, std::size_t limit = kShownTextLimit);

// The same for a UTF-8 text, counted in characters: a character of several bytes is never split.
std::string ShownUtf8(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace core
