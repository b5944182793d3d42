#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install build --prefix ~/.local` does,
# and checks the tree: every file in its place and nothing else (no test program, no library or
# header), the command a relative link to the program, the program answering through that link
# without a display, the desktop entry naming what is installed, and help.exe found beside the
# real program when it is started through the link.
# Usage: check-install-tree.sh CMAKE BUILD_DIR PROBE_PROGRAM VERSION SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 probe=$3 version=$4 source=$5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
prefix=$(realpath "$prefix")
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail=0
problem() {
  echo "$*"
  fail=1
}

expected='bin/vacation-planner
lib/vacation-planner/help.exe
lib/vacation-planner/help.txt
lib/vacation-planner/vacation-planner
share/applications/vacation-planner.desktop
share/doc/vacation-planner/changelog.Debian.gz
share/doc/vacation-planner/copyright
share/icons/hicolor/scalable/apps/vacation-planner.svg
share/man/man1/vacation-planner.1.gz
share/man/ru/man1/vacation-planner.1.gz
share/metainfo/org.example.vacation_planner.metainfo.xml
share/mime/packages/vacation-planner.xml'
actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
if [[ "$actual" != "$expected" ]]; then
  problem "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") || true
fi
empty=$(find "$prefix" -mindepth 1 -type d -empty)
[[ -z "$empty" ]] || problem "empty folders installed: $empty"

link="$prefix/bin/vacation-planner"
[[ -L "$link" ]] || problem "bin/vacation-planner is no link"
[[ "$(readlink "$link")" == ../lib/vacation-planner/vacation-planner ]] ||
  problem "bin/vacation-planner points to $(readlink "$link")"
for program in vacation-planner help.exe; do
  [[ -x "$prefix/lib/vacation-planner/$program" ]] || problem "$program is not executable"
  if readelf -d "$prefix/lib/vacation-planner/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    problem "$program still looks for libraries in the build folder"
  fi
done
for file in lib/vacation-planner/help.txt share/applications/vacation-planner.desktop \
  share/mime/packages/vacation-planner.xml share/icons/hicolor/scalable/apps/vacation-planner.svg; do
  [[ -e "$prefix/$file" && ! -x "$prefix/$file" ]] || problem "$file is missing or executable"
done
cmp -s "$prefix/lib/vacation-planner/help.txt" "$source/viewer/help.txt" || problem "help.txt differs from viewer/help.txt"

# Through the link, from another folder, without a display.
answer=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$link" --version 2>&1) ||
  problem "vacation-planner --version through the link failed: $answer"
[[ "$answer" == "vacation-planner $version" ]] || problem "vacation-planner --version said: $answer"

# The desktop entry names the installed command, icon and file type.
entry="$prefix/share/applications/vacation-planner.desktop"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x "$prefix/bin/$command" ]] || problem "Exec names $command, which is not installed in bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || problem "Icon names $icon, which is not installed"
IFS=';' read -ra types <<<"$(sed -n 's/^MimeType=//p' "$entry")"
((${#types[@]} > 0)) || problem "the entry names no file type"
for type in "${types[@]}"; do
  grep -qF "<mime-type type=\"$type\">" "$prefix"/share/mime/packages/*.xml || problem "MimeType $type is not installed"
done

# The probe finds help.exe the way the program does; beside the real program, through a link
# shaped like the installed one. Started from the link's folder it would find nothing.
cp "$probe" "$prefix/lib/vacation-planner/probe"
ln -s "$(dirname "$(readlink "$link")")/probe" "$prefix/bin/probe"
found=$(cd / && "$prefix/bin/probe") || true
[[ "$found" == "$prefix/lib/vacation-planner/help.exe" ]] ||
  problem "started through the link, the program would take help.exe from '$found'"

if ((fail == 0)); then
  echo "installed tree in order"
fi
exit $fail
