#!/usr/bin/env bash
# Start-up of the web page beside the same page without its core, in headless
# Chromium (bench/web-startup.mjs): medians of the time until usable, run in
# turn, and their ratio (goal: at most 1.3).
#
# usage: bench/web-startup.sh [build-dir] [runs]   (runs >= 5, default 31)
# Needs: the site built beside the build (make test, or the graph2d_web_site
# target); chromium and the page tests' drivers (make deps).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${2:-31}
[ -f "$build/web/index.html" ] || { echo "missing $build/web (build first: make test)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "missing tool: chromium" >&2; exit 1; }
exec node bench/web-startup.mjs "$build/web" "$runs" "$(command -v chromium)"
