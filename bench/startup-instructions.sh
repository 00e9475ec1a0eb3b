#!/usr/bin/env bash
# Instructions graph2d executes from its start until both of its windows are
# on the screen and painted, beside the minimal Qt program with one empty
# window, with one line of text and with graph2d's windows alone (--windows-alone, see
# bench/startup.sh), on a private X server without a window manager. Counted
# by valgrind's callgrind over all threads, from the dynamic loader on;
# startup_probe ends each program with SIGTERM once its windows show pixels,
# so that callgrind writes what it counted until then. Unlike the times of
# bench/startup.sh, the counts hardly change with the load of the machine, so
# they show small gains and losses; they do not show the waits for the X
# server and the disk.
#
# usage: bench/startup-instructions.sh [build-dir] [folder-to-keep-callgrind-files]
# Needs: Xvfb, valgrind; the targets graph2d, minimal_qt and startup_probe built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
keep=${2:-}
tools_needed=valgrind
source bench/startup-common.sh

# The instructions of one start, in millions. Qt may fork a helper (D-Bus
# autolaunch), whose file holds the counts up to the fork and a little more:
# the program's own file is the largest.
# usage: count NAME WINDOWS PROGRAM [ARGUMENTS...]
count() {
    local name=$1 windows=$2
    shift 2
    mkdir -p "$work/$name"
    "$probe" --term 1 "$windows" valgrind --tool=callgrind \
        --callgrind-out-file="$work/$name/callgrind.out.%p" "$@" \
        >"$work/$name/probe" 2>"$work/$name/valgrind.log"
    if grep -q -- '^-' "$work/$name/probe"; then
        echo "$name ended or hung before its windows were shown" >&2
        exit 1
    fi
    if [ -n "$keep" ]; then
        mkdir -p "$keep/$name"
        cp "$work/$name"/callgrind.out.* "$keep/$name/"
    fi
    sed -n 's/^summary: //p' "$work/$name"/callgrind.out.* | sort -n | tail -1 |
        awk '{ printf "%.1f\n", $1 / 1e6 }'
}

empty=$(count minimal 1 "$minimal")
text=$(count text 1 "$minimal" --text)
alone=$(count alone 2 "$minimal" --windows-alone)
program=$(count graph2d 2 "$graph2d")

echo "millions of instructions from start until shown, and the ratios"
printf '%-40s %9s %11s %10s\n' "" "Minstr" "x empty" "x text"
row() {
    awk -v n="$1" -v c="$2" -v e="$empty" -v t="$text" \
        'BEGIN { printf "%-40s %9.1f %10.2fx %9.2fx\n", n, c, c / e, c / t }'
}
row "minimal Qt, one empty window" "$empty"
row "minimal Qt, one window with text" "$text"
row "minimal Qt, graph2d's windows alone" "$alone"
row "graph2d, both windows" "$program"
