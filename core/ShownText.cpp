#include "core/ShownText.h"

namespace core {

std::string ShownText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::string shown(text.substr(0, limit));
    shown += kCp1251Ellipsis;
    return shown;
}

}  // namespace core
