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

work=$(mktemp -d)
started=()
cleanup() {
    if [ ${#started[@]} -gt 0 ]; then kill "${started[@]}" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source scripts/private-display.sh
start_private_display "$work" "$work/xvfb.log" 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
