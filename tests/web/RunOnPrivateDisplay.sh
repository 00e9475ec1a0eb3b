#!/usr/bin/env bash
# Runs a command on an X server of its own, for browsers with no headless mode
# (WebKitGTK): Xvfb on a display no other server holds, with folders of its
# own for runtime files, settings and caches, all gone when the command ends.
#
#   RunOnPrivateDisplay.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-display.sh"
started=()
work=$(mktemp -d "${TMPDIR:-/tmp}/graph2d-display.XXXXXX")
trap 'kill "${started[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
private_environment "$work"
export XDG_DATA_HOME=$work/data
start_private_display "$work" "$work/xvfb.log" 1280x1024
"$@"
