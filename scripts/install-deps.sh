#!/usr/bin/env bash
# Installs the Debian packages graph2d needs to build, test, run and benchmark.
# Skips what is installed already; uses sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libx11-dev libxcb1-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core
    libpng-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev libmuparser-dev libmpfr-dev
    clang libclang-rt-14-dev clang-tidy
    xvfb xdotool x11-apps x11-utils imagemagick wmctrl openbox xclip
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    locales
    groff-base man-db dpkg-dev desktop-file-utils appstream lintian
    gnuplot-nox
    emscripten nodejs chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
)
# npm comes with some builds of nodejs; Debian's own nodejs needs the npm package.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# Czech, the program's first language, writes 2,5: the tests run the program
# and the number reader under that locale too.
if ! locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8'; then
    echo "Generating the locale cs_CZ.UTF-8"
    $sudo sed -i 's/^# *\(cs_CZ\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
    grep -qx 'cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi

# The browser tests' drivers, exactly as locked, without running any package's
# install scripts (puppeteer-core drives Debian's chromium and firefox-esr; it
# downloads no browser).
web_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/web" && pwd)"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
    [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    echo "Installing the browser test drivers (npm ci in tests/web)"
    (cd "$web_tests" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
