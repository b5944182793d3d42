#pragma once
// The year a schedule is planned for: the year most of its periods start in. One rule for the
// timeline's dates, the documents' year and the print view's.
#include <optional>
#include <span>

namespace core {

// The year most of `startYears` are, the earliest of equals; nullopt when there are none.
std::optional<int> YearOfMostStarts(std::span<const int> startYears);

}  // namespace core
