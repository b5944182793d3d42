#!/usr/bin/env bash
# Debian's own check of the package made by `make package`: lintian reports no error. Its
# warnings are printed, not failed on. Skipped (77) without lintian or without a built package.
# Usage: check-lintian.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
if ! command -v lintian >/dev/null; then
  echo "lintian is missing (scripts/install-deps.sh test installs it): skipped"
  exit 77
fi
shopt -s nullglob
debs=("$build"/vacation-planner_"$version"-*_*.deb)
if ((${#debs[@]} == 0)); then
  echo "no package vacation-planner_$version-*.deb in $build (make package builds it): skipped"
  exit 77
fi
deb=$(ls -t "${debs[@]}" | head -n 1)
# Tags as "E: package: tag [where]"; lintian's own complaint about running as root is no tag.
report=$(lintian --info --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EWIPXO]: ' || true)
echo "lintian on $deb:"
echo "${report:-  nothing to report}"
if grep -q '^E: ' <<<"$report"; then
  echo "lintian reports errors"
  exit 1
fi
echo "no lintian errors"
