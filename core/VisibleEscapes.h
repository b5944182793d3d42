#pragma once
// Text that came from outside (a file's name or bytes, an option's value, a lock file's fields)
// as the program prints or shows it: every character that would act instead of being seen is
// written out. Control characters (C0, DEL, C1) become "\x1B"; Unicode format and separator
// characters (the marks that turn text direction such as U+202E, invisible joiners, U+2028 and
// U+2029 that break a line) become "\u202E", or "\U000E0001" beyond the first plane; a lone
// surrogate becomes "\uD800". Everything else, the backslash included, stays as it is, so the
// result never changes when escaped again.
#include <string>
#include <string_view>

namespace core {

// Whether `c` is shown escaped.
bool NeedsVisibleEscape(char32_t c);

// `text` (UTF-16) with every character NeedsVisibleEscape names written out.
std::u16string WithVisibleEscapes(std::u16string_view text);

}  // namespace core
