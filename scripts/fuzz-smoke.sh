#!/usr/bin/env bash
# A bounded run of every fuzz target under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/fuzz-smoke.sh <builddir> <seconds per target>
# The whole run, build included, keeps within FUZZ_TOTAL_SECONDS (85 unless set): the seconds
# per target are lowered to share what the build and the targets before leave. Fails on any crash, sanitizer report or broken property; skipped
# (exit 0) when clang++ is not installed.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 <builddir> <seconds per target>" >&2
  exit 2
fi
build="$1"
seconds="$2"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "seconds must be a positive whole number, not '$seconds'" >&2
  exit 2
fi
total_seconds="${FUZZ_TOTAL_SECONDS:-85}"
if ! [[ "$total_seconds" =~ ^[0-9]+$ ]] || ((total_seconds < 1)); then
  echo "FUZZ_TOTAL_SECONDS must be a positive whole number, not '$total_seconds'" >&2
  exit 2
fi

clangxx=$(command -v clang++ || true)
if [[ -z "$clangxx" ]]; then
  echo "clang++ not found: the fuzz run is skipped"
  exit 0
fi

started=$SECONDS
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DVP_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j"$(nproc)"
mapfile -t targets <"$build/fuzz-targets.txt"
# A target replays its whole corpus before it fuzzes; past this many inputs the oldest go, so
# the replay of a slow target (the window's) stays short however many runs came before.
corpus_limit=300

# A few valid schedule files as seeds (Windows-1251, CR LF, 25 fields a line).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
empty_line=';;;;;;;;;;;;;;;;;;;;;;;;;'
{
  for _ in $(seq 21); do printf '%s\r\n' "$empty_line"; done
} >"$seeds/empty.grf"
{
  printf '1;2 5;\xd1\xee\xf2\xf0\xf3\xe4\xed\xe8\xea 1;;01072008;14072008;;;;;;;;;;;;;;;;;;;;\r\n'
  printf '2;1;\xc8\xe2\xe0\xed\xee\xe2 \xc8.\xc8.;;10072008;20072008;01122008;15012009;;;;;;;;;;;;;;;;;;\r\n'
  for _ in $(seq 3 20); do printf '%s\r\n' "$empty_line"; done
  printf '21%s\r\n' "$empty_line"
} >"$seeds/two-rows.grf"
{
  for r in $(seq 20); do
    printf '%d;1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20;Name %d;carried;' "$r" "$r"
    for k in $(seq 10); do
      printf '%02d%02d2008;%02d%02d2008;' "$(((r + k) % 28 + 1))" "$k" "$(((r + k) % 28 + 1))" "$((k + 1))"
    done
    printf ';\r\n'
  done
  printf '%s\r\n' "$empty_line"
} >"$seeds/full.grf"
printf '1;2,3;a;;01.03.2008;-;;\n2;-1;b;;1/3/2008;\x1a;;\r\n' >"$seeds/odd.grf"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The file target saves a file per input; in memory the disk's sync costs nothing.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
status=0
left=${#targets[@]}
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  find "$corpus" -maxdepth 1 -type f -printf '%T@ %p\0' | sort -z -n -r | tail -z -n +$((corpus_limit + 1)) |
    cut -z -d' ' -f2- | xargs -0 -r rm -f
  # What is left of the budget is shared among the targets still to run; each takes about a
  # second more than its fuzzing time to start and to stop.
  share=$(((total_seconds - (SECONDS - started)) / left - 1))
  ((share < 1)) && share=1
  ((share > seconds)) && share=$seconds
  left=$((left - 1))
  echo "== $target for $share s"
  if ! "$build/bin/$target" -max_total_time="$share" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "$seeds" 2>"$build/$target.log"; then
    echo "$target FAILED; the input that failed is in $artifacts" >&2
    tail -n 40 "$build/$target.log" >&2
    status=1
  else
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
  fi
done
exit $status
