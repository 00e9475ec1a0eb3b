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
render=$(realpath "$render")
command -v gnuplot >/dev/null || { echo "missing tool: gnuplot (gnuplot-nox)" >&2; exit 1; }
[ "$runs" -ge 15 ] || { echo "runs must be at least 15" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The plot graph2d draws with its defaults, in gnuplot's words.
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

# Sets children_us to the processor time (user and system) of all finished
# children so far, in microseconds, from the second line of `times`
# ("0m0.012s 0m0.034s"). Only builtins here: a subshell would count only its
# own children, and a forked command would count itself.
children_cpu_us() {
    local line part m s
    times >"$work/times"
    { read -r line && read -r line; } <"$work/times"
    children_us=0
    for part in $line; do
        m=${part%%m*}
        s=${part#*m}
        s=${s%s}
        children_us=$((children_us + m * 60000000 + 10#${s/./} * 1000))
    done
}

# One run of $1: its wall time, start to end of the process, then its
# processor time, which a busy machine disturbs less; both in microseconds.
time_us() {
    local cpu0 start end
    children_cpu_us
    cpu0=$children_us
    start=$EPOCHREALTIME
    "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
    end=$EPOCHREALTIME
    children_cpu_us
    echo "$((${end/./} - ${start/./})) $((children_us - cpu0))"
}

# Both once first, so that both read their files from the cache.
run_render || { echo "graph2d-render failed" >&2; exit 1; }
run_gnuplot || { echo "gnuplot failed" >&2; exit 1; }
for _ in $(seq "$runs"); do
    time_us run_render >>render.us
    time_us run_gnuplot >>gnuplot.us
done

# Median of column $2 of file $1.
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
awk -v rw="$(median render.us 1)" -v gw="$(median gnuplot.us 1)" \
    -v rc="$(median render.us 2)" -v gc="$(median gnuplot.us 2)" -v n="$runs" 'BEGIN {
    printf "median of %d runs each, interleaved     wall time   processor time\n", n
    printf "  graph2d-render                       %8.2f ms      %8.2f ms\n", rw / 1000, rc / 1000
    printf "  gnuplot                              %8.2f ms      %8.2f ms\n", gw / 1000, gc / 1000
    printf "  ratio (goal: wall at most 0.2)       %8.3f         %8.3f\n", rw / gw, rc / gc
}'
