#!/usr/bin/env bash
# Times the program's command line on the heaviest schedule (20 employees, 10 periods each,
# every employee naming all 20 rows as deputies): --check, and --export to PDF and to XLSX, each
# as a whole process, with hyperfine.
# Usage: scripts/bench-export.sh <builddir>
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
program="$1/bin/vacation-planner"
if [[ ! -x "$program" ]]; then
  echo "$program is missing: build the target vacation-planner first" >&2
  exit 1
fi
if ! command -v hyperfine >/dev/null; then
  echo "hyperfine is missing: scripts/install-deps.sh test installs it" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The benchmarks' heaviest schedule (bench/common/WorstSchedule.h): ten periods of 7 to 16 days
# per row, spread over 2008 and shifted from row to row, so that many but not all pairs overlap.
deputies=$(seq -s ' ' 1 20)
day() { date -u -d "2008-01-01 + $(($1 - 1)) days" +%d%m%Y; }
{
  for r in $(seq 20); do
    printf '%d;%s;\xd1\xee\xf2\xf0\xf3\xe4\xed\xe8\xea %d;;' "$r" "$deputies" "$r"
    for k in $(seq 10); do
      start=$((1 + 35 * (k - 1) + (r * 7) % 29))
      length=$((7 + (r + k) % 10))
      printf '%s;%s;' "$(day "$start")" "$(day $((start + length - 1)))"
    done
    printf ';\r\n'
  done
  printf ';;;;;;;;;;;;;;;;;;;;;;;;;\r\n'
} >"$work/worst.grf"

# --check exits 1 on this schedule (it is full of conflicts): that is its answer, not a failure.
hyperfine -N --warmup 3 --ignore-failure \
  "$program --check $work/worst.grf" \
  "$program --export $work/worst.grf $work/t7.pdf" \
  "$program --export $work/worst.grf $work/t7.xlsx"
echo "budgets (mean): --check 50 ms, --export to PDF 150 ms, --export to XLSX 150 ms"
