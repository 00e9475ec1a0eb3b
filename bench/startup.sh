#!/usr/bin/env bash
# Start-up time of graph2d (until both of its windows are on the screen and
# painted) beside a minimal Qt Widgets program (until its one empty window
# is), on a private X server without a window manager. Both are timed the same
# way by startup_probe: from fork until the windows are mapped and show pixels
# of their own; it also reports the processor time used until then, which a
# busy machine disturbs less than the wall-clock time. A third row, the
# minimal program with one line of text, shows what loading the font system
# alone adds. A fourth, the minimal program's --floor, shows what graph2d's
# two windows and their controls cost by themselves, with the font
# configuration read on a second thread as graph2d reads it: how much of
# graph2d's time its windows set, and how much its own work adds.
#
# usage: bench/startup.sh [build-dir] [runs-per-round]
# Needs: Xvfb; the targets graph2d, minimal_qt and startup_probe built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${2:-10}
rounds=3
source bench/startup-common.sh

# One start of each first, so that both read their libraries from the cache.
"$probe" 1 1 "$minimal" >/dev/null 2>&1
"$probe" 1 1 "$minimal" --text >/dev/null 2>&1
"$probe" 1 2 "$minimal" --floor >/dev/null 2>&1
"$probe" 1 2 "$graph2d" >/dev/null 2>&1

# Alternate the programs so that a drift of the machine hits all alike.
for _ in $(seq "$rounds"); do
    "$probe" "$runs" 1 "$minimal" 2>/dev/null >>"$work/minimal"
    "$probe" "$runs" 1 "$minimal" --text 2>/dev/null >>"$work/text"
    "$probe" "$runs" 2 "$minimal" --floor 2>/dev/null >>"$work/floor"
    "$probe" "$runs" 2 "$graph2d" 2>/dev/null >>"$work/graph2d"
done

if grep -q -- '^-' "$work/minimal" "$work/text" "$work/floor" "$work/graph2d"; then
    echo "a program ended or hung before its windows were shown" >&2
    exit 1
fi
# Median of column $2 of file $1.
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mw=$(median "$work/minimal" 1)
mc=$(median "$work/minimal" 2)
echo "runs per program: $((runs * rounds)); medians in milliseconds from start until shown,"
echo "and the ratio to the minimal program (goal for graph2d: wall within 1.30x)"
printf '%-40s %9s %9s %9s %9s\n' "" "wall" "cpu" "wall x" "cpu x"
row() {
    local w c
    w=$(median "$2" 1)
    c=$(median "$2" 2)
    awk -v n="$1" -v w="$w" -v c="$c" -v mw="$mw" -v mc="$mc" \
        'BEGIN { printf "%-40s %9.1f %9.1f %8.2fx %8.2fx\n", n, w, c, w / mw, c / mc }'
}
row "minimal Qt, one empty window" "$work/minimal"
row "minimal Qt, one window with text" "$work/text"
row "minimal Qt, graph2d's windows alone" "$work/floor"
row "graph2d, both windows" "$work/graph2d"
