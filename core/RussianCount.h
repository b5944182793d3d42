#pragma once
// The form a Russian noun takes after a number: 1, 21, 101 «день»; 2–4, 22–24 «дня»; 0, 5–20,
// 11–14, 25 «дней».
#include <string_view>

namespace core {

struct NounForms {
    std::string_view one;   // «календарный день»
    std::string_view few;   // «календарных дня»
    std::string_view many;  // «календарных дней»
};

constexpr std::string_view NounAfter(long long count, const NounForms& forms) {
    const long long last = (count < 0 ? -count : count) % 10;
    const long long lastTwo = (count < 0 ? -count : count) % 100;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return forms.many;
    }
    if (last == 1) {
        return forms.one;
    }
    if (last >= 2 && last <= 4) {
        return forms.few;
    }
    return forms.many;
}

}  // namespace core
