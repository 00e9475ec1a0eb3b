#!/usr/bin/env bash
# graph2d.exe end to end under wine, on a private X server (Xvfb) and a
# scratch wine prefix, used with real keys and clicks (xdotool) as a person
# would. Checks the two windows' titles and places, the picture against the
# Linux graph2d-render's for the same inputs (pixel for pixel, through its
# colour table), the Tab order, the Czech boxes and the keys that close them,
# the focus and the default button's border kept as a dialog keeps them, with
# keys alone and no click (at every dpi), Ctrl+S through the file dialog
# (graph2d-render's PNG byte for byte, ".png" added), Ctrl+C (the picture as
# an 8-bit DIB), the context menu from Shift+F10 and the Menu key, F1's
# help, the edits' tips, every way to end (exit code 0), the panel and picture
# at 144 and 192 dpi, and the GDI and USER objects over a long session.
#
# usage: e2e.sh GRAPH2D_EXE WINDOW_TEXTS_EXE GUI_OBJECTS_EXE CLIPBOARD_HOLDER_EXE GRAPH2D_RENDER
#               ARTIFACT_DIR
# GRAPH2D_RENDER is the Linux build's. On failure the screenshots and logs stay
# in ARTIFACT_DIR; on success it is removed. E2E_STEP_SECONDS (default 20)
# bounds each wait. Needs: wine, Xvfb, xdotool, xwd, xwininfo, xclip, python3.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/shell-test.sh"

expect_arguments "GRAPH2D_EXE WINDOW_TEXTS_EXE GUI_OBJECTS_EXE CLIPBOARD_HOLDER_EXE GRAPH2D_RENDER ARTIFACT_DIR" "$@"
program=$1
window_texts=$2
gui_objects=$3
clipboard_holder=$4
render=$5
step_limit=${E2E_STEP_SECONDS:-20}

begin_test e2e-windows "$6" e2e.log
work=$artifacts/work
mkdir -p "$work"
need_tools scripts/install-windows-deps.sh wine wineserver Xvfb xdotool xwd xwininfo xclip python3
for file in "$program" "$window_texts" "$gui_objects" "$clipboard_holder"; do
    [ -f "$file" ] || fail "no such program: $file"
done
[ -x "$render" ] || fail "not an executable: $render (the Linux graph2d-render; build the release preset)"

# --- The X server and the wine prefix ---------------------------------------------------

start_private_display "$work" "$artifacts/xvfb.log" 2400x1400 || fail "Xvfb did not start (see xvfb.log)"
say "X server on $DISPLAY"
start_wine "$work/prefix"
say "wine prefix $WINEPREFIX"

# Sets the prefix's screen resolution; wine reads it when its server starts.
set_dpi() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >>"$log" 2>&1 || fail "cannot set LogPixels to $1"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    graph2d_wine_start
}

# --- What the windows show ----------------------------------------------------------------

# The windows' texts as WindowTexts.exe reads them (see its opening comment).
texts() { wine "$window_texts" </dev/null 2>>"$log" | tr -d '\r' >"$work/texts"; }
# The line "top" of the window titled $1, or nothing.
top_line() { awk -F '\t' -v t="$1" '$1 == "top" && $2 == t' "$work/texts"; }
shown() { texts && [ -n "$(top_line "$1")" ]; }
gone() { texts && [ -z "$(top_line "$1")" ]; }
# The X window of the title $1 (its client area). Searched again when a
# window of an ended run vanishes under the search (BadWindow).
window_found() {
    found=$(timeout "$step_limit" xdotool search --onlyvisible --name "^$1\$" 2>>"$log" | head -n 1)
    [ -n "$found" ]
}
x_window() {
    local found=
    eventually window_found "$1"
    echo "$found"
}

