#!/usr/bin/env bash
# A bounded run of every fuzz target under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/fuzz-smoke.sh [--build-only] <builddir> <seconds per target>
# Builds the targets (only what they link) in <builddir> with clang, and beside them the unit tests
# that run under the same sanitizers (scripts/sanitized-tests.sh), then runs each target: first its
# whole corpus and the seed files once, then fuzzing for <seconds per target> on top of that, so
# the time given goes to fuzzing however long the corpus takes. FUZZ_JOBS targets (the number of
# processors unless set) run at a time. Fails on any crash, sanitizer report or broken property;
# skipped (exit 0) when clang++ is not installed. With --build-only it only builds, sharing the
# job slots of a calling make when there is one.
set -euo pipefail

build_only=0
if [[ "${1:-}" == --build-only ]]; then
  build_only=1
  shift
fi
if (($# != 2)); then
  echo "usage: $0 [--build-only] <builddir> <seconds per target>" >&2
  exit 2
fi
build="$1"
seconds="$2"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "seconds must be a positive whole number, not '$seconds'" >&2
  exit 2
fi
jobs="${FUZZ_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[0-9]+$ ]] || ((jobs < 1)); then
  echo "FUZZ_JOBS must be a positive whole number, not '$jobs'" >&2
  exit 2
fi

clangxx=$(command -v clang++ || true)
if [[ -z "$clangxx" ]]; then
  echo "clang++ not found: the fuzz run is skipped"
  exit 0
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DVP_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVP_WARNINGS_AS_ERRORS=ON >/dev/null
# Under make -j the build takes its jobs from make's own slots, shared with the other build.
parallel=(-j"$jobs")
[[ "${MAKEFLAGS:-}" == *jobserver* ]] && parallel=()
# The same build holds the unit tests of the layers below the windows (scripts/sanitized-tests.sh).
cmake --build "$build" --target fuzz_all sanitized_tests "${parallel[@]}"
((build_only)) && exit 0
mapfile -t targets <"$build/fuzz-targets.txt"
# Past this many inputs a corpus is cut down to the fewest inputs that reach all it reaches
# (libFuzzer's merge), so a slow target's replay stays short however many runs came before.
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
options=(-max_len=65536 -rss_limit_mb=2048 -print_final_stats=1)

# One target: its corpus cut down when it has grown past the limit, then its corpus and the seeds
# replayed in full and fuzzing for the given seconds. libFuzzer counts its time from its start,
# the replay included, so a corpus left by earlier runs is first replayed on its own to learn how
# long that takes. Its output goes to <build>/<target>.log, one line about it to .summary.
run_target() {
  local target="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1/" log="$build/$1.log"
  local program="$build/bin/$target" inputs replay=0
  mkdir -p "$corpus" "$artifacts"
  : >"$log"
  inputs=$(find "$corpus" -maxdepth 1 -type f | wc -l)
  if ((inputs > corpus_limit)); then
    rm -rf "$corpus.merged"
    mkdir -p "$corpus.merged"
    "$program" -merge=1 "${options[@]}" -artifact_prefix="$artifacts" "$corpus.merged" "$corpus" >>"$log" 2>&1 || return 1
    rm -rf "$corpus"
    mv "$corpus.merged" "$corpus"
    inputs=$(find "$corpus" -maxdepth 1 -type f | wc -l)
  fi
  if ((inputs > 0)); then
    "$program" -runs=0 "${options[@]}" -artifact_prefix="$artifacts" "$corpus" "$seeds" >>"$log" 2>&1 || return 1
    replay=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  fi
  echo "$inputs inputs and $(find "$seeds" -maxdepth 1 -type f | wc -l) seeds replayed in ${replay:-0} s" >"$build/$target.summary"
  "$program" -max_total_time=$((${replay:-0} + seconds)) "${options[@]}" -artifact_prefix="$artifacts" \
    "$corpus" "$seeds" >>"$log" 2>&1
}

echo "== fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
declare -A running=()
failed=()
finish_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  if ((status != 0)); then
    failed+=("${running[$pid]}")
  fi
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  rm -f "$build/$target.summary"
  while ((${#running[@]} >= jobs)); do finish_one; done
  run_target "$target" &
  running[$!]=$target
done
while ((${#running[@]} > 0)); do finish_one; done

for target in "${targets[@]}"; do
  echo "== $target: $(cat "$build/$target.summary" 2>/dev/null || echo "not started"); in all" \
    "$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$build/$target.log" | tail -n 1)"
done
for target in "${failed[@]}"; do
  echo "$target FAILED; the input that failed is in $build/artifacts/$target/" >&2
  tail -n 40 "$build/$target.log" >&2
done
((${#failed[@]} == 0))
