#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds it from the build tree,
# its contents are listed and checked, its desktop entry and AppStream
# metainfo validated, its changelog read, its programs' hardening read back
# with readelf, lintian run on it as a distribution would, and the
# graph2d-render unpacked from it must write the same PNG file, byte for
# byte, as the build tree's.
#
# usage: package-deb.sh BUILD_DIR BUILT_GRAPH2D_RENDER SCRATCH_DIR PROJECT_VERSION
set -euo pipefail

build=$1
built_render=$2
scratch=$3
project_version=$4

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
# The name carries the project's version alone and the machine's architecture.
[ "$(basename "$deb")" = "graph2d_${project_version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package is $(basename "$deb"), not graph2d_${project_version}_<arch>.deb"

echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$scratch/contents"

metainfo=usr/share/metainfo/io.github.graph2d.graph2d.metainfo.xml
desktop=usr/share/applications/graph2d.desktop
doc=usr/share/doc/graph2d
programs=(usr/bin/graph2d usr/bin/graph2d-render)
for path in "${programs[@]}" "$desktop" \
    usr/share/icons/hicolor/scalable/apps/graph2d.svg "$metainfo" \
    usr/share/man/man1/graph2d.1.gz usr/share/man/man1/graph2d-render.1.gz \
    "$doc/copyright" "$doc/changelog.gz"; do
    grep -q " \./$path\$" "$scratch/contents" || fail "the package lacks /$path"
done

# Dependencies come from the binaries (dpkg-shlibdeps), so the libraries they
# link are named.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 zlib1g libqt6widgets6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/$desktop" || fail "desktop-file-validate failed"
# The desktop's menu lists graph2d under Education and Math.
grep -qE '^Categories=(.*;)?Education;(.*;)?Math;' "$scratch/root/$desktop" ||
    fail "the desktop entry is not in Education and Math"
# The project has no address of its own, so the package names no homepage.
[ -z "$(dpkg-deb --field "$deb" Homepage)" ] || fail "the package names a homepage"
# Its maintainer is the one the build was configured with.
maintainer=$(sed -n 's/^GRAPH2D_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ -n "$maintainer" ] && [ "$(dpkg-deb --field "$deb" Maintainer)" = "$maintainer" ] ||
    fail "the package's maintainer is $(dpkg-deb --field "$deb" Maintainer), not '$maintainer'"
appstreamcli validate --no-net "$scratch/root/$metainfo" || fail "appstreamcli validate failed"
grep -q '<project_license>MIT</project_license>' "$scratch/root/$metainfo" ||
    fail "the metainfo does not name the MIT licence"

# The changelog is Debian's format and its newest entry is the package's version.
version=$(dpkg-deb --field "$deb" Version)
gunzip -c "$scratch/root/$doc/changelog.gz" >"$scratch/changelog"
newest=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) || fail "the changelog does not parse"
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, the package $version"

# Every licence a Files paragraph of the copyright file names has its text.
awk '/^Files:/ { files = 1 } /^$/ { files = 0 }
     /^License:/ { name = $2; if (files) used[name] = 1; else text[name] = 1 }
     END { for (n in used) if (!(n in text)) { print "no text for the licence " n; bad = 1 }
           exit bad }' "$scratch/root/$doc/copyright" || fail "the copyright file lacks a licence text"
grep -q '^License: Bitstream-Vera$' "$scratch/root/$doc/copyright" ||
    fail "the copyright file does not cover the glyph table from DejaVu Sans"

# The installed programs are hardened: position-independent, full RELRO with
# BIND_NOW, stack canaries and fortified calls; and stripped of .comment.
for program in "${programs[@]}"; do
    file=$scratch/root/$program
    dynamic=$(readelf -dW "$file")
    grep -q 'FLAGS_1).*PIE' <<<"$dynamic" || fail "/$program is not a PIE"
    grep -qE '\(FLAGS\).*BIND_NOW|FLAGS_1\).* NOW' <<<"$dynamic" || fail "/$program lacks BIND_NOW"
    readelf -lW "$file" | grep -q GNU_RELRO || fail "/$program lacks RELRO"
    symbols=$(readelf --dyn-syms -W "$file")
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "/$program has no stack canary"
    grep -qE ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "/$program calls no fortified function"
    ! readelf -SW "$file" | grep -q ' \.comment ' || fail "/$program keeps its .comment section"
done

# The x87 program is for the tests and benchmarks; the package leaves it out.
! grep -q 'graph2d-render-x87' "$scratch/contents" || fail "the package holds graph2d-render-x87"
# The manual page the README reads with man -l.
[ -s "$build/docs/man/graph2d-render.1" ] || fail "no $build/docs/man/graph2d-render.1"

# lintian as a distribution runs it. Errors and warnings fail, and so does any
# hardening tag, even an overridden one (--show-overrides prints those too).
# The package overrides no tag; one that must be would go, with its reason,
# into an overrides file installed as /usr/share/lintian/overrides/graph2d.
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
lintian_status=0
lintian -E -I --pedantic --show-overrides "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" ||
    lintian_status=$?
cat "$scratch/lintian" "$scratch/lintian.err"
[ "$lintian_status" -le 1 ] || fail "lintian could not check the package"
! grep -E '^[EW]: ' "$scratch/lintian" || fail "lintian reports errors or warnings"
! grep -E ' hardening-' "$scratch/lintian" || fail "lintian reports a hardening tag"

cd "$scratch"
"$scratch/root/usr/bin/graph2d-render" --output unpacked.png || fail "the unpacked graph2d-render failed"
"$built_render" --output built.png || fail "the built graph2d-render failed"
cmp unpacked.png built.png || fail "the unpacked graph2d-render draws another PNG than the build tree's"
echo "package_deb: the package installs, validates, passes lintian and draws the same PNG"
