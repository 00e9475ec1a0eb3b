# shellcheck shell=bash
# Sourced by scripts that run graph2d's Windows programs under wine:
#     . scripts/wine-env.sh
# It exports
#   WINEPREFIX        a scratch prefix, $GRAPH2D_WINE_PREFIX if set, else
#                     build/windows/wine-prefix of this worktree; it is made
#                     on first use and never touches ~/.wine
#   WINEDEBUG=-all    no wine diagnostics mixed into a program's stderr
#   WINEDLLOVERRIDES  no Mono, Gecko or menu builder: nothing to download,
#                     no prompt, no entries in the desktop's menus
#   WINEARCH=win64
# and defines
#   graph2d_wine_start  makes the prefix if need be and starts the wine server
#                       and wine's helper processes unless they run already;
#                       safe to call many times and from several processes at once
#   graph2d_wine_running  whether this prefix's server and helpers run
#   graph2d_wine_run EXE [ARGS...]
#                       graph2d_wine_start, then runs EXE under wine with the
#                       caller's stdin, stdout and stderr; returns its exit code
#   graph2d_wine_stop   ends the wine server and every process of the prefix
#
# Why the start is separate: the first wine call of a prefix starts the
# server and helper processes (services.exe, explorer, ...) that inherit that
# call's stdout and keep it open, so a caller reading a program's output from
# a pipe would wait for them for ever. They are started first with their
# output discarded, and the server is kept alive between calls (-p120, with
# no space: Debian's wrapper puts its own -p0 before the caller's options).

graph2d_wine_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${GRAPH2D_WINE_PREFIX:-$graph2d_wine_root/build/windows/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEARCH=win64

# Whether this prefix's server and helpers run already (its services.exe
# starts them). Saves the 2-3 s of a wine call on every run.
graph2d_wine_running() {
    local pid
    for pid in $(pgrep -f 'system32.services\.exe' 2>/dev/null); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            return 0
        fi
    done
    return 1
}

graph2d_wine_start() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        # One caller at a time starts wine; the others wait until it is up.
        flock 9
        graph2d_wine_running && exit 0
        # A server already running keeps running; this one then just ends.
        # Neither inherits the lock (9>&-), or the server would hold it.
        wineserver -p120 >/dev/null 2>&1 9>&- || true
        wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
    ) 9>"$WINEPREFIX.lock"
}

graph2d_wine_run() {
    graph2d_wine_start || return
    wine "$@"
}

graph2d_wine_stop() {
    wineserver -k 2>/dev/null || true
}
