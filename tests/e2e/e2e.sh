#!/usr/bin/env bash
# graph2d end to end: the real program on a private X server (Xvfb), used with
# the mouse and the keyboard through the server as a person would. Checks the
# windows by title and position, the picture against what graph2d-render draws
# for the same inputs, the two kinds of error box (also under the Czech
# locale), the buttons pressed with the keyboard, the keys of every action
# (the context menu with Shift+F10 and the Menu key, saving with Ctrl+S from
# either window through the file dialog, which adds ".png", copying with
# Ctrl+C, the help with F1), the picture at the scale factors 1, 1.25, 1.5 and
# 2, that the control panel is mapped at its final size under a window
# manager, that neither window can be resized or maximised, and every way to
# end.
#
# usage: e2e.sh GRAPH2D GRAPH2D_RENDER E2E_ERROR_BOX E2E_ROUND_TRIP ARTIFACT_DIR
# On failure the screenshots, the pictures expected and the logs stay in
# ARTIFACT_DIR; on success it is removed. E2E_STEP_SECONDS (default 15) bounds
# each wait.
# Needs: Xvfb, xdotool, xwininfo, xprop, xev, xwd, convert and compare, wmctrl,
# openbox, xclip, and the locale cs_CZ.UTF-8.
set -uo pipefail
source "$(dirname "$0")/../../scripts/shell-test.sh"

expect_arguments "GRAPH2D GRAPH2D_RENDER E2E_ERROR_BOX E2E_ROUND_TRIP ARTIFACT_DIR" "$@"
program=$1
render=$2
error_box=$3
round_trip=$4

# Seconds any one step may take: a window to appear, a repaint, an exit.
step_limit=${E2E_STEP_SECONDS:-15}

begin_test e2e "$5" e2e.log
need_tools scripts/install-deps.sh Xvfb xdotool xwininfo xprop xev xwd convert compare wmctrl openbox xclip
locale -a 2>/dev/null | grep -qix 'cs_CZ\.utf-\?8' ||
    fail "missing locale: cs_CZ.UTF-8 (scripts/install-deps.sh generates it)"
for binary in "$program" "$render" "$error_box" "$round_trip"; do
    [ -x "$binary" ] || fail "not an executable: $binary"
done

# --- The X server ---------------------------------------------------------------

work=$artifacts/work
private_environment "$work"
# No session bus on the private display: the programs must neither reach the
# desktop's bus nor have D-Bus start one through the X server.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
# Large enough for both windows at the scale factor 2.
start_private_display "$work" "$artifacts/xvfb.log" 2048x1280 ||
    fail "Xvfb did not start (see xvfb.log)"
say "X server on $DISPLAY"

# --- Windows and pictures ----------------------------------------------------------

# Prints the id of the visible window of process $1 whose title matches ^$2$.
find_window() {
    timeout "$step_limit" xdotool search --all --sync --onlyvisible --pid "$1" --name "^$2\$" 2>>"$log" |
        head -n 1
}

# Writes the window's contents as an RGB PNG, cut to $3 (WxH) from its top-left if given.
screenshot() {
    local id=$1 file=$2 crop=()
    [ -z "${3:-}" ] || crop=(-crop "$3+0+0" +repage)
    xwd -silent -id "$id" 2>>"$log" | convert xwd:- "${crop[@]}" "PNG24:$file" 2>>"$log"
}

# True when the two pictures are equal pixel for pixel; the number of pixels
# that differ goes to $work/differing and a picture of them to $3.
same_picture() {
    local count
    count=$(compare -metric AE "$1" "$2" "$3" 2>&1)
    echo "$count" >"$work/differing"
    [ "$count" = 0 ]
}

# Screenshot $3 of window $1 (cut to $4) equals picture $2.
shows() {
    echo "unknown: no screenshot" >"$work/differing"
    screenshot "$1" "$artifacts/$3.png" "${4:-}" &&
        same_picture "$artifacts/$3.png" "$2" "$artifacts/$3-diff.png"
}

# Waits until the top-left 500 x 500 (or $4) of the plane window equals picture
# $2 (the repaint may lag the click); $3 names the screenshot.
plane_shows() {
    local id=$1 expected=$2 name=$3 size=${4:-500x500}
    eventually shows "$id" "$expected" "$name" "$size" ||
        fail "$name: the plane window's picture differs from $(basename "$expected")" \
            "(pixels differing: $(cat "$work/differing"); see $name.png, $name-diff.png)"
    rm -f "$artifacts/$name-diff.png"
    say "ok: $name: the plane window shows $(basename "$expected") pixel for pixel"
}

