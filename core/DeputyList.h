#pragma once
// A deputy list: the row numbers of an employee's deputies, separated by spaces ("3 7 12").
// Only the first 20 fields are read; empty fields (two spaces in a row, a leading space) are
// skipped. A list with a field that is no whole number, or a number below 0, is no list of
// numbers: it names nobody, and the rows after it keep their conflicts.
#include <array>
#include <string_view>

#include "core/ScheduleTable.h"

namespace core {

inline constexpr int kDeputyFieldsRead = 20;  // fields of a deputy list beyond these are ignored
inline constexpr char kDeputySeparator = ' ';

struct DeputyList {
    std::array<int, kDeputyFieldsRead> numbers{};  // the numbers as written, in order
    int count = 0;
    bool readable = true;       // false: `badField` is no whole number (or is below 0); count is 0
    std::string_view badField;  // points into the text read
};

DeputyList ReadDeputyList(std::string_view text);

// Whether a deputy number names an employee row other than `row` itself. Other numbers (0, 25,
// the row's own) are kept in the list but are worth telling the user about.
constexpr bool NamesOtherEmployee(int number, int row) {
    return number >= 1 && number <= kEmployeeRows && number != row;
}

}  // namespace core
