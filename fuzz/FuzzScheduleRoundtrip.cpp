// Any bytes loaded, saved and loaded again: the second table holds what the first did, with
// dates reduced to their digits and the writer's guard applied to the other columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ScheduleFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

[[noreturn]] void Fail(const char* what, int column, int row) {
    fuzzing::FailAt("fuzz_schedule_roundtrip", what, column, row);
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
            if (second.Cell(column, row) != fuzzing::AfterSaving(column, first.Cell(column, row))) {
                Fail("a cell changed on its way through the file", column, row);
            }
        }
    }
    return 0;
}
