#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says; changes nothing.
# Usage: scripts/check-format.sh            (clang-format -i on a file puts it right)
set -euo pipefail

cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: run scripts/install-deps.sh test" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} sources laid out as .clang-format says"
