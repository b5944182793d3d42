#!/usr/bin/env bash
# The icon is a well-formed SVG document; skipped (77) without xmllint.
set -euo pipefail
svg=$1
if ! command -v xmllint >/dev/null; then
  echo "xmllint is missing (libxml2-utils): skipped"
  exit 77
fi
xmllint --noout "$svg"
root=$(xmllint --xpath 'local-name(/*)' "$svg")
namespace=$(xmllint --xpath 'namespace-uri(/*)' "$svg")
if [[ "$root" != svg || "$namespace" != http://www.w3.org/2000/svg ]]; then
  echo "not an SVG document: <$root xmlns=\"$namespace\">"
  exit 1
fi
