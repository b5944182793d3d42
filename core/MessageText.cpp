/*
 * Cuts the text before converting it, while one byte is still one character, so no letter is
 * split; the ellipsis appears only past 60 bytes.
 */
#include "core/MessageText.h"

#include "core/Cp1251.h"

namespace core {

namespace {
constexpr std::size_t kMaxQuotedBytes = 60;
}

std::string QuotedForMessage(std::string_view cp1251Text) {
    const bool shortened = cp1251Text.size() > kMaxQuotedBytes;
    std::string out = "«" + Cp1251ToUtf8(cp1251Text.substr(0, kMaxQuotedBytes));
    if (shortened) out += "…";
    return out + "»";
}

}  // namespace core
