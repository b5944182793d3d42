// The deputy overlap check against its rule written out plainly (fuzz/OverlapModel.h): the
// marks, the pairs behind them, and that a bad list stops nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/OverlapModel.h"

namespace {

constexpr const char* kTarget = "fuzz_overlap";
constexpr int kBeyondRow = 25;  // a row a list may name that lies past the table

[[noreturn]] void Fail(const char* what) { fuzzing::Fail(kTarget, what); }

std::string Date(FuzzedDataProvider& in) {
    char text[40];
    const int day = in.ConsumeIntegralInRange(1, 31);
    const int month = in.ConsumeIntegralInRange(1, 12);
    const int year = 2008 + in.ConsumeIntegralInRange(0, 1);
    switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0:
        return "";
    case 1:
        return in.ConsumeRandomLengthString(20);  // odd text of any bytes
    case 2:
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
        return text;
    case 3:
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
        return text;
    case 4:
        std::snprintf(text, sizeof text, "%d%02d%04d", day, month, year);
        return text;  // often 7 digits
    case 5:
        std::snprintf(text, sizeof text, "%02d%02d%05d", day, month, year);
        return text;  // 9 digits
    case 6:
        std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%04d", day, month, year, day, month, year);
        return text;
    default:
        std::snprintf(text, sizeof text, "%02d%02d%04d", day, month, year);
        return text;
    }
}

std::string Deputies(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return in.ConsumeRandomLengthString(40);
    }
    std::string list;
    const int count = in.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < count; ++i) {
        switch (in.ConsumeIntegralInRange(0, 15)) {
        case 0:
            list += "x";
            break;
        case 1:
            list += "-" + std::to_string(in.ConsumeIntegralInRange(0, 3));
            break;
        case 2:
            list += "+" + std::to_string(in.ConsumeIntegralInRange(0, 21));
            break;
        case 3:
            list += std::to_string(kBeyondRow);
            break;
        case 4:
            list += std::to_string(in.ConsumeIntegral<std::int64_t>());
            break;
        case 5:
            list += in.ConsumeRandomLengthString(4);
            break;
        default:
            list += std::to_string(in.ConsumeIntegralInRange(0, 21));
            break;
        }
        list += in.ConsumeIntegralInRange(0, 5) == 0 ? "  " : " ";
    }
    if (!list.empty() && in.ConsumeBool()) {
        list.pop_back();
    }
    return list;
}

// Now and then a row whose periods all run forwards, which the check compares a faster way.
void SetPeriods(FuzzedDataProvider& in, core::ScheduleTable& table, int row) {
    const int periods = in.ConsumeIntegralInRange(0, core::kPeriods);
    const bool forwards = in.ConsumeBool();
    for (int k = 1; k <= periods; ++k) {
        std::string start = Date(in);
        std::string end = Date(in);
        if (forwards && fuzzing::overlapmodel::Sortable(fuzzing::overlapmodel::Digits(end)) <
                            fuzzing::overlapmodel::Sortable(fuzzing::overlapmodel::Digits(start))) {
            std::swap(start, end);
        }
        table.SetCell(core::StartColumn(k), row, start);
        table.SetCell(core::EndColumn(k), row, end);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    core::ScheduleTable table;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        if (in.ConsumeIntegralInRange(0, 3) != 0) {
            table.SetCell(core::kDeputiesColumn, row, Deputies(in));
        }
        SetPeriods(in, table, row);
    }
    // Rows that name no employee still hold dates now and then.
    for (const int row : {0, core::kCarriedRow, kBeyondRow}) {
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            SetPeriods(in, table, row);
        }
    }

    const fuzzing::OverlapModelResult expected = fuzzing::ModelOverlaps(table);
    // Kept from input to input, as the window keeps it: a run reuses the storage of the last.
    static core::OverlapResult result;
    if (!(fuzzing::RunOverlapCheck(table, result) == expected.outcome)) {
        Fail("not the model's error");
    }
    if (!(result.Marks() == expected.marks)) {
        Fail("not the model's marks");
    }
    if (!fuzzing::SamePairs(result.Pairs(), expected.pairs)) {
        Fail("not the model's pairs");
    }
    // Each bar's own pairs, found by PairsOf, are the model's pairs of that bar.
    std::size_t from = 0;
    for (int row = 0; row <= core::kCarriedRow; ++row) {
        for (int period = 1; period <= core::kPeriods; ++period) {
            std::size_t to = from;
            while (to < expected.pairs.size() && expected.pairs[to].row == row && expected.pairs[to].period == period) {
                ++to;
            }
            const std::span<const core::OverlapPair> own(expected.pairs.data() + from, to - from);
            if (!fuzzing::SamePairs(result.PairsOf(row, period), own)) {
                Fail("PairsOf differs from the bar's pairs");
            }
            from = to;
        }
    }

    core::BarMarks marks;
    marks.Mark(1, 1);  // a run starts from nothing marked
    try {
        core::MarkOverlaps(table, marks);
    } catch (const core::Error&) {
    }
    if (!(marks == expected.marks)) {
        Fail("the marks alone differ from the model's");
    }
    return 0;
}
