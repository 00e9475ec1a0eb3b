# shellcheck shell=bash
# Sourced by the tests written in shell, after `set -uo pipefail`: what each
# of them begins with. It brings the process helper (processes.sh) and the
# private X server (private-display.sh), and defines
#   expect_arguments NAMES "$@"   the usage line; exits 2 unless there is one
#                                 argument for each word of NAMES
#   begin_test NAME ARTIFACTS [LOG]
#                                 makes ARTIFACTS afresh (with an empty LOG in
#                                 it, kept in `log`), removed when the test
#                                 succeeds and named when it fails
#   say TEXT, fail TEXT           a line on stdout and in the log; fail says
#                                 "FAIL:" and exits 1
#   need_tools INSTALLER TOOL...  fails naming the first tool not installed
#   start_wine PREFIX             a scratch wine prefix (scripts/wine-env.sh)
#                                 whose server is ended first when the test ends

shell_test_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$shell_test_scripts/processes.sh"
source "$shell_test_scripts/private-display.sh"

log=

expect_arguments() {
    local names=$1
    shift
    if [ $# -ne "$(wc -w <<<"$names")" ]; then
        echo "usage: $0 $names" >&2
        exit 2
    fi
}

begin_test() {
    artifacts=$2
    rm -rf "$artifacts"
    mkdir -p "$artifacts"
    if [ -n "${3:-}" ]; then
        log=$artifacts/$3
        : >"$log"
    fi
    end_with_script "$1" "$artifacts"
}

say() {
    if [ -n "$log" ]; then
        echo "$*" | tee -a "$log"
    else
        echo "$*"
    fi
}

fail() {
    say "FAIL: $*"
    if [ -n "$program_pid" ] && ! running "$program_pid"; then
        say "      the program under test has ended; its output is in ${artifacts:-its log}"
    fi
    exit 1
}

need_tools() {
    local installer=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool ($installer installs it)"
    done
}

# wine runs the Windows programs in processes of its own, which its server
# ends; they go before the rest.
start_wine() {
    export GRAPH2D_WINE_PREFIX=$1
    source "$shell_test_scripts/wine-env.sh"
    before_stop() { wineserver -k 2>/dev/null; }
    poll_seconds=0.2
    graph2d_wine_start || fail "wine could not make its prefix in $WINEPREFIX"
}
