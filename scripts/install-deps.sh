#!/bin/bash
# Installs the Debian packages that building, testing and running Varnelo need,
# and only those that are missing: nothing is fetched when all are there.
#   install-deps.sh [--dry-run] [EXTRA_PACKAGE...]
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libbenchmark-dev      # native build, tests, benchmarks
  g++-mingw-w64-x86-64-posix mingw-w64-tools             # the Windows cross-build
  wine wine64                                            # 64-bit Wine only, with its launcher
  xvfb x11-utils xdotool imagemagick                     # virtual display, checks, screenshots
  strace                                                 # the save's system calls, watched and refused
  e2fsprogs util-linux                                   # a small file system that really fills up
  fonts-dejavu-core                                      # stands in for Verdana under Wine
  chromium                                               # shows the written pages in tests
  gdb                                                    # holds the Wine server elsewhere in a test
  nsis zip unzip locales                                 # the release and its tests
  osslsigncode openssl                                   # the release signed, its test certificate
  python3-yaml                                           # the package manager's manifests checked
)

dry_run=false
if [[ ${1:-} == --dry-run ]]; then
  dry_run=true
  shift
fi
packages+=("$@")

installed() {
  [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null) == ii* ]]
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if $dry_run; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root (or install sudo)" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
