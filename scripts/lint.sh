#!/usr/bin/env bash
# clang-tidy over every .cpp in src/, tests/, bench/, fuzz/ and tools/ with the
# project's .clang-tidy; any finding fails. tests/ has its own, which inherits
# the root one and leaves out the static analyzer; tests/desktop, tests/windows
# and bench/ add their frameworks' and system interfaces' own forms. Each file
# says why.
# Usage: scripts/lint.sh [build-dir] (default build/release).
#
# Each source is read with the compile command of the build that compiles it:
# the native build (both arithmetic backends on x86-64: the software number
# and, for the programs that compare, the x87 one; the tests, benchmarks, glyph
# baker and the fuzz targets' shared part), else the x87 build (build/x87),
# else the emscripten build inside it (web-build, WebBinding.cpp), read with
# emscripten's own target and sysroot, else the Windows build (build/windows,
# the Win32 sources and its test program), read with MinGW-w64's target and
# C++ library, else the Windows build's tests built for the build machine
# (build/windows/host-tools/render-tests), else the fuzz build (build/fuzz,
# configured by `make lint`; the libFuzzer entry points). A source that no
# build compiles is an error, so nothing is left out silently. Findings are
# shown for the sources and for the project's own headers (which the core's
# sources reach through their layers' include roots in the build), not for
# Qt's or the generated ones.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
jobs="${LINT_JOBS:-2}"
tidy="${CLANG_TIDY:-clang-tidy}"

databases=("$build")
[ -f "$root/build/x87/compile_commands.json" ] && databases+=("$root/build/x87")
[ -f "$build/web-build/compile_commands.json" ] && databases+=("$build/web-build")
windows="$root/build/windows"
[ -f "$windows/compile_commands.json" ] && databases+=("$windows")
host_tests="$windows/host-tools/render-tests"
[ -f "$host_tests/compile_commands.json" ] && databases+=("$host_tests")
[ -f "$root/build/fuzz/compile_commands.json" ] && databases+=("$root/build/fuzz")

# The build each source is linted with: the first database that compiles it.
mapfile -t sources < <(cd "$root" && find src tests bench fuzz tools -name '*.cpp' | sort)
plan="$(mktemp)"
logs="$(mktemp -d)"
trap 'rm -rf "$plan" "$logs"' EXIT
missing=()
for source in "${sources[@]}"; do
    found=""
    for database in "${databases[@]}"; do
        if grep -qF "\"file\": \"$root/$source\"" "$database/compile_commands.json"; then
            found="$database"
            break
        fi
    done
    if [ -z "$found" ]; then
        missing+=("$source")
    else
        printf '%s\t%s\n' "$found" "$source" >>"$plan"
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "lint: no build compiles ${missing[*]} (build $build first; the web core needs emscripten, the Win32 sources and the Windows tests make windows, the fuzz targets cmake --preset fuzz)" >&2
    exit 2
fi

# emscripten's compiler adds its target and sysroot itself; clang-tidy needs
# them spelled out (its LLVM options are the compiler's business, not ours).
web_args=""
if [ -f "$build/web-build/compile_commands.json" ]; then
    for flag in $(em++ --cflags | sed -E 's/-mllvm +[^ ]+//g'); do
        web_args+=" --extra-arg-before=$flag"
    done
fi

# clang finds MinGW-w64's C headers by the target, but not the C++ library of
# Debian's posix-threads compiler; those folders come from the compiler itself.
windows_args=""
if [ -f "$windows/compile_commands.json" ]; then
    windows_args="--extra-arg-before=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++"
    for dir in $(echo | x86_64-w64-mingw32-g++-posix -E -x c++ - -v 2>&1 |
        sed -n 's|^ \(/.*/include/c++[^ ]*\)$|\1|p'); do
        windows_args+=" --extra-arg=-isystem$(realpath "$dir")"
    done
fi

export root tidy logs web_args windows_args windows build
lint_one() {
    local database="$1" source="$2" extra=() more=()
    # The native builds are compiled by GCC, whose constant evaluation has no
    # step limit; clang needs the one the clang builds set.
    extra+=(--extra-arg=-fconstexpr-steps=100000000)
    if [ "$database" = "$build/web-build" ]; then
        read -r -a extra <<<"$web_args"
    elif [ "$database" = "$windows" ]; then
        read -r -a more <<<"$windows_args"
        extra+=("${more[@]}")
    fi
    local log="$logs/$(echo "$source" | tr / _).log"
    if ! "$tidy" -p "$database" --quiet --header-filter="^($root/(src|tests|bench|fuzz|tools)/|.*/include-roots/)" "${extra[@]}" \
        "$root/$source" >"$log" 2>"$log.err"; then
        touch "$log.failed"
    fi
}
export -f lint_one
echo "lint: clang-tidy over ${#sources[@]} sources, $jobs at a time"
tr '\t' '\n' <"$plan" | xargs -d '\n' -n 2 -P "$jobs" bash -c 'lint_one "$1" "$2"' _

# Headers are read once per source that includes them: each finding once.
cat "$logs"/*.log | awk '
    /^\/.*:[0-9]+:[0-9]+: (warning|error): / { keep = !seen[$0]++; if (keep) found++ }
    keep { print }
    END { print "lint: " found + 0 " finding(s)" > "/dev/stderr" }'
if compgen -G "$logs/*.failed" >/dev/null; then
    # A source that clang-tidy could not read says so on its error output.
    for failed in "$logs"/*.failed; do
        grep -v -E '^[0-9]+ warnings? (generated|treated as errors)\.$|^Error while processing ' \
            "${failed%.failed}.err" || true
    done
    echo "lint: failed" >&2
    exit 1
fi
echo "lint: clean"