# Picture $1 is what graph2d-render draws, ending with status $2, for the
# panel's texts given by the options that follow.
expect_render() {
    local name=$1 want=$2 status
    shift 2
    "$render" "$@" --output "$work/$name-indexed.png" >>"$log" 2>&1
    status=$?
    [ "$status" -eq "$want" ] || fail "graph2d-render $* ended with status $status, not $want"
    convert "$work/$name-indexed.png" "PNG24:$artifacts/$name.png" 2>>"$log" ||
        fail "cannot convert the picture of graph2d-render $*"
}

# Two screenshots of window $1 a moment apart agree: it has finished painting.
settled() {
    sleep 0.3
    screenshot "$1" "$work/settle-a.png" && screenshot "$1" "$work/settle-b.png" &&
        same_picture "$work/settle-a.png" "$work/settle-b.png" null:
}

# Moves the pointer to the screen's far corner, where it lights up no button.
park_pointer() {
    timeout "$step_limit" xdotool mousemove 2047 1279 2>>"$log" || fail "cannot move the pointer"
}

# Picture $1 is the likeness of the program's error box with caption $2 and
# text $3: the same kind of box shown by e2e_error_box on this server.
expect_box() {
    local name=$1 caption=$2 text=$3 pid id
    park_pointer
    start "$error_box" "$caption" "$text" >>"$log" 2>&1
    pid=${started[-1]}
    id=$(find_window "$pid" "$caption")
    [ -n "$id" ] || fail "e2e_error_box did not show its box '$caption'"
    eventually settled "$id" || fail "the likeness of the box '$caption' does not settle"
    mv "$work/settle-b.png" "$artifacts/$name.png"
    kill "$pid"
    reap "$pid"
}

# Checks that window $1 ($4) stands at left $2, top $3 on the screen: its
# client area, or with $5 its window manager's frame. Sets w and h to the
# client area's size.
expect_at() {
    local id=$1 left=$2 top=$3 what=$4 frame=${5:-}
    eventually stands_at "$id" "$left" "$top" "$frame" ||
        fail "$what stands at left $x, top $y, not $left, $top"
    say "ok: $what stands at left $left, top $top (client area ${w}x$h)"
}
stands_at() {
    local extents fl ft
    read -r x y w h <<<"$(xwininfo -id "$1" 2>>"$log" | awk '
        /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')"
    if [ -n "$4" ]; then
        # left, right, top, bottom
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>>"$log" | sed -n 's/.*= //p' | tr -d ,)
        [ -n "$extents" ] || return 1
        read -r fl _ ft _ <<<"$extents"
        x=$((x - fl))
        y=$((y - ft))
    fi
    [ "$x" = "$2" ] && [ "$y" = "$3" ]
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
not_viewable() { ! viewable "$1"; }
has_focus() { [ "$(xdotool getwindowfocus 2>>"$log")" = "$1" ]; }
program_ended() { ! running "$program_pid"; }

# --- The program --------------------------------------------------------------------

# Starts graph2d for run $1, in the environment given after it, and finds its
# two windows: sets plane and panel.
start_program() {
    local run=$1
    shift
    start env "$@" "$program" >>"$artifacts/program-$run.log" 2>&1
    program_pid=${started[-1]}
    say "run $run: graph2d started as process $program_pid $*"
    plane=$(find_window "$program_pid" 'Function y=f\(x\)')
    [ -n "$plane" ] || fail "run $run: no window titled 'Function y=f(x)' appeared"
    panel=$(find_window "$program_pid" 'y=f\(x\) control panel')
    [ -n "$panel" ] || fail "run $run: no window titled 'y=f(x) control panel' appeared"
}

# Waits for graph2d to end by itself and checks its exit code.
expect_exit() {
    local why=$1 status
    eventually program_ended || fail "$why: graph2d still runs after $step_limit s"
    reap "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "$why: graph2d ended with exit code $status, not 0"
    say "ok: $why: graph2d ended with exit code 0"
}

expect_alive() {
    running "$program_pid" || fail "$1: graph2d has ended"
}

