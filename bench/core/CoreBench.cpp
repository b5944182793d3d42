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
#include "core/Plan.h"
#include "core/PlanFile.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kMinSeconds = 0.2;
constexpr int kDraggedRow = 10;
constexpr int kDraggedPeriod = 5;

using bench::WorstSchedule;

std::string AsRead(std::string_view text) { return std::string(text); }
const core::PlanCodec kAsRead{&AsRead, &AsRead};

// The overlap check as the program runs it, on its plan.
void BM_MarkOverlaps(benchmark::State& state) {
    const core::Plan plan = core::PlanOf(WorstSchedule(), kAsRead);
    core::OverlapResult result;
    for (auto _ : state) {
        core::MarkOverlaps(plan, result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["pairs"] = static_cast<double>(result.Pairs().size());
}

// A file's lines read into the plan, every field decoded (here: taken as it is).
void BM_LoadSchedule(benchmark::State& state) {
    const std::string bytes = core::SaveSchedule(WorstSchedule());
    core::Plan plan;
    for (auto _ : state) {
        core::LoadPlan(plan, core::SplitScheduleLines(bytes), kAsRead);
        benchmark::DoNotOptimize(plan);
    }
}

// One mouse move of a drag, as the document makes it: the bar's place from the pointer, the new
// dates from the place, the row rebuilt, all bars marked.
void BM_DragCore(benchmark::State& state) {
    core::Plan plan = core::PlanOf(WorstSchedule(), kAsRead);
    const int selected = kDraggedPeriod - 1;
    core::BarPosition position;
    core::OverlapResult result;
    constexpr int kStartDistance = 10;
    constexpr int kWidth = 20;
    int left = 300;
    core::DragPress press{500, 10, left, false};
    int x = press.x;
    for (auto _ : state) {
        x = x == 520 ? 522 : 520;
        left = core::DraggedLeft(press, x, press.y, kStartDistance, kWidth, left).value_or(left);
        core::Period& dragged = plan.PeriodOf(kDraggedRow, kDraggedPeriod);
        core::ApplyBarPosition(selected, core::PeriodEntryText(kDraggedPeriod, dragged), dragged.ShownStart(), left,
                               position);
        dragged = core::Period::Shown(position.start, position.end, *dragged.ShownDays());
        for (core::Period& period : plan.Row(kDraggedRow).periods) {
            period = period.Rebuilt();
        }
        core::MarkOverlaps(plan, result);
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
