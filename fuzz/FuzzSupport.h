#pragma once
// What the fuzz targets share: stopping with a message, and what a table cell becomes on its
// way through a saved schedule file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DateText.h"
#include "core/ScheduleFile.h"

namespace fuzzing {

[[noreturn]] inline void Fail(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

[[noreturn]] inline void FailAt(const char* target, const char* what, int column, int row) {
    std::fprintf(stderr, "%s: %s (column %d, row %d)\n", target, what, column, row);
    std::abort();
}

// Columns 1..4 are written as held with the writer's guard (";" -> ",", CR, LF and Ctrl+Z ->
// space); date columns are written as their digits.
inline std::string AfterSaving(int column, std::string_view text) {
    if (column > core::kCarriedColumn) {
        return core::DigitsOnly(text);
    }
    std::string out(text);
    for (char& c : out) {
        if (c == core::kFieldEnd) {
            c = ',';
        } else if (c == '\r' || c == '\n' || c == core::kEndOfFile) {
            c = ' ';
        }
    }
    return out;
}

}  // namespace fuzzing
