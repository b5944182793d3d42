// The heaviest schedule: 20 rows, 10 periods each with both dates, and every row naming all
// 20 rows as deputies. Budgets (median): the overlap check and one drag move's core part
// 20 us each, loading a file 1 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "BarDrag.h"
#include "Overlap.h"
#include "PeriodEntry.h"
#include "RowDisplay.h"
#include "ScheduleFile.h"
#include "ScheduleTable.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kMinSeconds = 0.2;
constexpr int kDraggedRow = 10;
constexpr int kDraggedPeriod = 5;

// Compact date of day `dayOfYear` (1..366) of 2008.
std::string Compact2008(int dayOfYear) {
    static constexpr std::array<int, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (dayOfYear > kMonthDays[month]) {
        dayOfYear -= kMonthDays[month];
        ++month;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d2008", dayOfYear, month + 1);
    return text;
}

// Ten periods of 7 to 16 days per row, spread over the year and shifted from row to row, so
// that many but not all pairs overlap.
core::ScheduleTable WorstSchedule() {
    core::ScheduleTable table;
    std::string everyone;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        everyone += (row > 1 ? " " : "") + std::to_string(row);
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kDeputiesColumn, row, everyone);
        table.SetCell(core::kNameColumn, row, "\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA " + std::to_string(row));
        for (int k = 1; k <= core::kPeriods; ++k) {
            const int start = 1 + 35 * (k - 1) + (row * 7) % 29;
            const int length = 7 + (row + k) % 10;
            table.SetCell(core::StartColumn(k), row, Compact2008(start));
            table.SetCell(core::EndColumn(k), row, Compact2008(start + length - 1));
        }
    }
    return table;
}

void BM_MarkOverlaps(benchmark::State& state) {
    const core::ScheduleTable table = WorstSchedule();
    core::BarMarks marks;
    for (auto _ : state) {
        core::MarkOverlaps(table, marks);
        benchmark::DoNotOptimize(marks);
    }
}

void BM_LoadSchedule(benchmark::State& state) {
    const std::string bytes = core::SaveSchedule(WorstSchedule());
    core::ScheduleTable table;
    for (auto _ : state) {
        const core::LoadedSchedule loaded = core::LoadSchedule(table, core::SplitScheduleLines(bytes));
        benchmark::DoNotOptimize(loaded);
    }
}

// One mouse move of a drag: the new dates from the bar's place, the row rebuilt, all bars marked.
void BM_DragCore(benchmark::State& state) {
    core::ScheduleTable table = WorstSchedule();
    core::PeriodEntries entries;
    for (int k = 1; k <= core::kPeriods; ++k) {
        const std::string start = table.Cell(core::StartColumn(k), kDraggedRow);
        const std::string end = table.Cell(core::EndColumn(k), kDraggedRow);
        entries[k - 1] = core::BuildPeriodEntry(k, start.substr(0, 2) + "/" + start.substr(2, 2) + "/" + start.substr(4),
                                                end.substr(0, 2) + "/" + end.substr(2, 2) + "/" + end.substr(4), 10);
    }
    const int selected = kDraggedPeriod - 1;
    std::string startEdit = std::string(core::EntryStart(entries[selected]));
    core::BarPosition position;
    core::RowLayout layout;
    core::BarMarks marks;
    int left = 300;
    for (auto _ : state) {
        left = left == 300 ? 302 : 300;
        core::ApplyBarPosition(selected, entries[selected], startEdit, left, position);
        entries[selected] = position.entry;
        startEdit = position.start;
        core::RefreshRow(table, kDraggedRow, entries, layout);
        core::MarkOverlaps(table, marks);
        benchmark::DoNotOptimize(marks);
    }
}

}  // namespace

BENCHMARK(BM_MarkOverlaps)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->MinTime(kMinSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSchedule)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->MinTime(kMinSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragCore)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->MinTime(kMinSeconds)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
