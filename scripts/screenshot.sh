#!/usr/bin/env bash
# Makes docs/screenshot.png: graph2d on a private X server (Xvfb) with a small
# window manager (openbox), Draw pressed with the defaults, both windows
# captured with their frames.
#
# usage: scripts/screenshot.sh [path/to/graph2d] [output.png]
# Needs: Xvfb, openbox, xdotool, xwd (x11-apps), convert and display (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/src/desktop/graph2d}
output=${2:-docs/screenshot.png}
[ -x "$program" ] || { echo "no program at $program (build it first: make build)" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwd convert display; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

source scripts/processes.sh
source scripts/private-display.sh
work=$(mktemp -d)
end_with_script screenshot "$work"
step_limit=15

start_private_display "$work" "$work/xvfb.log" 1024x640 || { echo "Xvfb did not start" >&2; exit 1; }
start_window_manager "$work/openbox.log" || { echo "openbox did not start" >&2; exit 1; }
# A calm grey desktop instead of the server's black one.
convert -size 1024x640 xc:'#8c96a0' "$work/desktop.png"
display -window root "$work/desktop.png" 2>/dev/null || true

export QT_QPA_PLATFORM=xcb
start "$program" 2>"$work/program.log"
program_pid=${started[-1]}
panel=$(xdotool search --sync --onlyvisible --name '^y=f\(x\) control panel$' | head -n 1)
plane=$(xdotool search --sync --onlyvisible --name '^Function y=f\(x\)$' | head -n 1)

# Draw is Button1, at (7, 7) with size 65 x 26 in the panel's client area.
xdotool mousemove --window "$panel" 39 20 click 1
# Park the pointer away from both windows, and wait for the curve: the plane
# window holds more than its white and two looks a moment apart agree.
xdotool mousemove 1000 620
painted() {
    xwd -silent -id "$plane" | convert xwd:- "$work/a.png" &&
        [ "$(convert "$work/a.png" -format '%k' info:)" -gt 1 ] &&
        sleep 0.2 &&
        xwd -silent -id "$plane" | convert xwd:- "$work/b.png" &&
        cmp -s <(convert "$work/a.png" rgb:-) <(convert "$work/b.png" rgb:-)
}
eventually painted || { echo "the plane window shows no curve" >&2; exit 1; }

mkdir -p "$(dirname "$output")"
# Both windows with their frames lie within x 105..910, y 30..570 of the screen.
xwd -root -silent | convert xwd:- -crop 805x540+105+30 +repage "$output"
echo "wrote $output"
