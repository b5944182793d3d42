// The heaviest schedule: 20 rows, 10 periods each with both dates, and every row naming all
// 20 rows as deputies. Budgets (median): the overlap check and one drag move's core part
// 20 us each, loading a file 1 ms. The overlap check lists the pairs behind its marks as well.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "bench/common/WorstSchedule.h"
#include "core/BarDrag.h"
#include "core/Overlap.h"
#include "core/PeriodEntry.h"
#include "core/RowDisplay.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kMinSeconds = 0.2;
constexpr int kDraggedRow = 10;
constexpr int kDraggedPeriod = 5;

using bench::WorstSchedule;

void BM_MarkOverlaps(benchmark::State& state) {
    const core::ScheduleTable table = WorstSchedule();
    core::OverlapResult result;
    for (auto _ : state) {
        core::MarkOverlaps(table, result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["pairs"] = static_cast<double>(result.Pairs().size());
}

void BM_LoadSchedule(benchmark::State& state) {
    const std::string bytes = core::SaveSchedule(WorstSchedule());
    core::ScheduleTable table;
    for (auto _ : state) {
        const core::LoadedSchedule loaded = core::LoadSchedule(table, core::SplitScheduleLines(bytes));
        benchmark::DoNotOptimize(loaded);
    }
}

// One mouse move of a drag: the bar's place from the pointer, the new dates from the place, the
// row rebuilt, all bars marked.
void BM_DragCore(benchmark::State& state) {
    core::ScheduleTable table = WorstSchedule();
    core::PeriodEntries entries;
    for (int k = 1; k <= core::kPeriods; ++k) {
        const std::string start = table.Cell(core::StartColumn(k), kDraggedRow);
        const std::string end = table.Cell(core::EndColumn(k), kDraggedRow);
        entries[k - 1] =
            core::BuildPeriodEntry(k, start.substr(0, 2) + "/" + start.substr(2, 2) + "/" + start.substr(4),
                                   end.substr(0, 2) + "/" + end.substr(2, 2) + "/" + end.substr(4), 10);
    }
    const int selected = kDraggedPeriod - 1;
    std::string startEdit = std::string(core::EntryStart(entries[selected]));
    core::BarPosition position;
    core::RowLayout layout;
    core::OverlapResult result;
    constexpr int kStartDistance = 10;
    constexpr int kWidth = 20;
    int left = 300;
    core::DragPress press{500, 10, left, false};
    int x = press.x;
    for (auto _ : state) {
        x = x == 520 ? 522 : 520;
        left = core::DraggedLeft(press, x, press.y, kStartDistance, kWidth, left).value_or(left);
        core::ApplyBarPosition(selected, entries[selected], startEdit, left, position);
        entries[selected] = position.entry;
        startEdit = position.start;
        core::RefreshRow(table, kDraggedRow, entries, layout);
        core::MarkOverlaps(table, result);
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace

BENCHMARK(BM_MarkOverlaps)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSchedule)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragCore)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