# The plane window shows graph2d-render's picture $1 with k = $2; $3 names the screenshot.
picture_is() {
    xwd -silent -id "$plane" >"$artifacts/$3.xwd" 2>>"$log" &&
        python3 "$here/pictures.py" "$artifacts/$3.xwd" "$1" "$2" >"$work/differing" 2>&1
}
expect_picture() {
    eventually picture_is "$work/$1.png" "$2" "$3" ||
        fail "$3: the picture differs from graph2d-render's $1 ($(cat "$work/differing"))"
    rm -f "$artifacts/$3.xwd"
    say "ok: $3: the picture is graph2d-render's $1, pixel for pixel (k = $2)"
}

# graph2d-render's picture $1 for the options that follow, ending with status $2.
render_case() {
    local name=$1 want=$2 status
    shift 2
    "$render" "$@" --output "$work/$name.png" >>"$log" 2>&1
    status=$?
    [ "$status" -eq "$want" ] || fail "graph2d-render $* ended with $status, not $want"
}

# --- The program ----------------------------------------------------------------------

start_program() {
    (cd "$work" && exec wine "$program") </dev/null >>"$artifacts/program-$1.log" 2>&1 &
    program_pid=$!
    started+=("$program_pid")
    say "run $1: graph2d.exe started as process $program_pid"
    plane=$(x_window 'Function y=f\(x\)')
    [ -n "$plane" ] || fail "run $1: no window titled 'Function y=f(x)'"
    panel=$(x_window 'y=f\(x\) control panel')
    [ -n "$panel" ] || fail "run $1: no window titled 'y=f(x) control panel'"
}
expect_exit() {
    local status
    program_ended() { ! running "$program_pid"; }
    eventually program_ended || fail "$1: graph2d.exe still runs after $step_limit s"
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "$1: graph2d.exe ended with exit code $status, not 0"
    say "ok: $1: graph2d.exe ended with exit code 0"
}

# $1 design pixels at the present dpi, as the program scales them (MulDiv).
scaled() { echo $((($1 * dpi + 48) / 96)); }
click() {
    timeout "$step_limit" xdotool mousemove --window "$1" "$2" "$3" click 1 2>>"$log" ||
        fail "cannot click in window $1 at $2, $3"
}
press() { timeout "$step_limit" xdotool key --clearmodifiers "$1" 2>>"$log" || fail "cannot press $1"; }
type_text() { timeout "$step_limit" xdotool type --delay 15 -- "$1" 2>>"$log" || fail "cannot type '$1'"; }
# Clicks the control of the panel at design box left, top, width, height.
click_control() { click "$panel" "$(scaled $(($1 + $3 / 2)))" "$(scaled $(($2 + $4 / 2)))"; }
draw_button() { click_control 7 7 65 26; }
exit_button() { click_control 85 7 59 26; }
# The edits' boxes, by the name a screen reader gives them.
declare -A edit_box=([f]="46 52 202 21" [x1]="33 111 39 21" [x2]="85 111 39 21"
    [y1]="156 110 40 21" [y2]="208 110 40 21" [seg]="208 143 40 21")
set_edit() {
    # shellcheck disable=SC2086
    click_control ${edit_box[$1]}
    press ctrl+a
    if [ -n "$2" ]; then type_text "$2"; else press BackSpace; fi
}

# The panel's edits hold $1: x1|x2|y1|y2|f(x)|segments (their order of creation).
panel_holds() {
    texts
    awk -F '\t' '$1 == "child" && $2 == "y=f(x) control panel" && $3 == "Edit" {
        printf "%s%s", (n++ ? "|" : ""), $4 } END { print "" }' "$work/texts" >"$work/edits"
    [ "$(cat "$work/edits")" = "$1" ]
}

# The box titled $1 has the static text $2 and is the foreground window.
box_says() {
    texts && [ "$(top_line "$1" | cut -f 3)" = 1 ] &&
        awk -F '\t' -v t="$1" -v s="$2" '$1 == "child" && $2 == t && $4 == s {f = 1} END {exit !f}' \
            "$work/texts"
}

