#!/usr/bin/env bash
# Installs what the arm64 cross build needs on a Debian x86-64 machine: the
# aarch64 cross compiler, qemu-user to run its programs, and the arm64
# multiarch packages of the libraries the core, its tests and the benchmark
# link. Skips what is installed already; uses sudo when not root. Never
# removes a package: an arm64 package that cannot stand beside its amd64 twin
# (muParser's headers, for one) stops the install instead.
set -euo pipefail

host_packages=(g++-aarch64-linux-gnu qemu-user)
# Each arm64 package must have the version of its amd64 twin (multiarch), so
# the host side is installed first by scripts/install-deps.sh.
arm64_packages=(
    libpng-dev:arm64 zlib1g-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64
    libbenchmark-dev:arm64 libmpfr-dev:arm64
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

updated=false
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture"
    $sudo dpkg --add-architecture arm64
    apt_get update -qq
    updated=true
fi

missing=()
for p in "${host_packages[@]}" "${arm64_packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$updated || apt_get update -qq
apt_get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
