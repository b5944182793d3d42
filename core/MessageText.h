#pragma once
// Quoting a table text (Windows-1251 bytes) inside an error message (UTF-8), shortened so a
// huge cell cannot flood the message box.
#include <string>
#include <string_view>

namespace core {

std::string QuotedForMessage(std::string_view cp1251Text);

}  // namespace core
