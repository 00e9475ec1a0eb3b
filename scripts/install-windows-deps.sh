#!/usr/bin/env bash
# Installs what the Windows cross build and its tests need on a Debian x86-64
# machine: the MinGW-w64 cross compiler (posix threads) with zlib for it, wine
# to run the programs, wixl for the installer (a package of its own beside
# msitools, whose msiinfo reads it), and Xvfb and
# xdotool for the window tests. Skips what is installed already; uses sudo
# when not root. GoogleTest for the cross build is compiled from the
# googletest package's sources, which scripts/install-deps.sh installs.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine64 wine fonts-wine
    msitools wixl
    xvfb xdotool
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}"
