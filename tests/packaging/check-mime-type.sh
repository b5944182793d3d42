#!/usr/bin/env bash
# The schedule file type: well-formed XML (xmllint), and read by update-mime-database into a MIME
# cache of its own as the type of *.grf, with its comments and icon. Skipped (77) without the tools.
set -euo pipefail
xml=$1
type=application/x-vacation-schedule
for tool in xmllint update-mime-database; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (libxml2-utils, shared-mime-info): skipped"
    exit 77
  fi
done
xmllint --noout "$xml"
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
mkdir "$cache/packages"
cp "$xml" "$cache/packages/"
update-mime-database "$cache"
fail=0
expect() {  # file, fixed line expected in it
  if ! grep -qxF -- "$2" "$cache/$1"; then
    echo "missing in $1: $2"
    fail=1
  fi
}
expect globs2 "50:$type:*.grf"
expect icons "$type:vacation-planner"
expect types "$type"
for comment in '<comment>Vacation schedule</comment>' '<comment xml:lang="ru">График отпусков</comment>'; do
  grep -qF -- "$comment" "$cache/$type.xml" || { echo "missing comment: $comment"; fail=1; }
done
# By name only: no content rule that could claim other files.
if [[ -s "$cache/magic" ]] && grep -q "$type" "$cache/magic"; then
  echo "the type has a content rule"
  fail=1
fi
exit $fail
