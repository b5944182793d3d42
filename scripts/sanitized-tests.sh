#!/usr/bin/env bash
# Runs the unit tests of the layers below the windows (core, fileio, platform, document, report
# and the command line) as the sanitizer build made them: AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, any report a failure. scripts/fuzz-smoke.sh builds them.
# Usage: scripts/sanitized-tests.sh <sanitizer builddir>
# Skipped (exit 0) when clang++ is not installed, as the fuzz run is.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 <sanitizer builddir>" >&2
  exit 2
fi
build="$1"
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: the sanitizer run is skipped"
  exit 0
fi
if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
  echo "$build holds no sanitizer build: run scripts/fuzz-smoke.sh --build-only $build <seconds> first" >&2
  exit 1
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)"
