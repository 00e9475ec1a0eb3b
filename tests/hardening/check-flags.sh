#!/usr/bin/env bash
# The compile flags of a native build's sources, as cmake/Hardening.cmake sets
# them. KIND says which build:
#   optimised  canaries, stack clash probes, position-independent code, _FORTIFY_SOURCE=2
#   plain      the same without _FORTIFY_SOURCE (sanitized or unoptimised builds)
#   mingw      canaries and _FORTIFY_SOURCE=2 (MinGW has no stack clash probes or PIE)
# and none of it in the emscripten build of the web site's core, if given.
#     check-flags.sh BUILD_DIR KIND [WEB_BUILD_DIR]
set -euo pipefail
build=$1 kind=$2 web=${3:-}
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "hardening_flags: $*" >&2
    exit 1
}

# The compiles of the programs' sources (src/), one line each.
compiles_of() {
    grep -F -e " -c $source/src/" "$1/compile_commands.json" ||
        fail "no compile of src/ in $1/compile_commands.json"
}

native=$(compiles_of "$build")
echo "$(wc -l <<<"$native") compiles of src/ in $build"
case $kind in
optimised) required=(-fstack-protector-strong -fstack-clash-protection -fPIE -D_FORTIFY_SOURCE=2) absent=() ;;
plain) required=(-fstack-protector-strong -fstack-clash-protection -fPIE) absent=(-D_FORTIFY_SOURCE=2) ;;
mingw) required=(-fstack-protector-strong -D_FORTIFY_SOURCE=2) absent=() ;;
*) fail "unknown kind of build: $kind" ;;
esac
for flag in "${required[@]}"; do
    if lacking=$(grep -v -e " $flag " <<<"$native"); then
        fail "a compile lacks $flag: $(head -n1 <<<"$lacking")"
    fi
done
for flag in "${absent[@]}"; do
    if having=$(grep -e " $flag " <<<"$native"); then
        fail "a compile has $flag: $(head -n1 <<<"$having")"
    fi
done

if [ -n "$web" ]; then
    wasm=$(compiles_of "$web")
    echo "$(wc -l <<<"$wasm") compiles of src/ in $web"
    if having=$(grep -E -e ' -fstack-(protector|clash)|_FORTIFY_SOURCE|-fPIE ' <<<"$wasm"); then
        fail "the WebAssembly build hardens a compile: $(head -n1 <<<"$having")"
    fi
fi
echo "hardening_flags: as cmake/Hardening.cmake sets them"