# The panel's control at the design place $1 (left,top) has the focus, and
# the default button's border is on $2 (Draw or Exit) alone.
focused_with_default() {
    local left=${1%,*} top=${1#*,} button=$2
    texts && awk -F '\t' -v at="$(scaled "$left"),$(scaled "$top")" -v want="$button" '
        $1 == "child" && $2 == "y=f(x) control panel" {
            split($5, r, ",")
            if ($7 == 1 && r[1] "," r[2] == at) focused = 1
            if ($8 == 1) defaults = defaults $4 " "
        }
        END { exit !(focused && defaults == want " ") }' "$work/texts"
}
# The formula edit holds $1.
formula_is() {
    texts && awk -F '\t' -v at="$(scaled 46),$(scaled 52)" -v want="$1" '
        $1 == "child" && $2 == "y=f(x) control panel" && $3 == "Edit" && $4 == want {
            split($5, r, ","); if (r[1] "," r[2] == at) found = 1 }
        END { exit !found }' "$work/texts"
}
expect_focus() {
    eventually focused_with_default "$2" "$3" ||
        fail "$1: the focus is not on the control at $2 with $3 the default button ($(awk -F '\t' '$1 == "child" && ($7 == 1 || $8 == 1)' "$work/texts" | cut -f 3-8 | tr '\n' ';'))"
}

# --- The cases ------------------------------------------------------------------------------

# name | f(x) | x1 | x2 | y1 | y2 | segments | how Draw is pressed (a click, or
# Return in the last edit, Draw being the default button) | box caption | box
# text | the key that closes the box ("-": drawn, no box)
cases=(
    "defaults|sqrt(4.1-x^2)*abs(sin(15*x))|-2|2|-0.5|2.5|500|click|-|-|-"
    "typed|sin(x)*x|-10|10|-8|8|200|Return|-|-|-"
    "sinx|sinx|-2|2|-0.5|2.5|500|click|Error|Chybny vyraz|Return"
    "zero-power|0^(-1)|-2|2|-0.5|2.5|500|Return|graph2d|Floating point division by zero.|Escape"
    "ln-negative|ln(x)|-1|1|-2|2|100|click|Error|Nepřípustný argument logaritmu|Escape"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name f x1 x2 y1 y2 seg _ caption _ <<<"$row"
    want=0
    [ "$caption" = - ] || want=1
    render_case "$name" "$want" --function "$f" --x1 "$x1" --x2 "$x2" --y1 "$y1" --y2 "$y2" \
        --segments "$seg"
done
python3 - "$work/white.png" <<'PY'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
palette = b"\xff\xff\xff" * 256
rows = b"".join(b"\x00" + b"\xff" * 500 for _ in range(500))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 500, 500, 8, 3, 0, 0, 0))
    + chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY

# Types the row's inputs, presses Draw and checks the picture or the box and
# the key that closes it.
run_case() {
    local row=$1 k=$2 name f x1 x2 y1 y2 seg how caption text key
    IFS='|' read -r name f x1 x2 y1 y2 seg how caption text key <<<"$row"
    # Typed again when a key was lost or repeated on a busy machine.
    local attempt
    for attempt in 1 2 3; do
        set_edit f "$f"
        set_edit x1 "$x1"
        set_edit x2 "$x2"
        set_edit y1 "$y1"
        set_edit y2 "$y2"
        set_edit seg "$seg"
        ! panel_holds "$x1|$x2|$y1|$y2|$f|$seg" || break
        say "note: $name: the edits hold $(cat "$work/edits"); typing them again"
        [ "$attempt" -lt 3 ] || fail "$name: the edits do not take the typed texts"
    done
    # Back in the last edit, from which Return presses Draw.
    # shellcheck disable=SC2086
    click_control ${edit_box[seg]}
    if [ "$how" = Return ]; then press Return; else draw_button; fi
    if [ "$caption" != - ]; then
        eventually box_says "$caption" "$text" ||
            fail "$name: no box '$caption' saying '$text' with the focus (windows: $(cut -f 1-4 "$work/texts" | tr '\n' ';'))"
        say "ok: $name: the box '$caption' says '$text' and has the focus"
        press "$key"
        eventually gone "$caption" || fail "$name: the box '$caption' is still there after $key"
        say "ok: $name: $key closed the box"
    fi
    # After a box too: the plane as the command left it.
    expect_picture "$name" "$k" "dpi-$dpi-$name"
}

