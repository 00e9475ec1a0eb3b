#!/usr/bin/env bash
# Makes graph2d.ico, the Windows program's icon, from the desktop icon
# src/desktop/graph2d.svg: the picture drawn by a headless chromium at
# 256 x 256, then cut down to the sizes Windows asks for. The result is kept in
# the tree (the cross build has no SVG renderer); run again after the SVG changes.
# usage: src/windows/make-icon.sh   (needs chromium and ImageMagick's convert)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
svg="$here/../desktop/graph2d.svg"
# The SVG drawn at 256 pixels on a transparent page of exactly that size.
printf '<html><body style="margin:0;background:transparent">%s</body></html>\n' \
    "$(sed 's/width="128" height="128"/width="256" height="256"/' "$svg")" >"$work/icon.html"
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --default-background-color=00000000 \
    --window-size=256,256 --screenshot="$work/icon-256.png" "file://$work/icon.html" >/dev/null 2>&1
sizes=()
for size in 16 24 32 48 64 256; do
    convert "$work/icon-256.png" -resize "${size}x$size" "PNG32:$work/icon-$size.png"
    sizes+=("$work/icon-$size.png")
done
convert "${sizes[@]}" "$here/graph2d.ico"
echo "wrote $here/graph2d.ico"
