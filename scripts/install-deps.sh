#!/usr/bin/env bash
# Installs the Debian packages graph2d needs to build, test, run and benchmark.
# Skips what is installed already; uses sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libx11-dev
    libfreetype-dev fonts-dejavu-core
    libpng-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev libmuparser-dev libmpfr-dev
    clang libclang-rt-14-dev
    xvfb xdotool x11-apps x11-utils imagemagick wmctrl openbox
    groff-base man-db dpkg-dev desktop-file-utils appstream
    gnuplot-nox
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
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
