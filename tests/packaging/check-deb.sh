#!/usr/bin/env bash
# The Debian package made by `make package`: every file in its place under /usr, owned by root,
# with the right modes, nothing else (no test program, no library or header, no maintainer
# script); its fields, the dependencies dpkg-shlibdeps found, programs without debug information,
# and the unpacked program answering through its link. Skipped (77) when no package was built.
# Usage: check-deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
shopt -s nullglob
debs=("$build"/vacation-planner_"$version"-*_*.deb)
if ((${#debs[@]} == 0)); then
  echo "no package vacation-planner_$version-*.deb in $build (make package builds it): skipped"
  exit 77
fi
deb=$(ls -t "${debs[@]}" | head -n 1)
echo "checking $deb ($(stat -c %s "$deb") bytes, made $(date -r "$deb" '+%F %T'))"

fail=0
problem() {
  echo "$*"
  fail=1
}

files='-rw-r--r-- ./usr/lib/vacation-planner/help.txt
-rw-r--r-- ./usr/share/applications/vacation-planner.desktop
-rw-r--r-- ./usr/share/doc/vacation-planner/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/vacation-planner/copyright
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/vacation-planner.svg
-rw-r--r-- ./usr/share/man/man1/vacation-planner.1.gz
-rw-r--r-- ./usr/share/man/ru/man1/vacation-planner.1.gz
-rw-r--r-- ./usr/share/metainfo/org.example.vacation_planner.metainfo.xml
-rw-r--r-- ./usr/share/mime/packages/vacation-planner.xml
-rwxr-xr-x ./usr/lib/vacation-planner/help.exe
-rwxr-xr-x ./usr/lib/vacation-planner/vacation-planner
lrwxrwxrwx ./usr/bin/vacation-planner -> ../lib/vacation-planner/vacation-planner'
folders=$(echo "$files" | awk '{ print $2 }' | while read -r path; do
  path=$(dirname "$path")
  while [[ "$path" != . ]]; do
    echo "drwxr-xr-x $path/"
    path=$(dirname "$path")
  done
done | LC_ALL=C sort -u)
expected=$(printf '%s\n%s\n' "$files" "$folders" | LC_ALL=C sort)
listing=$(dpkg-deb -c "$deb")
actual=$(echo "$listing" | awk '{ line = $1 " " $6; if (NF >= 8) line = line " -> " $8; print line }' | LC_ALL=C sort)
if [[ "$actual" != "$expected" ]]; then
  problem "package contents differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") || true
fi
owners=$(echo "$listing" | awk '$2 != "root/root"')
[[ -z "$owners" ]] || problem "not owned by root: $owners"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == vacation-planner ]] || problem "Package: $(field Package)"
[[ "$(field Version)" == "$version"-* ]] || problem "Version: $(field Version)"
[[ "$(field Section)" == misc ]] || problem "Section: $(field Section)"
[[ "$(field Priority)" == optional ]] || problem "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || problem "Maintainer: $(field Maintainer)"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxlsxwriter4 libhyphen0 hyphen-ru; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || problem "Depends lacks $library: $depends"
done
description=$(field Description)
[[ "$description" == *"Plans the vacations"* && "$description" == *"Планирование отпусков"* ]] ||
  problem "Description lacks its English or Russian text"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vxE '\./|\./control|\./md5sums' || true)
[[ -z "$scripts" ]] || problem "control files beyond control and md5sums: $scripts"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in vacation-planner help.exe; do
  if readelf -S "$unpacked/usr/lib/vacation-planner/$program" | grep -qF .debug_info; then
    problem "$program carries debug information"
  fi
  # Its libraries are the system's, found where the system keeps them and nowhere else.
  if search=$(readelf -d "$unpacked/usr/lib/vacation-planner/$program" | grep -E '\((RPATH|RUNPATH)\)'); then
    problem "$program searches for libraries of its own: $search"
  fi
done
answer=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/vacation-planner" --version 2>&1) ||
  problem "the unpacked program failed: $answer"
[[ "$answer" == "vacation-planner $version" ]] || problem "the unpacked program said: $answer"

if ((fail == 0)); then
  echo "package in order"
fi
exit $fail
