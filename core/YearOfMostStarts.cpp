#include "core/YearOfMostStarts.h"

#include <map>

namespace core {

std::optional<int> YearOfMostStarts(std::span<const int> startYears) {
    std::map<int, int> counts;
    for (const int year : startYears) {
        ++counts[year];
    }
    std::optional<int> best;
    int bestCount = 0;
    for (const auto& [year, count] : counts) {
        if (count > bestCount) {  // in year order, so the earliest of equals stays
            best = year;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace core
