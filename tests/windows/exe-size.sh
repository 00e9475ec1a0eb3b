#!/usr/bin/env bash
# graph2d.exe, stripped, fits in 1 MB (1048576 bytes): the program is the
# core and the Win32 API, with no toolkit beside it.
#     exe-size.sh STRIP GRAPH2D_EXE
set -euo pipefail
strip=$1 program=$2
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
"$strip" -o "$scratch" "$program"
size=$(stat -c %s "$scratch")
echo "graph2d.exe stripped: $size bytes"
[ "$size" -le 1048576 ] || { echo "graph2d.exe is larger than 1 MB"; exit 1; }