# --- Run 1: 96 dpi ------------------------------------------------------------------------

dpi=96
start_program 1
texts
[ "$(top_line 'Function y=f(x)' | cut -f 4-5)" = $'500x500\t400,40' ] ||
    fail "the plane window is not at left 400, top 40 with a 500x500 client area: $(top_line 'Function y=f(x)')"
[ "$(top_line 'y=f(x) control panel' | cut -f 5)" = 115,42 ] ||
    fail "the control panel is not at left 115, top 42: $(top_line 'y=f(x) control panel')"
say "ok: the plane window stands at 400, 40 with a 500x500 client area; the panel at 115, 42"
expect_picture white 1 start

# The panel's tooltip window holds one tip for each edit, known by the edit's place.
number_tip="a number; ',' or '.' as the decimal point"
tips=("46,52|a formula in x, such as sin(x)*x; no spaces" "33,111|$number_tip"
    "85,111|$number_tip" "156,110|$number_tip" "208,110|$number_tip"
    "208,143|a whole number of segments, 1 to 800")
tips_held() {
    texts && awk -F '\t' '$1 == "tip" && $2 == "y=f(x) control panel" {
        split($3, r, ","); print r[1] "," r[2] "|" $4 }' "$work/texts" | sort >"$work/tips" &&
        [ "$(cat "$work/tips")" = "$(printf '%s\n' "${tips[@]}" | sort)" ]
}
eventually tips_held || fail "the panel's tips are not the six edits': $(tr '\n' ';' <"$work/tips")"
say "ok: the panel's tooltip window holds the six edits' tips"

# The Tab order from Draw: Exit, x1, x2, y1, y2, Show Axes, f(x), Number of Segments.
click "$plane" 250 250
set_edit seg 500
for _ in 1 2 3 4 5 6 7 8; do press shift+Tab; done
press space
expect_picture defaults 1 tab-to-draw
say "ok: eight Shift+Tabs from Number of Segments reach Draw, and Space there draws"

for row in "${cases[@]}"; do run_case "$row" 1; done

# Ctrl+S in the plane window: the file dialog, a name typed without ".png".
# The dialog is in front with its name edit focused, so keys reach that edit.
name_edit_focused() {
    texts && awk -F '\t' '$1 == "top" && $2 == "Save Picture As" && $3 == 1 {front = 1}
        $1 == "child" && $2 == "Save Picture As" && $3 == "Edit" && $7 == 1 {focused = 1}
        END {exit !(front && focused)}' "$work/texts"
}
# The dialog's focused edit holds the text $1 (passed through the environment,
# as awk -v would read its backslashes as escapes).
name_edit_holds() {
    texts && want=$1 awk -F '\t' '$1 == "child" && $2 == "Save Picture As" &&
        $3 == "Edit" && $7 == 1 && $4 == ENVIRON["want"] {found = 1} END {exit !found}' "$work/texts"
}
save_as() {
    local how=$1 name=$2 path
    path=$(winepath -w "$work/$name" 2>/dev/null)
    eventually shown 'Save Picture As' || fail "$how showed no 'Save Picture As' dialog"
    eventually name_edit_focused || fail "$how: the dialog's name edit did not take the keyboard focus"
    press ctrl+a
    type_text "$path"
    eventually name_edit_holds "$path" || fail "$how: the name edit does not hold what was typed"
    press Return
    eventually gone 'Save Picture As' || fail "$how: the dialog is still there after Return"
    saved() { cmp -s "$work/$name.png" "$work/defaults.png"; }
    eventually saved || fail "$how: $name.png does not hold graph2d-render's PNG"
    [ ! -e "$work/$name" ] || fail "$how: saved $name without '.png'"
    say "ok: $how: the dialog saved $name.png, graph2d-render's PNG byte for byte"
}
run_case "${cases[0]}" 1
click "$plane" 250 250
press ctrl+s
save_as "Ctrl+S in the plane window" saved
click "$panel" 5 5
press ctrl+s
save_as "Ctrl+S in the control panel" from-panel

