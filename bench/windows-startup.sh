#!/usr/bin/env bash
# Start-up time of graph2d.exe under wine (until both of its windows are on
# the screen and painted) beside minimal_win32.exe, the floor: the same
# manifest, common controls, fourteen controls and fonts, and nothing else
# (bench/windows/minimal_win32.cpp). Both are timed alike by startup_probe
# (bench/StartupProbe.cpp) on a private X server without a window manager,
# with the wine server of a scratch prefix already running, so that neither
# pays for wine's own start. The two alternate, a round at a time, so that a
# drift of the machine hits both alike.
#
# usage: bench/windows-startup.sh [native-build-dir] [windows-build-dir] [runs-per-round]
# Needs: Xvfb and wine; startup_probe from the native build (cmake --build
# --preset release --target startup_probe), graph2d and minimal_win32 from
# the Windows build (make windows).
set -euo pipefail
cd "$(dirname "$0")/.."

native=${1:-build/release}
windows=${2:-build/windows}
runs=${3:-5}
rounds=3
probe=$native/bench/startup_probe
graph2d=$(realpath "$windows/src/windows/graph2d.exe")
floor=$(realpath "$windows/bench/minimal_win32.exe")
for f in "$probe" "$graph2d" "$floor"; do
    [ -e "$f" ] || { echo "missing $f (see the usage at the top)" >&2; exit 1; }
done
# The shell tests' opening: the tool check, the processes' end and the
# scratch wine prefix whose server ends first.
source scripts/shell-test.sh
need_tools scripts/install-windows-deps.sh Xvfb wine wineserver
work=$(mktemp -d)
end_with_script "$(basename "$0")" "$work"
start_private_display "$work" "$work/xvfb.log" 1024x768 || fail "Xvfb did not start"
start_wine "$work/prefix"

# One start of each first, so that both read their DLLs from the cache.
"$probe" 1 2 wine "$floor" >/dev/null 2>&1 || true
"$probe" 1 2 wine "$graph2d" >/dev/null 2>&1 || true
for _ in $(seq "$rounds"); do
    "$probe" "$runs" 2 wine "$floor" 2>/dev/null >>"$work/floor"
    "$probe" "$runs" 2 wine "$graph2d" 2>/dev/null >>"$work/graph2d"
done
if grep -q -- '^-' "$work/floor" "$work/graph2d"; then
    echo "a program ended or hung before its windows were shown" >&2
    exit 1
fi

# Median of column $2 of file $1.
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fw=$(median "$work/floor" 1)
fc=$(median "$work/floor" 2)
echo "runs per program: $((runs * rounds)); medians in milliseconds from start until both windows"
echo "are shown, and the ratio to the floor (goal for graph2d.exe: wall within 1.10x)"
printf '%-44s %9s %9s %9s %9s\n' "" "wall" "cpu" "wall x" "cpu x"
row() {
    local w c
    w=$(median "$2" 1)
    c=$(median "$2" 2)
    awk -v n="$1" -v w="$w" -v c="$c" -v fw="$fw" -v fc="$fc" \
        'BEGIN { printf "%-44s %9.1f %9.1f %8.2fx %8.2fx\n", n, w, c, w / fw, c / fc }'
}
row "floor: the same controls, fonts and manifest" "$work/floor"
row "graph2d.exe, both windows" "$work/graph2d"
