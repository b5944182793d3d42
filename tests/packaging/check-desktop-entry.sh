#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate; skipped (77) where desktop-file-utils is missing.
set -euo pipefail
entry=$1
if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is missing (desktop-file-utils): skipped"
  exit 77
fi
# It prints warnings and hints without failing; any output counts as a fault here.
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; exit 1; }
if [[ -n "$report" ]]; then
  echo "$report"
  exit 1
fi
echo "valid: $entry"
