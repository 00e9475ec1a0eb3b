# Sourced by the tests and scripts written in shell: the processes a script
# starts, all ended when it ends, and waits on a state with a deadline.
#
# The script sets `step_limit` (the seconds any one step may take) before it
# waits, and `program_pid` while the program under test runs: a wait gives up
# as soon as that program has ended. It calls end_with_script once.

started=()
program_pid=

# True while the process runs; false once it has ended (a zombie has ended).
running() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# Starts the command in the background, to be ended with the script.
start() {
    "$@" &
    started+=($!)
}

# Reaps a process that has ended, drops it from those to end, and returns its
# exit status.
reap() {
    local pid=$1 kept=() p status
    wait "$pid"
    status=$?
    for p in "${started[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
    started=("${kept[@]}")
    return "$status"
}

# Runs the command until it succeeds, every `poll_seconds` (0.1 unless set),
# for at most step_limit seconds; gives up at once if the program under test
# ends meanwhile.
eventually() {
    local deadline=$((SECONDS + step_limit))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ] || { [ -n "$program_pid" ] && ! running "$program_pid"; }; then
            # One last look: what was awaited may have come with the end.
            "$@"
            return
        fi
        sleep "${poll_seconds:-0.1}"
    done
}

# Ends the started processes, the last started first: SIGTERM, and SIGKILL
# for any still running five seconds later.
stop_started() {
    local i pid deadline=$((SECONDS + 5))
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        while running "$pid" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
        running "$pid" && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    started=()
}

# When the script ends, however it ends: runs the function `before_stop` if
# the script has one (wine's server goes first), ends the started processes,
# and removes ARTIFACTS if the script succeeded, or names it on stderr.
# usage: end_with_script NAME [ARTIFACTS]
end_with_script() {
    script_name=$1
    script_artifacts=${2:-}
    trap finish_script EXIT
    trap 'exit 130' INT TERM
}

finish_script() {
    local status=$?
    set +e # everything is ended, whatever fails on the way
    if declare -F before_stop >/dev/null; then before_stop; fi
    stop_started
    if [ -n "$script_artifacts" ]; then
        if [ "$status" -eq 0 ]; then
            rm -rf "$script_artifacts"
        else
            echo "$script_name: the screenshots and logs are in $script_artifacts" >&2
        fi
    fi
    exit "$status"
}
