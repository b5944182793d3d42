#!/usr/bin/env bash
# The AppStream metadata that software centres read passes `appstreamcli validate`, pedantic
# hints included, and, installed with the rest of the build into a temporary prefix, names a
# desktop entry, an icon and a file type that are installed beside it (validate-tree).
# Skipped (77) where appstream is missing.
# Usage: check-metainfo.sh METAINFO CMAKE BUILD_DIR
set -euo pipefail
metainfo=$1 cmake=$2 build=$3
if ! command -v appstreamcli >/dev/null; then
  echo "appstreamcli is missing (appstream): skipped"
  exit 77
fi
fail=0
# It prints every finding; anything but the success line counts as a fault here.
report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || fail=1
if grep -qE '^[EWIP]: ' <<<"$report"; then
  fail=1
fi
echo "$report"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$cmake" --install "$build" --prefix "$root/usr" >/dev/null
tree=$(appstreamcli validate-tree --no-net --no-color "$root" 2>&1) || fail=1
if grep -qE '^[EW]: ' <<<"$tree"; then
  fail=1
fi
echo "$tree"
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[[ "$(basename "$metainfo")" == "$id.metainfo.xml" ]] || { echo "file name does not follow the id $id"; fail=1; }
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f "$root/usr/share/applications/$launchable" ]] || { echo "launchable $launchable is not installed"; fail=1; }
for type in $(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo"); do
  grep -qF "<mime-type type=\"$type\">" "$root"/usr/share/mime/packages/*.xml || { echo "media type $type is not installed"; fail=1; }
done
exit $fail
