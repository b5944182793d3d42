/*
 * Cuts Windows-1251 text by bytes through CutToShow, and UTF-8 text by counting characters.
 */
#include "core/ShownText.h"

namespace core {

std::string ShownText(std::string_view text, std::size_t limit) { return CutToShow(text, limit, kCp1251Ellipsis); }

std::string ShownUtf8(std::string_view text, std::size_t limit) {
    constexpr std::string_view kEllipsis = "…";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool startsACharacter = (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U;
        // Tested where character limit + 1 begins, so a text of exactly `limit` characters stays
        // whole.
        if (startsACharacter && characters++ == limit) {
            return std::string(text.substr(0, at)) + std::string(kEllipsis);
        }
    }
    return std::string(text);
}

}  // namespace core
