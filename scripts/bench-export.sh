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
deputies=$(seq -s ' ' 1 20)
{
  for r in $(seq 20); do
    printf '%d;%s;Employee %d;;' "$r" "$deputies" "$r"
    for k in $(seq 10); do
      printf '%02d%02d2027;%02d%02d2027;' "$(((r + k) % 28 + 1))" "$k" "$(((r + k) % 28 + 1))" "$((k + 1))"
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
