#!/usr/bin/env bash
# Times the program's start and exit as a user sees them, on a virtual X display with a window
# manager when one is installed, side by side with a minimal Qt window: from the start of the
# process to its window on screen with its caption, and from a close request (as the window's
# close box sends it) to the end of the process.
# Usage: scripts/bench-start.sh <builddir> [runs]
set -euo pipefail

if (($# < 1 || $# > 2)); then
  echo "usage: $0 <builddir> [runs]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-9}
probe="$build/bin/start_probe"
minimal="$build/bin/minimal_window"
text="$build/bin/text_window"
program="$build/bin/vacation-planner"
for tool in "$probe" "$minimal" "$text" "$program"; do
  if [[ ! -x "$tool" ]]; then
    echo "$tool is missing: build the targets start_probe, minimal_window, text_window and vacation-planner first" >&2
    exit 1
  fi
done
if [[ -z "${BENCH_START_INSIDE:-}" ]]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: scripts/install-deps.sh test installs it" >&2
    exit 1
  fi
  BENCH_START_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
wm_pid=
cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
  echo "window manager: openbox"
else
  echo "window manager: none (install openbox to time the start as on a desktop)"
fi
export QT_QPA_PLATFORM=xcb
cp "$(dirname "$0")/../examples/otdel.grf" "$work/otdel.grf"
cd "$work"  # the work files of the program stay in here

caption=$'\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb5\xd1\x81\xd0\xb5\xd1\x87\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5'  # «Пересечение»
# Each line: what, the probe's arguments. Runs go round the cases, so a busy moment of the
# machine falls on all of them alike.
cases=(
  "minimal|Minimal Qt window|$minimal"
  "text|Text Qt window|$text"
  "empty|$caption|$program"
  "file|otdel.grf|$program otdel.grf"
  "file-close-at-once|$caption|$program otdel.grf"
)
declare -A visible exits
for ((run = 0; run < runs; ++run)); do
  for entry in "${cases[@]}"; do
    IFS='|' read -r name title command <<<"$entry"
    # The window is closed once shown (settled for 300 ms), or the moment it appears.
    wait_ms=300
    [[ "$name" == file-close-at-once ]] && wait_ms=0
    # shellcheck disable=SC2086
    out=$("$probe" --close-after "$wait_ms" "$title" $command 2>/dev/null)
    visible[$name]+="$(awk '/^visible/ {print $2}' <<<"$out") "
    exits[$name]+="$(awk '/^exit/ {print $2}' <<<"$out") "
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
printf '%-20s %12s %12s   (%d runs, medians; all visible times: ms)\n' case "visible ms" "exit ms" "$runs"
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  printf '%-20s %12s %12s   %s\n' "$name" "$(median <<<"${visible[$name]}")" "$(median <<<"${exits[$name]}")" "${visible[$name]}"
done
minimal_ms=$(median <<<"${visible[minimal]}")
empty_ms=$(median <<<"${visible[empty]}")
file_ms=$(median <<<"${visible[file]}")
text_ms=$(median <<<"${visible[text]}")
echo "budgets: file <= 1300 ms with the 1000 ms pause; empty <= 1.3 x minimal; exit with nothing to save: at once"
awk -v e="$empty_ms" -v m="$minimal_ms" -v f="$file_ms" -v t="$text_ms" 'BEGIN {
  printf "empty / minimal = %.2f (budget 1.30); file = %d ms (budget 1300)\n", e / m, f
  printf "a window with a menu bar and one label / minimal = %.2f\n", t / m
}'
