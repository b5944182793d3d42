/*
 * Hands Qt text to the core's escaping as UTF-16, with no conversion, and returns the caller's own
 * string when the length comes back unchanged.
 */
#include "fileio/VisibleText.h"

#include <string_view>

#include "core/VisibleEscapes.h"

namespace fileio {

QString WithVisibleEscapes(const QString& text) {
    const std::u16string shown = core::WithVisibleEscapes(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    if (shown.size() == static_cast<std::size_t>(text.size())) {
        return text;  // nothing was escaped
    }
    return QString::fromStdU16String(shown);
}

}  // namespace fileio
