#!/usr/bin/env bash
# graph2d on the real accessibility bus: a private X server (Xvfb), a private
# D-Bus session (dbus-run-session) on which the AT-SPI bus starts and is
# switched on as a screen reader switches it on, graph2d, and accessibility.py
# reading and driving it there. The accessibility tree, as dumped before and
# after the Draws, stays in ARTIFACT_DIR on failure.
#
# usage: accessibility.sh GRAPH2D ARTIFACT_DIR
# Needs: Xvfb, xdotool, dbus-run-session (dbus), at-spi2-core, python3-pyatspi.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 GRAPH2D ARTIFACT_DIR" >&2
    exit 2
fi
program=$1
artifacts=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The first run starts the private session bus and runs this script again inside it.
if [ -z "${GRAPH2D_A11Y_SESSION:-}" ]; then
    for tool in Xvfb xdotool dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool (scripts/install-deps.sh installs it)"
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        fail "missing python3-pyatspi (scripts/install-deps.sh installs it)"
    [ -x "$program" ] || fail "not an executable: $program"
    rm -rf "$artifacts"
    mkdir -p "$artifacts"
    GRAPH2D_A11Y_SESSION=1 dbus-run-session -- bash "$0" "$@" 2>"$artifacts/bus.log"
    status=$?
    if [ "$status" -eq 0 ]; then
        rm -rf "$artifacts"
    else
        echo "accessibility: the tree and the logs are in $artifacts" >&2
    fi
    exit "$status"
fi

source "$(dirname "$0")/../../scripts/processes.sh"
source "$(dirname "$0")/../../scripts/private-display.sh"
# The first run keeps or removes the artifacts once the bus has ended.
end_with_script accessibility

work=$artifacts/work
private_environment "$work"
start_private_display "$work" "$artifacts/xvfb.log" 1280x1024 || fail "Xvfb did not start"

# What a screen reader does when it starts: ask the session's AT-SPI bus
# (started on demand) to switch accessibility on. Toolkits read it at start.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "cannot switch the accessibility bus on"

start "$program" >"$artifacts/program.log" 2>&1
timeout 15 xdotool search --sync --onlyvisible --name '^Function y=f\(x\)$' >/dev/null ||
    fail "graph2d showed no plane window"

timeout 120 /usr/bin/python3 "$(dirname "$0")/accessibility.py" "$artifacts/tree.txt"
