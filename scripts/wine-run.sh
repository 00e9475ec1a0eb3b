#!/usr/bin/env bash
# Runs a Windows program of the build under wine in the scratch prefix of
# scripts/wine-env.sh, with the caller's stdin, stdout and stderr, and exits
# with its exit code. The Windows build's CMAKE_CROSSCOMPILING_EMULATOR.
#     scripts/wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
graph2d_wine_start
exec wine "$@"
