#!/usr/bin/env bash
# Runs every benchmark binary of a build tree: each core's benchmarks on the
# default arithmetic (the software number) first, then the same on the x87
# (the _x87 programs) where it exists; at the end the default formula's time
# per evaluation and the whole Draw on each backend, side by side.
set -euo pipefail
build=${1:-build/release}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    name=$(basename "$b")
    echo "== $name"
    "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json
done

echo "== the two backends (fastest repetition, processor time)"
python3 - "$out" <<'PY'
import json, os, sys
def fastest(program, name):
    path = os.path.join(sys.argv[1], program + ".json")
    if not os.path.exists(path):
        return None
    runs = [b for b in json.load(open(path))["benchmarks"]
            if b.get("run_name") == name and b.get("run_type") == "iteration"]
    return min(runs, key=lambda b: b["cpu_time"]) if runs else None
for program, name, per in (("bench_expression", "BM_EvaluatePostfix", 500), ("bench_plot", "BM_WholeDraw", 1)):
    soft, x87 = fastest(program, name), fastest(program + "_x87", name)
    if not soft:
        continue
    unit = soft["time_unit"]
    line = f"{name}: software number {soft['cpu_time'] / per:.1f} {unit}"
    if x87:
        line += f", x87 {x87['cpu_time'] / per:.1f} {unit}, ratio {soft['cpu_time'] / x87['cpu_time']:.2f}"
    print(line + (" per evaluation" if per > 1 else " per Draw"))
PY