# graph2d has handled every event that reached it before now: it answers a
# ping to window $1 from its event loop. What those events would have made it
# do (a Draw, an exit) it has begun; $2 says after what.
expect_handled() {
    "$round_trip" program "$1" "$step_limit" 2>>"$log" ||
        fail "$2: graph2d did not answer a ping within $step_limit s"
}

# The window manager has handled every request made before now, and xev has
# logged every change that came before its answer: the end of the window the
# round trip asked about is in xev's log. $1 says after what.
expect_window_manager_handled() {
    local asked
    asked=$("$round_trip" window-manager "$step_limit" 2>>"$log") ||
        fail "$1: the window manager did not answer a frame request within $step_limit s"
    logged_end() {
        awk -v window="$asked" '/^DestroyNotify event/ { getline; if ($NF == window) found = 1 }
            END { exit !found }' "$work/xev.log"
    }
    eventually logged_end || fail "$1: xev did not log the end of window $asked"
}

# $1 logical pixels in device pixels at the scale factor $2.
scaled() { awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", v * s }'; }
# Prints the size of window $1's client area in device pixels, as WxH.
client_area() { xwininfo -id "$1" 2>>"$log" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}'; }
# Window $1's client area is $2 (WxH); the size seen goes to $work/client-area.
client_area_is() {
    client_area "$1" >"$work/client-area"
    [ "$(cat "$work/client-area")" = "$2" ]
}

# Clicks at a point of the window's client area. The pointer leaves first:
# --sync would wait for ever for a move to where it already is.
click() {
    timeout "$step_limit" xdotool mousemove 2047 1279 mousemove --sync --window "$1" "$2" "$3" \
        click 1 2>>"$log" ||
        fail "cannot click in window $1 at $2, $3"
}
press() {
    timeout "$step_limit" xdotool key --clearmodifiers "$1" 2>>"$log" || fail "cannot press $1"
}

# The controls' places in the panel's client area: left, top, width, height.
draw_button() { click "$panel" $((7 + 65 / 2)) $((7 + 26 / 2)); }
exit_button() { click "$panel" $((85 + 59 / 2)) $((7 + 26 / 2)); }
formula_edit() { click "$panel" $((46 + 202 / 2)) $((52 + 21 / 2)); }
# Selects the whole formula and types another over it.
type_formula() {
    formula_edit
    press ctrl+a
    timeout "$step_limit" xdotool type --delay 20 -- "$1" 2>>"$log" || fail "cannot type '$1'"
}

# Waits for the program's box captioned $1 and checks it against the
# likeness $2 and that it has the keyboard focus; sets box to its id.
expect_error_box() {
    local caption=$1 likeness=$2
    park_pointer
    box=$(find_window "$program_pid" "$caption")
    [ -n "$box" ] || fail "no window titled '$caption' appeared"
    eventually shows "$box" "$artifacts/$likeness.png" "shown-$likeness" ||
        fail "the box '$caption' differs from $likeness.png" \
            "(pixels differing: $(cat "$work/differing"); see shown-$likeness.png, shown-$likeness-diff.png)"
    rm -f "$artifacts/shown-$likeness-diff.png"
    eventually has_focus "$box" || fail "the box '$caption' did not take the keyboard focus"
}

# Sends the window manager's close request for window $1 ($2).
close_window() {
    timeout "$step_limit" wmctrl -i -c "$(printf '0x%x' "$1")" 2>>"$log" ||
        fail "wmctrl could not close $2"
}

# The program's popup menu, a window of its own that the window manager does
# not manage: prints its id when one is shown.
menu_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$program_pid" '' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
    done
}
menu_shown() { [ -n "$(menu_window)" ]; }
menu_gone() { [ -z "$(menu_window)" ]; }

