#pragma once
// The short form of a name in a list of many: «Иванов Иван Иванович» as «Иванов И. И.». Only
// whole words and initials of whole words go into it: the surname, then an initial for each of
// the next two words that begin with a letter (a word already written with a dot stays as it
// is); any words after those stay whole when they fit, or give way to one «…».
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kShortNameLimit = 60;  // characters; a surname longer than this stays whole

std::u32string ShortName(std::u32string_view name);

}  // namespace core
