#!/usr/bin/env bash
# Start-up of graph2d-render as a whole process, beside gnuplot (gnuplot-nox)
# drawing the same plot, the defaults of the Draw button, to a 500 x 500 PNG.
# The two are run in turn, so that a drift of the machine hits both alike;
# each time is the wall time from the start of the process to its end, and
# the medians are compared. Goal: graph2d-render at most 0.2 of gnuplot.
#
# usage: bench/render-startup.sh [build-dir] [runs]   (runs >= 15, default 31)
# Needs: gnuplot (gnuplot-nox, a benchmark-only dependency); graph2d-render built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${2:-31}
render=$build/src/render/graph2d-render
[ -x "$render" ] || { echo "missing $render (build first: make build)" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "missing tool: gnuplot (gnuplot-nox)" >&2; exit 1; }
[ "$runs" -ge 15 ] || { echo "runs must be at least 15" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The plot graph2d draws with its stored defaults, in gnuplot's words.
cat >"$work/plot.gp" <<'GP'
set terminal png size 500,500
set output 'gnuplot.png'
set xrange [-2:2]
set yrange [-0.5:2.5]
set samples 501
set xzeroaxis
set yzeroaxis
unset key
plot sqrt(4.1-x**2)*abs(sin(15*x))
GP

cd "$work"
run_render() { "$render" --output render.png; }
run_gnuplot() { gnuplot plot.gp; }

# Microseconds that one run of $1 takes, start to end of the process.
time_us() {
    local start=$EPOCHREALTIME
    "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./})))
}

# Both once first, so that both read their files from the cache.
run_render >/dev/null 2>&1
run_gnuplot >/dev/null 2>&1
for _ in $(seq "$runs"); do
    time_us run_render >>render.us
    time_us run_gnuplot >>gnuplot.us
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
r=$(median render.us)
g=$(median gnuplot.us)
awk -v r="$r" -v g="$g" -v n="$runs" 'BEGIN {
    printf "median of %d runs each, interleaved (wall time of the whole process)\n", n
    printf "  graph2d-render  %8.2f ms\n", r / 1000
    printf "  gnuplot         %8.2f ms\n", g / 1000
    printf "  ratio           %8.3f   (goal: at most 0.2)\n", r / g
}'
