/*
 * Builds the two request lines and cuts them off again from what follows.
 */
#include "core/ViewerRequestFile.h"

namespace core {

std::string RequestFileText(std::string_view request, RequestKind kind) {
    std::string text(request);
    text += kRequestLineEnd;
    text += kind == RequestKind::Print ? kPrintFlag : kHelpFlag;
    text += kRequestLineEnd;
    return text;
}

Handover SplitHandover(std::string_view bytes) {
    const std::size_t first = bytes.find('\n');
    // Without a first LF the second search is skipped: npos + 1 would wrap to 0.
    const std::size_t second = first == std::string_view::npos ? first : bytes.find('\n', first + 1);
    if (second == std::string_view::npos) {
        return {bytes, {}};
    }
    return {bytes.substr(0, second + 1), bytes.substr(second + 1)};
}

}  // namespace core
