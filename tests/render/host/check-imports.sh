#!/usr/bin/env bash
# Checks that every program under a Windows build's folder imports system
# DLLs alone (those of Windows itself and of its C run-time msvcrt), so that
# it runs from a copied folder, and that it loads at a random address above
# 4 GB with data that cannot run (ASLR with its relocations, DEP); prints
# each one's size stripped. graph2d.exe must also carry its resources, its
# manifest at the project's VERSION.
#     check-imports.sh OBJDUMP STRIP FOLDER VERSION
set -euo pipefail
objdump=$1 strip=$2 folder=$3 version=$4
# The manifest's version has four numbers: 1.0 is 1.0.0.0.
IFS=. read -r -a parts <<<"$version"
while [ ${#parts[@]} -lt 4 ]; do parts+=(0); done
manifest_version=$(IFS=.; echo "${parts[*]:0:4}")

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
    # graph2d.exe carries its icon, version and manifest as resources (types
    # 14, 16 and 24 at the top of the resource tree), and the manifest names
    # the project's version and asks for common controls 6, the user's own
    # rights, per-monitor DPI awareness, long paths and the UTF-8 code page.
    if [ "$(basename "$program")" = graph2d.exe ]; then
        types=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$headers" |
            sed -n 's/^[0-9a-f]*   Entry: ID: \(0x[0-9a-f]*\),.*/\1/p')
        for type in 0x00000e 0x000010 0x000018; do
            if ! grep -qx "$type" <<<"$types"; then
                echo "graph2d.exe lacks resources of type $type"
                status=1
            fi
        done
        for text in "name=\"graph2d.graph2d\" version=\"$manifest_version\"" \
            'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
            'requestedExecutionLevel level="asInvoker"' PerMonitorV2 '>true</longPathAware>' \
            '>UTF-8</activeCodePage>'; do
            if ! grep -qaF -- "$text" "$program"; then
                echo "graph2d.exe's manifest lacks $text"
                status=1
            fi
        done
    fi
    "$strip" -o "$scratch" "$program"
    echo "$(basename "$program"): $(stat -c %s "$scratch") bytes stripped; imports" $dlls
done
exit $status