# Finishes a save that keys ($1) began: the file dialog must come with the
# keyboard focus; the name $2 is typed without ".png", which the dialog adds.
# The file $2.png must then hold graph2d-render's PNG byte for byte.
save_through_dialog() {
    local how=$1 name=$2 dialog
    dialog=$(find_window "$program_pid" 'Save Picture As')
    [ -n "$dialog" ] || fail "$how showed no window titled 'Save Picture As'"
    eventually has_focus "$dialog" || fail "$how: the file dialog did not take the keyboard focus"
    press ctrl+a
    timeout "$step_limit" xdotool type --delay 20 -- "$name" 2>>"$log" ||
        fail "cannot type the file name"
    press Return
    eventually not_viewable "$dialog" || fail "$how: the file dialog is still there after Enter"
    saved_as_png() { cmp -s "$name.png" "$work/expected-defaults-indexed.png"; }
    eventually saved_as_png || fail "$how: $name.png does not hold graph2d-render's PNG"
    [ ! -e "$name" ] || fail "$how: the dialog saved $name without '.png'"
    say "ok: $how: the file dialog saved $(basename "$name").png, graph2d-render's PNG byte for byte"
}

# The clipboard holds the text $1, or with --image the picture $2.
clipboard_holds() {
    if [ "$1" = --image ]; then
        timeout 5 xclip -selection clipboard -target image/png -out >"$work/clipboard.png" 2>>"$log" &&
            convert "$work/clipboard.png" "PNG24:$work/clipboard24.png" 2>>"$log" &&
            same_picture "$work/clipboard24.png" "$2" null:
    else
        [ "$(timeout 5 xclip -selection clipboard -out 2>>"$log")" = "$1" ]
    fi
}

# Opens the help with F1 in window $1 ($2) and closes it with Escape.
help_opens() {
    local id=$1 what=$2 help
    press F1
    help=$(find_window "$program_pid" 'graph2d help')
    [ -n "$help" ] || fail "F1 in $what showed no window titled 'graph2d help'"
    eventually has_focus "$help" || fail "the help from $what did not take the keyboard focus"
    press Escape
    eventually not_viewable "$help" || fail "Escape did not close the help"
    say "ok: F1 in $what opened the help; Escape closed it"
}

# --- What the program should show ----------------------------------------------------

convert -size 500x500 xc:white "PNG24:$artifacts/expected-white.png"
expect_render expected-defaults 0
expect_render expected-sinx 1 --function sinx
expect_render expected-zero-power 1 --function '0^(-1)'
expect_box likeness-error Error 'Chybny vyraz'
expect_box likeness-fault graph2d 'Floating point division by zero.'

# Draw with the defaults, then the two kinds of error box, each closed with
# Enter; the pictures and the box texts are the same under every locale.
draw_and_boxes() {
    draw_button
    plane_shows "$plane" "$artifacts/expected-defaults.png" "$1-draw-defaults"

    type_formula sinx
    draw_button
    expect_error_box Error likeness-error
    say "ok: 'sinx': the box 'Error' shows 'Chybny vyraz' and has the focus"
    press Return
    eventually not_viewable "$box" || fail "the box 'Error' is still there after Enter"
    expect_handled "$panel" "after the box 'Error'"
    expect_alive "after the box 'Error'"
    say "ok: Enter closed the box 'Error'; graph2d runs on"
    # The plane as the command left it: cleared, with the axes, no curve.
    plane_shows "$plane" "$artifacts/expected-sinx.png" "$1-after-sinx"

    type_formula '0^(-1)'
    draw_button
    expect_error_box graph2d likeness-fault
    say "ok: '0^(-1)': the box 'graph2d' shows 'Floating point division by zero.' and has the focus"
    press Return
    eventually not_viewable "$box" || fail "the box 'graph2d' is still there after Enter"
    expect_handled "$panel" "after the box 'graph2d'"
    expect_alive "after the box 'graph2d'"
    plane_shows "$plane" "$artifacts/expected-zero-power.png" "$1-after-zero-power"
}

# --- Run 1: no window manager, so each window stands where the program put it ---------

start_program 1
expect_at "$plane" 400 40 "the plane window"
[ "$w" -eq 500 ] && [ "$h" -eq 500 ] ||
    fail "the plane window's client area is ${w}x$h, not its picture's 500x500"
expect_at "$panel" 115 42 "the control panel"
plane_shows "$plane" "$artifacts/expected-white.png" start

# Return and Enter in an edit do nothing; on the focused Draw they press it.
formula_edit
press Return
press KP_Enter
# Had a key drawn, the picture would be on its way once both windows answer.
expect_handled "$panel" "Return and Enter in the formula edit"
expect_handled "$plane" "Return and Enter in the formula edit"
plane_shows "$plane" "$artifacts/expected-white.png" edit-return
press Tab
press Tab
press Return
plane_shows "$plane" "$artifacts/expected-defaults.png" draw-return
say "ok: Return in the formula edit did nothing; Return on the focused Draw drew"

