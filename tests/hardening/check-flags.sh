#!/usr/bin/env bash
# The compile flags of a native build's sources, as cmake/Hardening.cmake sets
# them: stack canaries, stack clash probes and position-independent code
# always, _FORTIFY_SOURCE=2 in an optimised build unless it is sanitized; and
# none of it in the emscripten build of the web site's core, if there is one.
#     check-flags.sh BUILD_DIR FORTIFIED(ON|OFF) [WEB_BUILD_DIR]
set -euo pipefail
build=$1 fortified=$2 web=${3:-}

fail() {
    echo "hardening_flags: $*" >&2
    exit 1
}

# The compiles of the programs' sources, one line each.
compiles_of() {
    grep -E '"command": .* -c [^ ]*/src/' "$1/compile_commands.json" ||
        fail "no compile of src/ in $1/compile_commands.json"
}

native=$(compiles_of "$build")
echo "$(wc -l <<<"$native") compiles of src/ in $build"
required=(-fstack-protector-strong -fstack-clash-protection -fPIE)
absent=()
if [ "$fortified" = ON ]; then required+=(-D_FORTIFY_SOURCE=2); else absent+=(-D_FORTIFY_SOURCE=2); fi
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
