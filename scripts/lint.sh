#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source of the program, its tests and
# its benchmarks; any finding fails. Configures <builddir> with clang, each source compiled on its
# own and without precompiled headers, so that every file is checked as it stands.
# Usage: scripts/lint.sh <builddir> [file regex]      (default builddir: build-lint)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build-lint}"
filter="${2:-}"
for tool in clang++ clang-tidy run-clang-tidy; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/install-deps.sh test" >&2
    exit 1
  fi
done
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
  -DVP_PCH=OFF -DVP_UNITY_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The sources moc makes and the headers configured from templates are checked as they are included.
mapfile -t generated < <(cmake --build "$build" --target help | sed -n 's/^\.\.\. \(.*_autogen\)$/\1/p')
cmake --build "$build" -j"$(nproc)" --target "${generated[@]}" >/dev/null
folders='core|fileio|platform|document|window|employees|handoff|report|viewer|app|tests|bench'
run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
  "^$root/($folders)/${filter:-.*}"