# Ctrl+S in the plane window opens the file dialog, which saves graph2d-render's PNG.
click "$plane" 250 250
press ctrl+s
save_through_dialog "Ctrl+S" "$work/saved"

# Every action from the keyboard. Shift+F10 and the Menu key open the
# picture's menu, whose items the arrows and Return choose.
click "$plane" 250 250
press shift+F10
eventually menu_shown || fail "Shift+F10 in the plane window opened no menu"
say "ok: Shift+F10 opened the picture's menu"
press Down
press Return
save_through_dialog "Shift+F10, Save Picture As" "$work/from-menu"
eventually menu_gone || fail "the picture's menu is still there"

# Ctrl+C copies text in an edit, and the picture while the plane window is active.
formula_edit
press ctrl+a
press ctrl+c
eventually clipboard_holds 'sqrt(4.1-x^2)*abs(sin(15*x))' ||
    fail "Ctrl+C in the formula edit did not copy its text"
say "ok: Ctrl+C in the formula edit copied its text"
click "$plane" 250 250
press ctrl+c
eventually clipboard_holds --image "$artifacts/expected-defaults.png" ||
    fail "Ctrl+C in the plane window did not copy graph2d-render's picture"
say "ok: Ctrl+C in the plane window copied the picture, pixel for pixel"
formula_edit
press ctrl+a
press ctrl+c
eventually clipboard_holds 'sqrt(4.1-x^2)*abs(sin(15*x))' || fail "Ctrl+C in the formula edit again"
click "$plane" 250 250
press Menu
eventually menu_shown || fail "the Menu key in the plane window opened no menu"
press Down
press Down
press Return
eventually clipboard_holds --image "$artifacts/expected-defaults.png" ||
    fail "Copy Picture from the Menu key's menu did not copy the picture"
say "ok: the Menu key opened the picture's menu; its Copy Picture copied the picture"

# Ctrl+S while the panel is active.
formula_edit
press ctrl+s
save_through_dialog "Ctrl+S in the control panel" "$work/from-panel"

formula_edit
help_opens "$panel" "the control panel"
click "$plane" 250 250
help_opens "$plane" "the plane window"

draw_and_boxes 1
exit_button
expect_exit "Exit"

# --- Run 1 again under the Czech locale, which writes 2,5 -----------------------------

start_program 1-cs LC_ALL=cs_CZ.UTF-8
draw_and_boxes 1-cs
exit_button
expect_exit "Exit under LC_ALL=cs_CZ.UTF-8"

# --- The picture at other scale factors: whole device pixels per picture pixel -------

# At the scale factor s each picture pixel covers k x k device pixels, k the
# largest whole number not above s; the plane window's client area is exactly
# the picture. Its screenshot must equal graph2d-render's picture with each
# pixel repeated k times, so read back at 1:1 it is graph2d-render's.
for scale in 1.25 1.5 2; do
    k=${scale%%.*}
    side=$((500 * k))
    start_program "scale-$scale" QT_SCALE_FACTOR=$scale
    eventually client_area_is "$plane" "${side}x$side" ||
        fail "at scale $scale the plane window's client area is $(cat "$work/client-area"), not ${side}x$side"
    say "ok: at scale $scale the plane window's client area is the picture's ${side}x$side"
    convert "$artifacts/expected-defaults.png" -sample "$((100 * k))%" \
        "PNG24:$artifacts/expected-defaults-x$k.png"
    click "$panel" "$(scaled 39 "$scale")" "$(scaled 20 "$scale")" # Draw
    plane_shows "$plane" "$artifacts/expected-defaults-x$k.png" "scale-$scale-draw" "${side}x$side"
    click "$panel" "$(scaled 114 "$scale")" "$(scaled 20 "$scale")" # Exit
    expect_exit "Exit at scale $scale"
done

# --- Run 2: under a window manager, closed through its close requests ------------------

start_window_manager "$artifacts/openbox.log" || fail "openbox did not take the screen (see openbox.log)"
say "openbox manages the screen"

