// Any bytes loaded, saved and loaded again: the second table holds what the first did, with
// dates reduced to their digits and the writer's guard applied to the other columns.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DateText.h"
#include "core/ScheduleFile.h"

namespace {

[[noreturn]] void Fail(const char* what, int column, int row) {
    std::fprintf(stderr, "fuzz_schedule_roundtrip: %s (column %d, row %d)\n", what, column, row);
    std::abort();
}

std::string Guarded(std::string_view text) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    core::ScheduleTable first;
    core::LoadSchedule(first, core::SplitScheduleLines(bytes));
    const std::string saved = core::SaveSchedule(first);

    // Every written line holds its 25 fields and ends with CR LF.
    std::size_t lineStart = 0;
    for (int line = 1; line <= core::kLinesWritten; ++line) {
        const std::size_t end = saved.find("\r\n", lineStart);
        if (end == std::string::npos) {
            Fail("a line end is missing", 0, line);
        }
        const std::string_view text(saved.data() + lineStart, end - lineStart);
        std::size_t fields = 0;
        for (const char c : text) {
            if (c == '\r' || c == '\n' || c == core::kEndOfFile) {
                Fail("a line end or Ctrl+Z inside a line", 0, line);
            }
            fields += c == core::kFieldEnd;
        }
        if (fields != core::kFieldsPerLine || text.back() != core::kFieldEnd) {
            Fail("a line without exactly 25 fields", 0, line);
        }
        lineStart = end + 2;
    }
    if (lineStart != saved.size()) {
        Fail("bytes after the 21st line", 0, 22);
    }

    core::ScheduleTable second;
    core::LoadSchedule(second, core::SplitScheduleLines(saved));
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int column = 1; column <= 24; ++column) {
            const std::string& was = first.Cell(column, row);
            const std::string expected = column <= core::kCarriedColumn ? Guarded(was) : core::DigitsOnly(was);
            if (second.Cell(column, row) != expected) {
                Fail("a cell changed on its way through the file", column, row);
            }
        }
    }
    return 0;
}
