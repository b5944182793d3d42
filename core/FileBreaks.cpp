/*
 * Copies text byte by byte, swapping characters that would break a schedule file line, so lengths
 * never change.
 */
#include "core/FileBreaks.h"

namespace core {

void AppendWithoutFileBreaks(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        out += IsFileBreak(code) ? FileBreakStandIn(code) : c;
    }
}

void AppendWithoutLineBreaks(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Only ";" is exempt, so NUL becomes a space too.
        out += IsFileBreak(code) && code != U';' ? FileBreakStandIn(code) : c;
    }
}

}  // namespace core
