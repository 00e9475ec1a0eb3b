#!/usr/bin/env bash
# Each program links one arithmetic backend: the software number's symbols
# (graph2d::portable, graph2d::soft) or the x87's (graph2d::x87), never both.
#     one-backend.sh NM PROGRAM...
set -euo pipefail
nm=$1
shift
status=0
for program in "$@"; do
    symbols=$("$nm" -C "$program")
    soft=$(grep -c 'graph2d::\(portable\|soft\)::' <<<"$symbols" || true)
    x87=$(grep -c 'graph2d::x87::' <<<"$symbols" || true)
    echo "$(basename "$program"): $soft symbols of the software number, $x87 of the x87"
    if [ $((soft > 0)) -eq $((x87 > 0)) ]; then
        echo "$(basename "$program") links both backends, or neither"
        status=1
    fi
done
exit $status
