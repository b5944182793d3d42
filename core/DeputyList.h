#pragma once
// A deputy list: the row numbers of an employee's deputies, separated by spaces ("3 7 12").
// Only the first 20 fields are read; empty fields (two spaces in a row, a leading space) are
// skipped. A list with a field that is no whole number, or a number below 0, is no list of
// numbers: it names nobody, and the rows after it keep their conflicts.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleTable.h"

namespace core {
class Plan;
}  // namespace core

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

// The employee rows that stand for somebody, by row number 1..20 (bit 0 unused). A row with no
// name and no date in any period is nobody: a deputy number of it names no employee, as 25 does.
using EmployeeRows = std::bitset<kEmployeeRows + 1>;

// Whether a row with this name stands for somebody whatever its dates: a name of blanks alone
// (spaces, tabs, line breaks, the code page's no-break space) names nobody.
bool IsNamed(std::string_view name);

// The rows that stand for somebody: a name, or a date of one of their periods.
EmployeeRows RowsWithEmployees(const ScheduleTable& table);
EmployeeRows RowsWithEmployees(const Plan& plan);

// What a character typed or pasted into a deputy list becomes: a digit stays; a mark that
// separates numbers (a space, a comma, a semicolon, a tab, a line break) becomes a space;
// anything else is left out, so a list of numbers is all the grid ever takes.
enum class DeputyCharacter { Digit, Separator, Other };

constexpr DeputyCharacter ClassifyDeputyCharacter(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return DeputyCharacter::Digit;
    }
    switch (c) {
    case U' ':
    case U',':
    case U';':
    case U'\t':
    case U'\r':
    case U'\n':
    case U'\x1a':
    case U'\u00a0':
        return DeputyCharacter::Separator;
    default:
        return DeputyCharacter::Other;
    }
}

// What is wrong with one field of a deputy list, for the user to see.
enum class DeputyProblem {
    NotANumber,      // the whole list names nobody
    Negative,        // the whole list names nobody
    NoSuchEmployee,  // 0, past the last employee row, or a row that is nobody: kept, names nobody
    OwnRow,          // the row's own number: kept, each of its periods overlaps itself
    NotRead,         // beyond the fields read: kept, never looked at
};

struct DeputyFieldProblem {
    DeputyProblem problem;
    std::string field;  // as written; for NotRead, everything past the fields read
};

// The problems of the deputy list `text` of employee row `row`, in the list's order; none for a
// list of other employees' numbers. An unreadable list gives its first bad field alone.
// `employees` tells the rows that stand for somebody.
std::vector<DeputyFieldProblem> DeputyListProblems(std::string_view text, int row, const EmployeeRows& employees);

// An employee row's deputy list that is no list of numbers.
struct UnreadableDeputyList {
    int row = 0;
    std::string text;       // the whole list
    std::string badField;   // its first field that is no number
    bool negative = false;  // that field is a negative number
};

// Every deputy list of rows 1..20 that is no list of numbers, by row.
std::vector<UnreadableDeputyList> UnreadableDeputyLists(const ScheduleTable& table);
std::vector<UnreadableDeputyList> UnreadableDeputyLists(const Plan& plan);

}  // namespace core
