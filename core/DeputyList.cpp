#include "core/DeputyList.h"

#include <charconv>
#include <climits>

namespace core {

DeputyList ReadDeputyList(std::string_view text) {
    DeputyList list;
    std::size_t begin = 0;
    for (int field = 1; field <= kDeputyFieldsRead && begin <= text.size(); ++field) {
        const std::size_t at = text.find(kDeputySeparator, begin);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        const std::string_view piece = text.substr(begin, end - begin);
        begin = end + 1;
        if (piece.empty()) continue;
        // An optional sign and decimal digits within the signed 32-bit range, nothing else.
        std::string_view digits = piece;
        bool negative = false;
        if (digits.front() == '+' || digits.front() == '-') {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        long long value = 0;
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool whole = !digits.empty() && digits.front() >= '0' && digits.front() <= '9' && error == std::errc() && rest == digits.data() + digits.size() &&
                           value <= (negative ? -static_cast<long long>(INT_MIN) : INT_MAX);
        if (!whole || (negative && value != 0)) {
            return DeputyList{.readable = false, .badField = piece};
        }
        list.numbers[static_cast<std::size_t>(list.count++)] = static_cast<int>(negative ? -value : value);
    }
    return list;
}

}  // namespace core
