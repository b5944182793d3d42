#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing. Runs as root on Debian 12.
# Usage: scripts/install-deps.sh run      what building and running the program needs
#        scripts/install-deps.sh package  that, and what building the Debian package needs
#        scripts/install-deps.sh test     all of that, and what the tests, benchmarks and fuzz runs need
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n
  fonts-dejavu-core fonts-dejavu-extra
  libxlsxwriter-dev libminizip-dev
  libhyphen-dev hyphen-ru
)
# dpkg-shlibdeps (dpkg-dev, which reads the programs through file) finds the package's dependencies.
package_packages=(
  dpkg-dev file
)
test_packages=(
  libgtest-dev libgmock-dev
  libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  poppler-utils
  desktop-file-utils libxml2-utils shared-mime-info
  unzip
  hyperfine time python3
  libx11-dev openbox
  lintian appstream
  clang-format clang-tidy
)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 run|package|test" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Run as root (or install these packages yourself): ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
