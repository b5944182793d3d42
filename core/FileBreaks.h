#pragma once
// The characters no text of a schedule file line may carry: the field end ";", the line-end
// characters CR and LF, Ctrl+Z, which the reader takes for the end of the file, and NUL, which
// no text holds (a file with one is refused when read). Where such a character would be
// written, a stand-in is: "," for ";", a space for the others.
#include <string>
#include <string_view>

namespace core {

inline constexpr char32_t kFileBreaks[] = {U';', U'\r', U'\n', U'\x1a', U'\0'};

constexpr bool IsFileBreak(char32_t c) {
    for (const char32_t b : kFileBreaks) {
        if (c == b) {
            return true;
        }
    }
    return false;
}

// The stand-in written for a file break.
constexpr char FileBreakStandIn(char32_t c) { return c == U';' ? ',' : ' '; }

// Appends `text` to `out` with every file break replaced by its stand-in.
void AppendWithoutFileBreaks(std::string& out, std::string_view text);
// The same for the line breaks alone (CR, LF, Ctrl+Z); a ";" stays.
void AppendWithoutLineBreaks(std::string& out, std::string_view text);

}  // namespace core
