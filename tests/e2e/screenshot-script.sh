#!/usr/bin/env bash
# scripts/screenshot.sh makes the README's picture: both windows with their
# frames in an 805 x 540 crop of the screen, the plane window showing what
# Draw draws with the defaults, which is graph2d-render's picture with
# no options, pixel for pixel.
#
# usage: screenshot-script.sh GRAPH2D GRAPH2D_RENDER ARTIFACT_DIR
# The screenshot and the picture expected stay in ARTIFACT_DIR on failure.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/shell-test.sh"

expect_arguments "GRAPH2D GRAPH2D_RENDER ARTIFACT_DIR" "$@"
program=$1
render=$2
begin_test screenshot-script "$3"
need_tools scripts/install-deps.sh identify convert compare

bash "$root/scripts/screenshot.sh" "$program" "$artifacts/screenshot.png" ||
    fail "scripts/screenshot.sh failed"
size=$(identify -format '%wx%h' "$artifacts/screenshot.png") || fail "no picture written"
[ "$size" = 805x540 ] || fail "the screenshot is $size, not 805x540"

"$render" --output "$artifacts/expected.png" >/dev/null || fail "graph2d-render failed"
# The plane window's frame stands at 400, 40 on the screen and the crop at
# 105, 30; openbox's frame is 1 pixel wide at the left with a 20-pixel title
# bar, so the picture begins at 296, 30 of the crop.
convert "$artifacts/screenshot.png" -crop 500x500+296+30 +repage "PNG24:$artifacts/plane.png" ||
    fail "cannot crop the plane window"
differing=$(compare -metric AE "$artifacts/plane.png" "PNG24:$artifacts/expected.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the plane window differs from graph2d-render's picture in $differing pixels"
echo "ok: the screenshot is 805x540 and shows graph2d-render's picture for the defaults"
