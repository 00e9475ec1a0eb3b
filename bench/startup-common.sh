# Sourced by the start-up benchmarks once `build` is set: the programs they
# start, a scratch folder `work` removed at the end, and a private X server.
# Tools needed beside Xvfb go in `tools_needed` first (words).
graph2d=$build/src/desktop/graph2d
minimal=$build/bench/minimal_qt
probe=$build/bench/startup_probe
for f in "$graph2d" "$minimal" "$probe"; do
    [ -x "$f" ] || { echo "missing $f (build first: make build)" >&2; exit 1; }
done
for tool in Xvfb ${tools_needed:-}; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

source scripts/processes.sh
source scripts/private-display.sh
work=$(mktemp -d)
end_with_script "$(basename "$0")" "$work"

start_private_display "$work" "$work/xvfb.log" 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb

# A second private X server, managed by openbox, and a session bus, as a
# desktop has them: sets desktop_display and desktop_bus, and leaves DISPLAY
# as it was. Fails after 15 seconds.
# usage: start_desktop_display WORK
start_desktop_display() {
    local work=$1 bare=$DISPLAY deadline=$((SECONDS + 15)) managed
    mkdir -p "$work/desktop"
    start_private_display "$work/desktop" "$work/desktop/xvfb.log" 1024x768 || return 1
    desktop_display=$DISPLAY
    start_window_manager "$work/desktop/openbox.log"
    managed=$?
    DISPLAY=$bare
    [ "$managed" -eq 0 ] || return 1
    : >"$work/desktop/bus"
    start dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/desktop/bus" \
        2>"$work/desktop/dbus.log"
    until [ -s "$work/desktop/bus" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    desktop_bus=$(head -n1 "$work/desktop/bus")
}
