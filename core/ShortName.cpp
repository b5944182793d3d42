/*
 * Shortens a name by splitting it at spaces, keeping the first word, reducing up to two more to
 * initials and then adding the remaining words if all of them fit.
 */
#include "core/ShortName.h"

#include <algorithm>
#include <vector>

namespace core {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kDot = U'.';
constexpr std::u32string_view kMore = U" …";

// The letters names are written in: Latin, Greek and Cyrillic (the code page holds no others).
bool IsLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= U'\u00C0' && c <= U'\u024F' && c != U'\u00D7' && c != U'\u00F7') ||
           (c >= U'\u0370' && c <= U'\u03FF') || (c >= U'\u0400' && c <= U'\u052F');
}

// Runs of spaces give no empty words, so front() on a word is valid. The words are views into
// `name`, which has to outlive them.
std::vector<std::u32string_view> Words(std::u32string_view name) {
    std::vector<std::u32string_view> words;
    std::size_t at = 0;
    while (at < name.size()) {
        const std::size_t begin = name.find_first_not_of(kSpace, at);
        if (begin == std::u32string_view::npos) {
            break;
        }
        // For the last word find gives npos, which min turns into the end of the name.
        const std::size_t end = std::min(name.find(kSpace, begin), name.size());
        words.push_back(name.substr(begin, end - begin));
        at = end;
    }
    return words;
}

}  // namespace

std::u32string ShortName(std::u32string_view name) {
    const std::vector<std::u32string_view> words = Words(name);
    if (words.size() < 2) {
        return std::u32string(name);
    }
    std::u32string out(words.front());
    std::size_t next = 1;
    // The first word that does not begin with a letter ends the initials; it and all after it
    // count as the rest.
    for (int initials = 0; initials < 2 && next < words.size() && IsLetter(words[next].front()); ++initials, ++next) {
        out += kSpace;
        if (words[next].find(kDot) != std::u32string_view::npos) {
            out += words[next];  // initials already
        } else {
            out += words[next].front();
            out += kDot;
        }
    }
    // The rest whole, all of it or none: a part of a description tells nothing.
    std::size_t rest = 0;
    for (std::size_t i = next; i < words.size(); ++i) {
        rest += 1 + words[i].size();
    }
    if (rest == 0) {
        return out;
    }
    // «Иванов И. И.» is 12 characters, so a rest of up to 48, its spaces counted, still fits.
    if (out.size() + rest > kShortNameLimit) {
        out.append(kMore);
        return out;
    }
    for (std::size_t i = next; i < words.size(); ++i) {
        out += kSpace;
        out += words[i];
    }
    return out;
}

}  // namespace core
