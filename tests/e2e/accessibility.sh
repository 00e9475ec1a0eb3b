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
source "$(dirname "$0")/../../scripts/shell-test.sh"

expect_arguments "GRAPH2D ARTIFACT_DIR" "$@"
program=$1

# The first run starts the private session bus and runs this script again
# inside it; it keeps or removes the artifacts once the bus has ended.
if [ -z "${GRAPH2D_A11Y_SESSION:-}" ]; then
    need_tools scripts/install-deps.sh Xvfb xdotool dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        fail "missing python3-pyatspi (scripts/install-deps.sh installs it)"
    [ -x "$program" ] || fail "not an executable: $program"
    begin_test accessibility "$2"
    GRAPH2D_A11Y_SESSION=1 dbus-run-session -- bash "$0" "$@" 2>"$artifacts/bus.log"
    exit
fi
artifacts=$2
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