# The context menu, a window of its own that no window manager manages.
menu_shown() {
    local id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}
menu_gone() { ! menu_shown; }
click "$plane" 250 250
press shift+F10
eventually menu_shown || fail "Shift+F10 opened no menu"
press Down
press Return
save_as "Shift+F10, Save Picture As" from-menu
click "$plane" 250 250
press Menu
eventually menu_shown || fail "the Menu key opened no menu"
press Escape
eventually menu_gone || fail "Escape did not close the menu"
say "ok: Shift+F10 and the Menu key open the picture's menu"

# Ctrl+C copies the text in an edit, and the picture (a DIB with its colour
# table, which wine offers X clients as image/bmp) while the plane window is active.
clipboard_text_is() { [ "$(timeout 5 xclip -selection clipboard -out 2>>"$log")" = "$1" ]; }
clipboard_picture_is() {
    timeout 5 xclip -selection clipboard -target image/bmp -out >"$work/clipboard.bmp" 2>>"$log" &&
        python3 "$here/pictures.py" "$work/clipboard.bmp" "$work/$1.png" 1 >"$work/differing" 2>&1
}
set_edit x1 -2
press ctrl+a
press ctrl+c
eventually clipboard_text_is -2 || fail "Ctrl+C in the edit x1 did not copy its text"
say "ok: Ctrl+C in an edit copied its text"
click "$plane" 250 250
press ctrl+c
eventually clipboard_picture_is defaults ||
    fail "Ctrl+C in the plane window did not copy graph2d-render's picture ($(cat "$work/differing"))"
say "ok: Ctrl+C in the plane window copied the picture as an 8-bit DIB, pixel for pixel"
set_edit x1 -2
press ctrl+a
press ctrl+c
eventually clipboard_text_is -2 || fail "Ctrl+C in the edit x1, again"
click "$plane" 250 250
press Menu
eventually menu_shown || fail "the Menu key opened no menu"
press Down
press Down
press Return
eventually clipboard_picture_is defaults || fail "the menu's Copy Picture did not copy the picture"
say "ok: the Menu key's menu, Copy Picture, copied the picture"

# While another program holds the clipboard, Ctrl+C says so in the
# application's box, with the system's error, and does not pass in silence.
wine "$clipboard_holder" "$step_limit" </dev/null >"$work/holder.out" 2>>"$log" &
holder=$!
started+=("$holder")
holding() { grep -q '^held' "$work/holder.out"; }
eventually holding || fail "graph2d-clipboard-holder did not take the clipboard"
win32_box() {
    texts && [ "$(top_line graph2d | cut -f 3)" = 1 ] &&
        awk -F '\t' '$1 == "child" && $2 == "graph2d" && index($4, "Win32 Error.  Code: ") == 1 {f = 1}
            END {exit !f}' "$work/texts"
}
click "$plane" 250 250
press ctrl+c
eventually win32_box || fail "Ctrl+C with the clipboard held elsewhere showed no 'graph2d' box with the Win32 error"
press Return
eventually gone graph2d || fail "Return did not close the 'graph2d' box"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
say "ok: Ctrl+C while another program holds the clipboard shows the Win32 error's box"

# F1 in either window opens the help; Escape closes it.
for where in plane panel; do
    click "${!where}" 5 5
    press F1
    eventually shown 'graph2d help' || fail "F1 in the $where showed no help"
    press Escape
    eventually gone 'graph2d help' || fail "Escape did not close the help"
    say "ok: F1 in the $where opened the help; Escape closed it"
done

