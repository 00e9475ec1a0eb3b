#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from the build tree,
# its contents are listed and checked, its desktop entry and AppStream
# metainfo validated, and the graph2d-render unpacked from it must write the
# same PNG file, byte for byte, as the build tree's.
#
# usage: package-deb.sh BUILD_DIR BUILT_GRAPH2D_RENDER SCRATCH_DIR
set -euo pipefail

build=$1
built_render=$2
scratch=$3

fail() {
    echo "package_deb: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"

# Package output and cpack's staging stay in the scratch folder.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
fi
debs=("$scratch"/out/graph2d_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one graph2d_*.deb, found: ${debs[*]}"
deb=${debs[0]}

echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$scratch/contents"

metainfo=usr/share/metainfo/io.github.graph2d.graph2d.metainfo.xml
desktop=usr/share/applications/graph2d.desktop
for path in usr/bin/graph2d usr/bin/graph2d-render "$desktop" \
    usr/share/icons/hicolor/scalable/apps/graph2d.svg "$metainfo" \
    usr/share/man/man1/graph2d.1.gz usr/share/man/man1/graph2d-render.1.gz; do
    grep -q " \./$path\$" "$scratch/contents" || fail "the package lacks /$path"
done

# Dependencies come from the binaries (dpkg-shlibdeps), so the libraries they
# link are named.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libpng16-16 libqt6widgets6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/$desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net "$scratch/root/$metainfo" || fail "appstreamcli validate failed"

cd "$scratch"
"$scratch/root/usr/bin/graph2d-render" --output unpacked.png || fail "the unpacked graph2d-render failed"
"$built_render" --output built.png || fail "the built graph2d-render failed"
cmp unpacked.png built.png || fail "the unpacked graph2d-render draws another PNG than the build tree's"
echo "package_deb: the package installs, validates and draws the same PNG"
