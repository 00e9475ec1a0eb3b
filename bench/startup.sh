#!/usr/bin/env bash
# Start-up time of graph2d (until both of its windows are on the screen and
# painted) beside a minimal Qt Widgets program (until its one empty window
# is), on a private X server without a window manager and without a session
# bus. Both are timed the same way by startup_probe: from fork until the
# windows are mapped and show pixels of their own; it also reports the
# processor time used until then, which a busy machine disturbs less than the
# wall-clock time. A third row, the minimal program with one line of text,
# shows what loading the font system alone adds. A fourth, the minimal
# program's --windows-alone, shows what graph2d's two windows and their controls cost
# by themselves, with the font configuration read on a second thread as
# graph2d reads it: how much of graph2d's time its windows set, and how much
# its own work adds.
#
# The last rows time the minimal program and graph2d again, on a second
# private X server managed by openbox and with a session bus of their own, as
# on a desktop: the window manager frames each window before it is mapped, and
# Qt's accessibility asks the bus for the accessibility bus. KmPlot, where it
# is installed, is timed there too, until its main window shows.
#
# Seven runs a round (21 a program) keep the whole bench to the time that ten
# a round took before the managed display's rows came.
#
# usage: bench/startup.sh [build-dir] [runs-per-round]
# Needs: Xvfb, openbox, dbus-daemon, xdotool; the targets graph2d, minimal_qt and
# startup_probe built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${2:-7}
rounds=3
tools_needed="openbox dbus-daemon xdotool"
source bench/startup-common.sh
# No bus for the bare rows, whatever the caller's session has.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

start_desktop_display "$work" || { echo "openbox or the session bus did not start" >&2; exit 1; }
kmplot=$(command -v kmplot || true)

# Runs startup_probe on the bare display ($1 = bare) or the managed one.
on() {
    local where=$1
    shift
    if [ "$where" = bare ]; then
        "$probe" "$@"
    else
        DISPLAY=$desktop_display DBUS_SESSION_BUS_ADDRESS=$desktop_bus "$probe" "$@"
    fi
}

# One start of each first, so that all read their libraries from the cache.
on bare 1 1 "$minimal" >/dev/null 2>&1
on bare 1 1 "$minimal" --text >/dev/null 2>&1
on bare 1 2 "$minimal" --windows-alone >/dev/null 2>&1
on bare 1 2 "$graph2d" >/dev/null 2>&1
on desktop 1 1 "$minimal" >/dev/null 2>&1
on desktop 1 2 "$graph2d" >/dev/null 2>&1
[ -z "$kmplot" ] || on desktop 1 1 "$kmplot" >/dev/null 2>&1

# Alternate the programs so that a drift of the machine hits all alike.
for _ in $(seq "$rounds"); do
    on bare "$runs" 1 "$minimal" 2>/dev/null >>"$work/minimal"
    on bare "$runs" 1 "$minimal" --text 2>/dev/null >>"$work/text"
    on bare "$runs" 2 "$minimal" --windows-alone 2>/dev/null >>"$work/alone"
    on bare "$runs" 2 "$graph2d" 2>/dev/null >>"$work/graph2d"
    on desktop "$runs" 1 "$minimal" 2>/dev/null >>"$work/desktop-minimal"
    on desktop "$runs" 2 "$graph2d" 2>/dev/null >>"$work/desktop-graph2d"
    [ -z "$kmplot" ] || on desktop "$runs" 1 "$kmplot" 2>/dev/null >>"$work/desktop-kmplot"
done

timed=("$work/minimal" "$work/text" "$work/alone" "$work/graph2d" "$work/desktop-minimal"
    "$work/desktop-graph2d")
[ -z "$kmplot" ] || timed+=("$work/desktop-kmplot")
if grep -q -- '^-' "${timed[@]}"; then
    echo "a program ended or hung before its windows were shown" >&2
    exit 1
fi
# Median of column $2 of file $1.
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "runs per program: $((runs * rounds)); medians in milliseconds from start until shown,"
echo "and the ratio to the minimal program on the same display (goal for graph2d: wall within 1.30x)"
printf '%-40s %9s %9s %9s %9s\n' "" "wall" "cpu" "wall x" "cpu x"
# A row: name, file; the ratios are to the minimal program's medians mw, mc.
row() {
    local w c
    w=$(median "$2" 1)
    c=$(median "$2" 2)
    awk -v n="$1" -v w="$w" -v c="$c" -v mw="$mw" -v mc="$mc" \
        'BEGIN { printf "%-40s %9.1f %9.1f %8.2fx %8.2fx\n", n, w, c, w / mw, c / mc }'
}
echo "no window manager, no session bus:"
mw=$(median "$work/minimal" 1)
mc=$(median "$work/minimal" 2)
row "minimal Qt, one empty window" "$work/minimal"
row "minimal Qt, one window with text" "$work/text"
row "minimal Qt, graph2d's windows alone" "$work/alone"
row "graph2d, both windows" "$work/graph2d"
echo "openbox and a session bus:"
mw=$(median "$work/desktop-minimal" 1)
mc=$(median "$work/desktop-minimal" 2)
row "minimal Qt, one empty window" "$work/desktop-minimal"
row "graph2d, both windows" "$work/desktop-graph2d"
if [ -n "$kmplot" ]; then
    row "KmPlot, main window" "$work/desktop-kmplot"
else
    echo "(KmPlot is not installed: no row for it)"
fi
