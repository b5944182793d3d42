#!/usr/bin/env bash
# Runs the benchmarks of a build directory and prints their medians.
# Usage: scripts/bench.sh <builddir>
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
bin="$1/bin"

run() {
  local exe="$1"
  echo "== $(basename "$exe")"
  # Aggregates only; the median rows are what the budgets are about.
  "$exe" --benchmark_report_aggregates_only=true 2>&1 | grep -E '_median|^Benchmark|^-+$|^Run on|^Load Average'
}

if [[ ! -x "$bin/core_bench" ]]; then
  echo "$bin/core_bench is missing: build the target core_bench first" >&2
  exit 1
fi
run "$bin/core_bench"
echo "budgets (median): BM_MarkOverlaps 20 us, BM_DragCore 20 us, BM_LoadSchedule 1000 us"

if [[ -x "$bin/window_bench" ]]; then
  run "$bin/window_bench"
fi
