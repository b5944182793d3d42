#!/usr/bin/env bash
# The XLSX writer is loaded when a workbook is written: a library the program is linked to is
# loaded at every start, so neither the writer nor the cryptography library it brings along may
# be among the libraries the program needs.
# Usage: check-program-libraries.sh PROGRAM
set -euo pipefail
program=$1
command -v readelf >/dev/null || { echo "readelf not found"; exit 77; }
dynamic=$(readelf -d "$program")
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' <<<"$dynamic")
# A list read wrongly must not pass: the program needs Qt in any case.
if ! grep -q '^libQt6Core\.so' <<<"$needed"; then
  echo "no libQt6Core among the needed libraries read from $program:"
  echo "$dynamic"
  exit 1
fi
if loaded=$(grep -E '^lib(xlsxwriter|crypto)\.so' <<<"$needed"); then
  echo "$program is linked to, and loads at every start:" $loaded
  exit 1
fi
echo "needed:" $needed
