#!/usr/bin/env bash
# Checks that every program under a Windows build's folder imports system
# DLLs alone (those of Windows itself and of its C run-time msvcrt), so that
# it runs from a copied folder, and that it loads at a random address above
# 4 GB with data that cannot run (ASLR with its relocations, DEP); prints
# each one's size stripped.
#     check-imports.sh OBJDUMP STRIP FOLDER
set -euo pipefail
objdump=$1 strip=$2 folder=$3

# Windows' own DLLs, in lower case.
allowed=(advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll
    kernel32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shcore.dll shell32.dll
    shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll)

mapfile -t programs < <(find "$folder" -name '*.exe' -type f | sort)
[ ${#programs[@]} -gt 0 ] || { echo "no .exe under $folder"; exit 1; }
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
status=0
for program in "${programs[@]}"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    for dll in $dlls; do
        if [[ " ${allowed[*]} " != *" $dll "* ]]; then
            echo "$(basename "$program") imports $dll, which is not a system DLL"
            status=1
        fi
    done
    headers=$("$objdump" -p -h "$program")
    for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        if ! grep -qw "$flag" <<<"$headers"; then
            echo "$(basename "$program") lacks $flag"
            status=1
        fi
    done
    if ! grep -q ' \.reloc ' <<<"$headers"; then
        echo "$(basename "$program") has no relocations, so it cannot move"
        status=1
    fi
    "$strip" -o "$scratch" "$program"
    echo "$(basename "$program"): $(stat -c %s "$scratch") bytes stripped; imports" $dlls
done
exit $status
