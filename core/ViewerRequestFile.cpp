#include "core/ViewerRequestFile.h"

namespace core {

std::string RequestFileText(std::string_view request, RequestKind kind) {
    std::string text(request);
    text += kRequestLineEnd;
    text += kind == RequestKind::Print ? kPrintFlag : kHelpFlag;
    text += kRequestLineEnd;
    return text;
}

}  // namespace core
