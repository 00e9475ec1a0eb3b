#!/usr/bin/env bash
# Runs each fuzz target for the given number of seconds on a scratch copy of
# its seed corpus. Crashes, sanitizer reports and slow inputs (over 1 s) fail
# the run; the failing input is left in the scratch folder and its path printed.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
status=0
for target in formula plot; do
    mkdir -p "$scratch/$target/corpus" "$scratch/$target/artifacts"
    cp "$here/corpus/$target/"* "$scratch/$target/corpus/" 2>/dev/null || true
    echo "== fuzz_$target for ${seconds}s"
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$scratch/$target/artifacts/" \
        "$scratch/$target/corpus" 2>"$scratch/$target/log"; then
        tail -n 40 "$scratch/$target/log"
        echo "fuzz_$target failed; inputs in $scratch/$target/artifacts/"
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done' "$scratch/$target/log" | tail -n 2 || true
    fi
done
[ $status -eq 0 ] && rm -rf "$scratch"
exit $status
