/*
 * Walks UTF-16 text one code point at a time, joining surrogate pairs first, and writes out as hex
 * escapes the code points found in a table of ranges.
 */
#include "core/VisibleEscapes.h"

#include <array>
#include <utility>

namespace core {

namespace {

// Unicode's format characters (general category Cf) and its line and paragraph separators (Zl,
// Zp), as ranges of code points.
constexpr std::array<std::pair<char32_t, char32_t>, 24> kFormatRanges = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F}, {0xD800, 0xDFFF},  // a surrogate standing alone
    {0x0000, 0x001F},   {0x007F, 0x009F},
}};

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void AppendHex(std::u16string& out, char32_t value, int digits) {
    // From the highest digit down, so leading zeros are kept: 0x1B in two digits gives 1 at shift
    // 4, then B at shift 0.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHexDigits[(value >> shift) & 0xF];
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool NeedsVisibleEscape(char32_t c) {
    for (const auto& [first, last] : kFormatRanges) {
        if (c >= first && c <= last) {
            return true;
        }
    }
    return false;
}

std::u16string WithVisibleEscapes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        std::size_t units = 1;
        // A surrogate without its partner keeps its own value in `c`, which the table's D800..DFFF
        // range then catches.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        if (!NeedsVisibleEscape(c)) {
            out.append(text.substr(i, units));
        } else if (c < 0x100 && (c < 0x20 || (c >= 0x7F && c <= 0x9F))) {
            out += u"\\x";
            AppendHex(out, c, 2);
        } else if (c < 0x10000) {
            out += u"\\u";
            AppendHex(out, c, 4);
        } else {
            out += u"\\U";
            AppendHex(out, c, 8);
        }
        // Steps over the low half of a pair, which would otherwise be escaped as a lone surrogate.
        i += units - 1;
    }
    return out;
}

}  // namespace core