# Tab from Draw visits Exit, x1, x2, y1, y2, Show Axes, f(x), Number of
# Segments, and then Draw again: each control known by its place.
focus_at() {
    texts && awk -F '\t' -v at="$1" '$1 == "child" && $2 == "y=f(x) control panel" && $7 == 1 {
        split($5, r, ","); found = (r[1] "," r[2] == at) } END { exit !found }' "$work/texts"
}
click "$plane" 250 250
click_control 7 7 65 26
# The default button's border is on Exit while Exit has the focus, on Draw otherwise.
for stop in Exit:85,7:Exit x1:33,111:Draw x2:85,111:Draw y1:156,110:Draw y2:208,110:Draw \
    "Show Axes:33,176:Draw" f:46,52:Draw seg:208,143:Draw Draw:7,7:Draw; do
    IFS=: read -r control at button <<<"$stop"
    press Tab
    eventually focus_at "$at" || fail "Tab did not move the focus to $control"
    expect_focus "Tab to $control" "$at" "$button"
done
say "ok: Tab visits Draw, Exit, x1, x2, y1, y2, Show Axes, f(x), Number of Segments, Draw; the default border follows Exit"

# Return on the focused Exit presses Exit: six Shift+Tabs back from f(x).
set_edit f sinx
for _ in 1 2 3 4 5 6; do press shift+Tab; done
press Return
expect_exit "Return on the focused Exit"

# --- Run 2: Alt+F4 hides the panel; on the plane window it ends the program -----------------

start_program 2
click "$panel" 5 5
press alt+F4
eventually gone 'y=f(x) control panel' || fail "Alt+F4 did not hide the control panel"
# Once the panel is gone, the plane window must still be there and the program running.
shown 'Function y=f(x)' && running "$program_pid" || fail "closing the control panel ended graph2d.exe"
say "ok: closing the control panel hid it; graph2d.exe runs on"
click "$plane" 250 250
press alt+F4
expect_exit "closing the plane window"

# --- With the keyboard alone: the focus kept as a dialog keeps it --------------------------

# A run with real keys and no click: Return draws; two Shift+Tabs reach the
# formula; after the box, the formula edit has the focus back with its
# selection, and three Tabs and Space reach Exit.
focus_rows() {
    local k=$1
    start_program "focus-$dpi"
    expect_focus "at start" 7,7 Draw
    press Return
    expect_picture defaults "$k" "dpi-$dpi-focus-return"
    say "ok: at $dpi dpi the focus starts on Draw, and Return draws"
    press shift+Tab
    press shift+Tab
    expect_focus "two Shift+Tabs from Draw" 46,52 Draw
    type_text sinx
    eventually formula_is sinx || fail "typing after two Shift+Tabs did not reach the formula edit"
    say "ok: at $dpi dpi two Shift+Tabs from Draw reach the formula edit, and typing goes there"
    # The "x" selected: the box must leave the selection as it was.
    press shift+Left
    press Return
    eventually box_says Error "Chybny vyraz" || fail "Return on 'sinx' showed no 'Error' box with the focus"
    press Return
    eventually gone Error || fail "Return did not close the 'Error' box"
    expect_focus "after the 'Error' box" 46,52 Draw
    type_text "(x)"
    eventually formula_is "sin(x)" ||
        fail "typing after the box did not replace the selected x in the formula edit"
    say "ok: at $dpi dpi after the box the formula edit has the focus back, its selection as it was"
    press Tab
    expect_focus "Tab from the formula" 208,143 Draw
    press Tab
    expect_focus "Tab from Number of Segments" 7,7 Draw
    press Tab
    expect_focus "Tab from Draw" 85,7 Exit
    press space
    expect_exit "keys alone at $dpi dpi: Return, Shift+Tab, the box, Tab and Space on Exit"
}
focus_rows 1

# --- A long session: the program's GDI and USER objects stay as many ------------------------

