#!/usr/bin/env bash
# Draws every plot of a table with two builds of graph2d-render and fails
# unless both give the same exit status, messages, samples and PNG bytes.
#
# usage: compare-renders.sh TABLE WORKDIR REFERENCE... -- TESTED...
# REFERENCE and TESTED are commands that run graph2d-render (an emulator and
# its options may come before the program). TABLE holds one plot a line: a
# name, then the program's options as shell words (see tests/render/plots.txt).
set -euo pipefail

[ $# -ge 5 ] || { echo "usage: $0 TABLE WORKDIR REFERENCE... -- TESTED..." >&2; exit 2; }
table=$1
work=$2
shift 2
reference=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    reference+=("$1")
    shift
done
[ ${#reference[@]} -gt 0 ] || { echo "$0: no reference command before --" >&2; exit 2; }
[ $# -gt 1 ] || { echo "$0: no tested command after --" >&2; exit 2; }
shift
tested=("$@")

for program in "${reference[-1]}" "${tested[-1]}"; do
    [ -x "$program" ] || { echo "$0: no program $program (build it first)" >&2; exit 2; }
done

rm -rf "$work"
mkdir -p "$work/reference" "$work/tested"

# Runs one side on one plot; the status goes into its own file.
draw() {
    local side=$1 name=$2
    shift 2
    local dir=$work/$side
    local -a command
    if [ "$side" = reference ]; then command=("${reference[@]}"); else command=("${tested[@]}"); fi
    local status=0
    "${command[@]}" "$@" --output "$dir/$name.png" --samples "$dir/$name.csv" \
        >"$dir/$name.out" 2>"$dir/$name.err" || status=$?
    echo "$status" >"$dir/$name.status"
}

plots=0
failed=0
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    # xargs splits the shell words without running anything in them.
    mapfile -d '' words < <(printf '%s\n' "$line" | xargs printf '%s\0')
    name=${words[0]}
    options=("${words[@]:1}")
    draw reference "$name" "${options[@]}"
    draw tested "$name" "${options[@]}"
    plots=$((plots + 1))
    differ=()
    for kind in status out err csv png; do
        a=$work/reference/$name.$kind
        b=$work/tested/$name.$kind
        if [ -e "$a" ] || [ -e "$b" ]; then
            cmp -s "$a" "$b" || differ+=("$kind")
        fi
    done
    if [ ${#differ[@]} -eq 0 ]; then
        echo "same:   $name (status $(cat "$work/reference/$name.status"))"
    else
        echo "DIFFER: $name (${differ[*]})"
        failed=$((failed + 1))
    fi
done <"$table"

[ "$plots" -gt 0 ] || { echo "$0: no plots in $table" >&2; exit 2; }
echo "$((plots - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
