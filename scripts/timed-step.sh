#!/usr/bin/env bash
# Runs one step of `make test` and notes its wall time, so that the run ends with where its time
# went. A failing step prints the times so far, its own marked as failed, and fails with its code.
# Usage: scripts/timed-step.sh <times file> <step name> <command> [arguments...]
#        scripts/timed-step.sh <times file> --summary     the table of every step noted so far
set -uo pipefail

if (($# < 2)); then
  echo "usage: $0 <times file> <step name> <command> [arguments...] | <times file> --summary" >&2
  exit 2
fi
times="$1"
step="$2"
shift 2

summary() {
  local total=0 name seconds result
  echo
  echo "== where the time went (wall clock)"
  while IFS=$'\t' read -r name seconds result; do
    printf '   %-10s %4d:%02d  %s\n' "$name" $((seconds / 60)) $((seconds % 60)) "$result"
    total=$((total + seconds))
  done <"$times"
  printf '   %-10s %4d:%02d\n' total $((total / 60)) $((total % 60))
}

if [[ "$step" == --summary ]]; then
  summary
  exit 0
fi
if (($# == 0)); then
  echo "$0: no command for the step '$step'" >&2
  exit 2
fi

# Sets cpu to the processor time of the step's processes, user and system, in whole seconds:
# beside the wall time it shows whether a step was slow or only waited for a busy machine. Called
# in this shell, not in a command substitution, whose subshell has no children to count.
cpu_seconds() {
  local user system record
  record=$(mktemp)
  times >"$record"  # a builtin with a redirection runs in this shell, whose children it counts
  { read -r _; read -r user system; } <"$record"
  rm -f "$record"
  cpu=$(awk -v u="$user" -v s="$system" 'function sec(t, m) { split(t, m, /[ms]/); return m[1] * 60 + m[2] }
    BEGIN { printf "%d", sec(u) + sec(s) + 0.5 }')
}

mkdir -p "$(dirname "$times")"
started=$(date +%s)
"$@"
status=$?
seconds=$(($(date +%s) - started))
cpu_seconds
if ((status == 0)); then
  printf '%s\t%d\t%s\n' "$step" "$seconds" "ok, processor time $((cpu / 60)):$(printf '%02d' $((cpu % 60)))" >>"$times"
  echo "== $step: $((seconds / 60)):$(printf '%02d' $((seconds % 60)))"
else
  printf '%s\t%d\t%s\n' "$step" "$seconds" "FAILED (exit code $status)" >>"$times"
  summary
  echo "== $step FAILED (exit code $status)" >&2
fi
exit $status