# "<GDI> <USER> <GDI table entries>" of graph2d.exe (see GuiObjects.cpp).
gui_objects() {
    wine "$gui_objects" 'Function y=f(x)' </dev/null 2>>"$log" | tr -d '\r'
}
# In the formula edit: the formula $1, then Return, which presses Draw.
draw_formula() {
    press ctrl+a
    type_text "$1"
    eventually formula_is "$1" || fail "long session: the formula edit does not hold '$1'"
    press Return
}
defaults_formula='sqrt(4.1-x^2)*abs(sin(15*x))'
# One round: eleven Draws, an error box, a copy of the picture and, on rounds
# that name a file, a save; it ends with the focus in the formula edit.
session_round() {
    local save=$1
    draw_formula "$defaults_formula"
    timeout "$step_limit" xdotool key --clearmodifiers --repeat 9 --delay 30 Return 2>>"$log" ||
        fail "cannot press Return"
    # The box comes after every Draw before it: the keys are taken in order.
    draw_formula sinx
    eventually box_says Error "Chybny vyraz" || fail "long session: no 'Error' box for 'sinx'"
    press Return
    eventually gone Error || fail "long session: Return did not close the 'Error' box"
    expect_focus "long session, after the box" 46,52 Draw
    draw_formula "$defaults_formula"
    if [ -n "$save" ]; then
        press ctrl+s
        save_as "long session, Ctrl+S" "$save"
    fi
    click "$plane" 250 250
    press ctrl+c
    eventually clipboard_picture_is defaults || fail "long session: Ctrl+C did not copy the picture"
    # shellcheck disable=SC2086
    click_control ${edit_box[f]}
}
start_program long
press shift+Tab
press shift+Tab
expect_focus "long session" 46,52 Draw
# The first round makes what the program keeps for good (the file dialog's, the clipboard's).
session_round long-0
read -r gdi_before user_before table_before <<<"$(gui_objects)"
[ -n "$table_before" ] || fail "long session: graph2d-gui-objects counted nothing"
for round in 1 2 3 4 5 6 7 8 9 10; do
    save=
    [ $((round % 5)) -ne 0 ] || save=long-$round
    session_round "$save"
done
read -r gdi_after user_after table_after <<<"$(gui_objects)"
say "long session: GDI objects $gdi_before -> $gdi_after, USER objects $user_before -> $user_after, GDI table entries $table_before -> $table_after"
# A leak in any step would grow by at least ten (the rounds); the system's own
# caches may move by a few.
for pair in "GDI objects:$gdi_before:$gdi_after" "USER objects:$user_before:$user_after" \
    "GDI table entries:$table_before:$table_after"; do
    IFS=: read -r what before after <<<"$pair"
    [ "$after" -ge 0 ] && [ $((after - before)) -lt 10 ] ||
        fail "long session: $what grew from $before to $after over 110 Draws, 10 boxes, 10 copies and 2 saves"
done
say "ok: over 110 Draws, 10 error boxes, 10 copies and 2 saves the GDI and USER objects stay as many"
exit_button
expect_exit "the long session"

# --- Runs at 144 and 192 dpi: the panel scaled, nothing clipped, k whole --------------------

# Every child of the panel lies inside its client area.
nothing_clipped() {
    texts
    read -r width height <<<"$(top_line 'y=f(x) control panel' | cut -f 4 | tr x ' ')"
    awk -F '\t' -v w="$width" -v h="$height" '
        $1 == "child" && $2 == "y=f(x) control panel" {
            split($5, r, ",")
            if (r[1] < 0 || r[2] < 0 || r[3] > w || r[4] > h) { print $4 " at " $5; bad = 1 }
            n++
        }
        END { exit bad || n != 14 }' "$work/texts" >"$work/clipped"
}
for dpi in 144 192; do
    k=$((dpi / 96))
    set_dpi "$dpi"
    start_program "dpi-$dpi"
    texts
    side=$((500 * k))
    [ "$(top_line 'Function y=f(x)' | cut -f 4)" = "${side}x$side" ] ||
        fail "at $dpi dpi the plane's client area is not ${side}x$side: $(top_line 'Function y=f(x)')"
    nothing_clipped || fail "at $dpi dpi controls stand outside the panel: $(cat "$work/clipped")"
    say "ok: at $dpi dpi the picture is $side x $side device pixels and no control is clipped"
    run_case "${cases[1]}" "$k"
    exit_button
    expect_exit "Exit at $dpi dpi"
    focus_rows "$k"
done

say "e2e-windows: all checks passed"
