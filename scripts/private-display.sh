# Sourced by the end-to-end tests, the start-up benchmarks and the screenshot
# script: a private X server, a window manager on it, and the environment for
# programs on it. The caller keeps the ids of the processes it starts in the
# array `started` and ends them when it ends (scripts/processes.sh).

# Folders of their own for runtime files, settings and caches, and Qt on X
# at its own scale, whatever the desktop around the test sets.
private_environment() {
    local work=$1
    mkdir -p "$work/runtime" "$work/config" "$work/cache"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
}

# Starts Xvfb with one screen of the given size and exports DISPLAY once the
# server accepts clients. -displayfd makes the server pick a display that no
# other server holds and write its number; -noreset keeps it up between
# clients. Fails after 15 seconds.
# usage: start_private_display WORK LOG WIDTHxHEIGHT
start_private_display() {
    local work=$1 log=$2 size=$3 number deadline=$((SECONDS + 15))
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$work/display" 2>"$log" &
    started+=($!)
    until grep -q '^[0-9][0-9]*$' "$work/display"; do
        kill -0 "${started[-1]}" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    number=$(cat "$work/display")
    export DISPLAY=:$number
}

# Starts openbox on DISPLAY, its output going to LOG, and returns once it
# handles requests. openbox names its check window and lists the windows it
# manages before it has finished starting, and a window mapped then may never
# be managed; it switches desktops only from its event loop, so a switch to
# the second desktop and back shows that it is there. Fails after 15 seconds.
# usage: start_window_manager LOG
start_window_manager() {
    local log=$1 desktop deadline=$((SECONDS + 15))
    openbox --sm-disable >>"$log" 2>&1 &
    started+=($!)
    for desktop in 1 0; do
        until xdotool set_desktop "$desktop" 2>/dev/null &&
            [ "$(xdotool get_desktop 2>/dev/null)" = "$desktop" ]; do
            kill -0 "${started[-1]}" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
            sleep 0.1
        done
    done
}