# Every change of a top-level window (under openbox: of a frame), as xev sees it.
start stdbuf -oL xev -root -event substructure >"$work/xev.log" 2>>"$log"
start_program 2
expect_at "$plane" 400 40 "the plane window's frame" frame
expect_at "$panel" 115 42 "the control panel's frame" frame
# The frame openbox put the panel in: its ancestor just below the root.
root_id=$(xwininfo -root | awk '/Window id:/ {print $4}')
panel_frame=$(printf '0x%x' "$panel")
while parent=$(xwininfo -tree -id "$panel_frame" 2>>"$log" | awk '/Parent window id:/ {print $4}') &&
    [ -n "$parent" ] && [ "$parent" != "$root_id" ]; do
    panel_frame=$parent
done
# graph2d has fitted the panel to the frame openbox named, openbox has framed
# it so, and xev has logged it all.
expect_handled "$panel" "the control panel's frame"
expect_window_manager_handled "the control panel's frame"
# The frame's sizes from its mapping on, in order. The panel is shown without
# waiting for openbox to say how wide its frame is: mapped before the answer,
# it comes up with its stored client size inside the frame and takes its
# outer size once the answer is in; mapped after, it has that size from the
# start. No other size may show.
frame_sizes=$(awk -v frame="window $panel_frame," '
    /^(ConfigureNotify|MapNotify) event/ {
        kind = $1; getline a; getline b; line = a " " b
        if (index(line, frame) == 0) next
        if (kind == "MapNotify") { mapped = 1; print size; next }
        if (match(line, /width [0-9]+, height [0-9]+/)) size = substr(line, RSTART, RLENGTH)
        if (mapped) print size
    }' "$work/xev.log" | uniq)
read -r fl fr ft fb <<<"$(xprop -id "$panel" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
outer="width 277, height 237"
unfitted="width $((277 + fl + fr)), height $((237 + ft + fb))"
[ -n "$frame_sizes" ] && [ "$(echo "$frame_sizes" | tail -n1)" = "$outer" ] &&
    ! echo "$frame_sizes" | grep -vxF -e "$outer" -e "$unfitted" >/dev/null ||
    fail "the control panel's frame took other sizes than $outer after it was mapped: $(echo $frame_sizes)"
if [ "$(echo "$frame_sizes" | wc -l)" -eq 1 ]; then
    say "ok: the control panel's frame was mapped at its outer size ($frame_sizes)"
else
    say "ok: the control panel was mapped before openbox named its frame, then took its outer size ($(echo $frame_sizes))"
fi

# Neither window can be resized or maximised: the window manager offers
# neither, and asking for either leaves the window as it is.
fixed_size() {
    local id=$1 what=$2 actions size
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>>"$log")
    [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "no allowed actions on $what: $actions"
    [[ $actions != *_NET_WM_ACTION_RESIZE* && $actions != *_NET_WM_ACTION_MAXIMIZE* ]] ||
        fail "the window manager offers to resize or maximise $what: $actions"
    size=$(client_area "$id")
    timeout "$step_limit" wmctrl -i -r "$(printf '0x%x' "$id")" -b add,maximized_vert,maximized_horz 2>>"$log"
    timeout "$step_limit" xdotool windowsize "$id" 300 250 2>>"$log"
    expect_window_manager_handled "asking to resize $what"
    expect_handled "$id" "asking to resize $what"
    client_area_is "$id" "$size" || fail "$what was resized from $size to $(cat "$work/client-area")"
    say "ok: $what can be neither resized nor maximised"
}
fixed_size "$plane" "the plane window"
fixed_size "$panel" "the control panel"
# wmctrl asks the window manager, which sends the window WM_DELETE_WINDOW.
close_window "$panel" "the control panel"
eventually not_viewable "$panel" || fail "the control panel is still there after its close request"
expect_handled "$plane" "after closing the control panel"
expect_alive "after closing the control panel"
viewable "$plane" || fail "the plane window went with the control panel"
say "ok: closing the control panel hid it; the plane window stays and graph2d runs on"
close_window "$plane" "the plane window"
expect_exit "closing the plane window after the panel"

# --- Run 3: closing the plane window first ends the program, panel and all --------------

start_program 3
close_window "$plane" "the plane window"
expect_exit "closing the plane window first"

# --- Run 4: Enter on the focused Exit ends the program ----------------------------------

start_program 4
formula_edit
press Tab
press Tab
press Tab
press KP_Enter
expect_exit "Enter on the focused Exit"

say "e2e: all checks passed"
