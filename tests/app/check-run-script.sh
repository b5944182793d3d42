#!/usr/bin/env bash
# Without a display, scripts/run.sh prints the xvfb-run line with the program's arguments quoted
# for the shell: read back by the shell, the line gives the same words.
# Usage: check-run-script.sh RUN_SCRIPT
set -euo pipefail
script=$1
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
given=(examples/otdel.grf "график отдела 2027.grf" "it's \$HOME;\`id\`.grf" --version)
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$script" "$build" "${given[@]}")
line=$(echo "$output" | sed -n 's/^  xvfb-run /xvfb-run /p')
[[ -n "$line" ]] || { echo "no xvfb-run line in: $output"; exit 1; }
eval "words=($line)"
expected=(xvfb-run -a "$build/bin/vacation-planner" "${given[@]}")
if [[ "${words[*]@Q}" != "${expected[*]@Q}" ]]; then
  echo "printed: $line"
  echo "read back: ${words[*]@Q}"
  echo "expected:  ${expected[*]@Q}"
  exit 1
fi
echo "quoted: $line"
