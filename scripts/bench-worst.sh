#!/usr/bin/env bash
# Times every step of a user's work on the heaviest file there is, each as a whole process under
# /usr/bin/time -v: 20 employees naming all 20 rows as deputies, 10 periods each that all overlap
# one another, a name of 2.6 MB per employee (52 MB). Budget for each step: 5 s and 1 GB.
# Steps: open the file in the window, hover a bar and a name, --check, --export to PDF and to XLSX,
# print (the list, the hand-over, the viewer's window, its printout and its PDF); then a file of one
# employee named by 50 MB of one letter, opened and painted in the window and in the employees grid.
# Usage: scripts/bench-worst.sh <builddir>      (builds nothing: make bench builds the targets)
# A step over its budget is marked OVER; the script still ends with status 0, as a measurement.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <builddir>" >&2
  exit 2
fi
bin="$1/bin"
for exe in worst_file_steps vacation-planner help.exe; do
  if [[ ! -x "$bin/$exe" ]]; then
    echo "$bin/$exe is missing: build the targets worst_file_steps, vacation-planner and help_viewer first" >&2
    exit 1
  fi
done
if [[ ! -x /usr/bin/time ]]; then
  echo "/usr/bin/time is missing: scripts/install-deps.sh test installs it" >&2
  exit 1
fi

budget_seconds=5
budget_kb=$((1024 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

"$bin/worst_file_steps" make "$work/worst.grf"
echo "the file: $(du -m "$work/worst.grf" | cut -f1) MB"
printf '%-14s %10s %12s %8s  %s\n' step seconds "max RSS MB" status budget
over=0
step_seconds=60         # a step still running then is killed: the machine is shared
step_memory_kb=$((4 * 1024 * 1024))
# measure LABEL COMMAND...: one step as one process, under a time and a memory cap. Its output is
# counted, not kept (a runaway one must not fill the disk); its first 64 KB go to the log.
measure() {
  local label="$1"
  shift
  set +e
  /usr/bin/time -v -o "$work/time.txt" bash -c 'ulimit -v "$1"; shift; exec timeout -s KILL "$@"' _ \
    "$step_memory_kb" "$step_seconds" "$@" 2>&1 |
    { head -c 65536 >"$work/$label.log"; wc -c >"$work/$label.rest"; }
  local status=${PIPESTATUS[0]}
  set -e
  local elapsed rss seconds verdict written
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  # h:mm:ss or m:ss.ss
  seconds=$(awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }' <<<"$elapsed")
  written=$(($(wc -c <"$work/$label.log") + $(cat "$work/$label.rest")))
  verdict=ok
  if awk -v s="$seconds" -v b="$budget_seconds" 'BEGIN { exit !(s > b) }' || ((rss > budget_kb)); then
    verdict="OVER"
    over=1
  fi
  if ((status == 137)); then
    verdict="KILLED after ${step_seconds} s"
  fi
  printf '%-14s %10s %12d %8s  %s\n' "$label" "$seconds" $((rss / 1024)) "$status" "$verdict"
  echo "    output: $written bytes"
  grep -E ' ms$|error|rror' "$work/$label.log" | head -8 | sed 's/^/    /' || true
}

measure open "$bin/worst_file_steps" open "$work/worst.grf"
measure hover "$bin/worst_file_steps" hover "$work/worst.grf"
# The pointer resting on a bar: its tooltip says what fits on a screen, within 100 ms.
tip_ms=$(awk '/^hover Panel2/ {print $(NF - 1)}' "$work/hover.log")
tip_budget_ms=100
if [[ -n "$tip_ms" ]] && ((tip_ms > tip_budget_ms)); then
  echo "    the bar's tooltip took ${tip_ms} ms: OVER its budget of ${tip_budget_ms} ms"
  over=1
else
  echo "    the bar's tooltip: ${tip_ms:-?} ms (budget ${tip_budget_ms} ms)"
fi
# --check exits 1 on this schedule (it is full of conflicts): that is its answer, not a failure.
measure check "$bin/vacation-planner" --check "$work/worst.grf"
measure export-pdf "$bin/vacation-planner" --export "$work/worst.grf" "$work/t7.pdf"
measure export-xlsx "$bin/vacation-planner" --export "$work/worst.grf" "$work/t7.xlsx"
measure print "$bin/worst_file_steps" print "$work/worst.grf" "$work"
# One employee whose name is 50 MB of one letter: the window paints the row, the grid its cell.
"$bin/worst_file_steps" make-name "$work/name.grf"
measure name "$bin/worst_file_steps" name "$work/name.grf"
measure grid "$bin/worst_file_steps" grid "$work/name.grf" "$work"
echo "budget per step: ${budget_seconds} s and $((budget_kb / 1024)) MB"
if ((over)); then
  echo "some steps are OVER their budget"
fi
