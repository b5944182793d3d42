#pragma once
// Windows-1251 <-> UTF-8, a fixed table over all 256 bytes (0x98, unassigned in the code page,
// maps to U+0098), so every byte survives a round trip.
#include <optional>
#include <string>
#include <string_view>

namespace core {

std::string Cp1251ToUtf8(std::string_view bytes);
// nullopt when the text holds a character the code page cannot hold (or is no valid UTF-8).
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);
// The code page's byte for a Unicode code point, or nullopt.
std::optional<char> Cp1251Byte(char32_t codePoint);
char32_t Cp1251CodePoint(unsigned char byte);

}  // namespace core
