#include "core/ShownText.h"

namespace core {

std::string ShownText(std::string_view text, std::size_t limit) { return CutToShow(text, limit, kCp1251Ellipsis); }

}  // namespace core
