#!/usr/bin/env bash
# graph2d's MSI under wine, in a scratch prefix on a private X server: it
# refuses to install on a Windows before 10 version 1607, an older build of
# the same package installs silently, the MSI replaces it
# (one graph2d in Program Files and in the uninstall list, at the new
# version), the installed graph2d.exe starts and shows its windows and ends
# with Exit, the Start-menu shortcut is there, and the silent removal leaves
# nothing behind in Program Files or the uninstall list.
#
# usage: msi.sh MSI WXS STAGE_DIR ARTIFACT_DIR
# WXS and STAGE_DIR (the folder the MSI was made from) let the test make the
# older version itself with wixl. Needs: wine, wixl, Xvfb, xdotool.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/shell-test.sh"

expect_arguments "MSI WXS STAGE_DIR ARTIFACT_DIR" "$@"
msi=$(realpath "$1")
wxs=$(realpath "$2")
stage=$(realpath "$3")
step_limit=${E2E_STEP_SECONDS:-30}

begin_test msi "$4" msi.log
mkdir -p "$artifacts/work"
work=$(realpath "$artifacts/work")
need_tools scripts/install-windows-deps.sh wine wineserver wixl Xvfb xdotool
[ -f "$msi" ] || fail "no such file: $msi"

start_private_display "$work" "$artifacts/xvfb.log" 1600x1000 || fail "Xvfb did not start"
start_wine "$work/prefix"
program_files=$WINEPREFIX/drive_c/Program\ Files/graph2d
# A per-machine install puts the shortcut in the common Start menu on
# Windows; wine's msiexec puts it in the user's.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/graph2d.lnk"
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/graph2d.lnk")
shortcut_made() { [ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ]; }

msiexec_quiet() {
    wine msiexec "$@" /qn </dev/null >>"$log" 2>&1
}
# The uninstall list's display names and versions of graph2d, one a line.
uninstall_entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s </dev/null 2>>"$log" |
        tr -d '\r' | awk '/^HKEY/ {key = $0} /DisplayName/ && /graph2d/ {name[key] = 1}
                          /DisplayVersion/ {version[key] = $NF}
                          END {for (k in name) print "graph2d " version[k]}'
}

# graph2d needs Windows 10 version 1607 or later: wine presents Windows 10
# (a new prefix may say Windows 7). On Windows 10 version 1511 (build 10586)
# the package refuses to install; wine's own build number is put back after.
# Right after the prefix is made, wine may not find winecfg yet (seen once
# in a full run of the Windows tests): tried again until the step's deadline.
present_windows10() { wine winecfg -v win10 </dev/null >>"$log" 2>&1; }
eventually present_windows10 || fail "winecfg could not present Windows 10"
build_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
set_build() {
    wine reg add "$build_key" /v CurrentBuildNumber /t REG_SZ /d "$1" /f /reg:64 </dev/null \
        >>"$log" 2>&1 || fail "cannot set CurrentBuildNumber to $1"
}
wine_build=$(wine reg query "$build_key" /v CurrentBuildNumber /reg:64 </dev/null 2>>"$log" |
    tr -d '\r' | awk '$1 == "CurrentBuildNumber" {print $NF}')
[ -n "$wine_build" ] || fail "wine's registry has no CurrentBuildNumber"
set_build 10586
if msiexec_quiet /i "$(winepath -w "$msi")"; then
    fail "the package installed on Windows build 10586"
fi
[ ! -e "$program_files" ] || fail "on Windows build 10586 the package put files in Program Files"
set_build "$wine_build"
say "ok: on Windows build 10586 the package refused to install (wine's build is $wine_build)"

# The same package at an older version, made from the same folder.
(cd "$stage" && wixl -a x64 -D Version=0.9 -o "$work/graph2d-0.9-x64.msi" "$wxs") >>"$log" 2>&1 ||
    fail "wixl could not make the older package"
msiexec_quiet /i "$(winepath -w "$work/graph2d-0.9-x64.msi")" || fail "the older package did not install"
[ "$(uninstall_entries)" = "graph2d 0.9.0" ] || [ "$(uninstall_entries)" = "graph2d 0.9" ] ||
    fail "after the older install the uninstall list holds: $(uninstall_entries)"
say "ok: the older package installed silently"

SECONDS_BEFORE=$SECONDS
msiexec_quiet /i "$(winepath -w "$msi")" || fail "msiexec /i $(basename "$msi") /qn failed"
say "ok: $(basename "$msi") installed silently in $((SECONDS - SECONDS_BEFORE)) s"
for file in graph2d.exe graph2d-render.exe README.md LICENSE.txt; do
    [ -f "$program_files/$file" ] || fail "Program Files\\graph2d has no $file"
done
cmp -s "$program_files/graph2d.exe" "$stage/graph2d.exe" || fail "the installed graph2d.exe is not the packaged one"
entries=$(uninstall_entries)
[ "$(echo "$entries" | wc -l)" -eq 1 ] && [[ $entries != *0.9* ]] ||
    fail "the new version did not replace the old one; the uninstall list holds: $entries"
say "ok: the new version replaced the old one ($entries)"
shortcut_made || fail "no Start-menu shortcut graph2d.lnk"
say "ok: the Start menu has graph2d"

# The installed program starts, shows its two windows and ends with Exit.
wine 'C:\Program Files\graph2d\graph2d.exe' </dev/null >>"$log" 2>&1 &
program_pid=$!
started+=("$program_pid")
panel=$(timeout "$step_limit" xdotool search --sync --onlyvisible --name '^y=f\(x\) control panel$' | head -n 1)
[ -n "$panel" ] || fail "the installed graph2d.exe showed no control panel"
timeout "$step_limit" xdotool search --sync --onlyvisible --name '^Function y=f\(x\)$' >/dev/null ||
    fail "the installed graph2d.exe showed no plane window"
xdotool mousemove --window "$panel" 114 20 click 1 # Exit
ended() { ! running "$program_pid"; }
eventually ended || fail "the installed graph2d.exe did not end on Exit"
wait "$program_pid"
status=$?
[ "$status" -eq 0 ] || fail "the installed graph2d.exe ended with $status"
say "ok: the installed graph2d.exe ran and ended with exit code 0"

msiexec_quiet /x "$(winepath -w "$msi")" || fail "msiexec /x /qn failed"
[ ! -e "$program_files" ] || fail "Program Files\\graph2d is still there: $(ls -A "$program_files")"
! shortcut_made || fail "the Start-menu shortcut is still there"
[ -z "$(uninstall_entries)" ] || fail "the uninstall list still holds $(uninstall_entries)"
say "ok: msiexec /x removed graph2d, its shortcut and its uninstall entry"
say "msi: all checks passed"
