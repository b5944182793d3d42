// Any bytes, fed to the line reader in pieces of changing size, must cut the same lines as a
// whole read; loading them and checking overlaps may only fail with our own errors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Errors.h"
#include "core/Overlap.h"
#include "core/ScheduleFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_schedule_reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte steers the piece sizes; the rest is the file.
    std::uint32_t state = data[0] * 2654435761u + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    core::ScheduleLineReader reader;
    std::size_t at = 0;
    while (at < bytes.size() && !reader.Done()) {
        state = state * 1103515245u + 12345u;
        const std::size_t piece = (state >> 16) % 8 == 0 ? 1 + (state >> 8) % 4096 : 1 + (state >> 16) % 17;
        const std::string_view chunk = bytes.substr(at, piece);
        const std::size_t used = reader.Feed(chunk);
        if (used > chunk.size() || (!reader.Done() && used != chunk.size())) {
            Fail("Feed used a wrong number of bytes");
        }
        at += chunk.size();
    }
    const core::ScheduleLines whole = core::SplitScheduleLines(bytes);
    if (reader.Lines() != whole) {
        Fail("pieces and whole read give different lines");
    }

    core::ScheduleTable table;
    const core::LoadedSchedule loaded = core::LoadSchedule(table, whole);
    for (const core::LoadedRow& row : loaded) {
        int total = 0;
        for (const core::LoadedPeriod& period : row.periods) {
            // Two pixels a day, cut at the right frame (column 738) when the period runs past the year.
            const int room = 738 - period.barLeft;
            const int width = 2 * period.days < room ? 2 * period.days : room;
            if (period.days < 0 || period.days > 366 || period.barWidth != width || period.barLeft < 4 ||
                period.barLeft > 736) {
                Fail("a period out of its bounds");
            }
            total += period.days;
        }
        if (total != row.total) {
            Fail("a row's total is not the sum of its days");
        }
    }
    core::BarMarks marks;
    try {
        core::MarkOverlaps(table, marks);
    } catch (const core::ConversionError&) {
    } catch (const core::RangeError&) {
    }
    return 0;
}
