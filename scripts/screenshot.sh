#!/usr/bin/env bash
# Makes docs/screenshot.png: graph2d on a private X server (Xvfb) with a small
# window manager (openbox), Draw pressed with the stored defaults, both windows
# captured with their frames.
#
# usage: scripts/screenshot.sh [path/to/graph2d] [output.png]
# Needs: Xvfb, openbox, xdotool, xprop, xwd (x11-apps), convert and display (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/src/desktop/graph2d}
output=${2:-docs/screenshot.png}
[ -x "$program" ] || { echo "no program at $program (build it first: make build)" >&2; exit 1; }
for tool in Xvfb openbox xdotool xprop xwd convert display; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
pids+=($!)
read -r number <"$work/displayfd"
export DISPLAY=":$number"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# Wait for the window manager to take the screen before any window appears.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '^_NET_CLIENT_LIST(' && break
    sleep 0.05
done
# A calm grey desktop instead of the server's black one.
convert -size 1024x640 xc:'#8c96a0' "$work/desktop.png"
display -window root "$work/desktop.png" 2>/dev/null || true

QT_QPA_PLATFORM=xcb "$program" 2>"$work/program.log" &
pids+=($!)
panel=$(xdotool search --sync --onlyvisible --name '^y=f\(x\) control panel$' | head -n 1)
xdotool search --sync --onlyvisible --name '^Function y=f\(x\)$' >/dev/null

# Draw is Button1, at (7, 7) with size 65 x 26 in the panel's client area.
xdotool mousemove --window "$panel" 39 20 click 1
# Park the pointer away from both windows, give the repaint a moment.
xdotool mousemove 1000 620
sleep 1

mkdir -p "$(dirname "$output")"
# Both windows with their frames lie within x 105..910, y 30..570 of the screen.
xwd -root -silent | convert xwd:- -crop 805x540+105+30 +repage "$output"
echo "wrote $output"
