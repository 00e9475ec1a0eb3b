#!/usr/bin/env bash
# NEWS as the build reads it (cmake/News.cmake): the Debian changelog and the
# AppStream releases made from a table of NEWS files, and the NEWS files the
# build refuses.
#
# usage: news.sh SCRATCH_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0

fail() {
    echo "news: $*" >&2
    failures=$((failures + 1))
}

# Runs the driver on NEWS text $2 for project version $1; the changelog is
# $scratch/changelog. Returns the driver's status; its messages are in
# $scratch/messages.
run() {
    printf '%s' "$2" >"$scratch/NEWS"
    rm -f "$scratch/changelog" "$scratch/changelog.releases"
    cmake -DNEWS_DIR="$scratch" -DVERSION="$1" -DOUTPUT="$scratch/changelog" \
        -P "$here/NewsDriver.cmake" >"$scratch/messages" 2>&1
}

# Two versions, the newer first, with a preamble, a list item over two lines
# and a semicolon, which CMake's lists must not eat.
two='Preamble, not an entry.

graph2d 1.1 (2027-01-05)

* Keywords=plot;graph; in the desktop entry.
* A second line
  that goes on.

graph2d 1.0 (2026-12-16)

* The first release.
'
if run 1.1 "$two"; then
    [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = 1.1 ] ||
        fail "the newest changelog entry is not 1.1"
    [ "$(dpkg-parsechangelog -l "$scratch/changelog" --format rfc822 --all | grep '^Version:' |
        tr '\n' ' ')" = "Version: 1.1 Version: 1.0 " ] ||
        fail "the changelog's versions are not 1.1 1.0"
    grep -qx '  \* Keywords=plot;graph; in the desktop entry\.' "$scratch/changelog" ||
        fail "the semicolons or the indentation of an item were lost"
    grep -qx '    that goes on\.' "$scratch/changelog" || fail "a continuation line lost its indentation"
    grep -q 'Preamble' "$scratch/changelog" && fail "the preamble went into the changelog"
    grep -qx ' -- Test Packager <packager@graph2d.invalid>  Tue, 05 Jan 2027 12:00:00 +0000' \
        "$scratch/changelog" || fail "the 1.1 entry's signature line is wrong"
    printf '<release version="1.1" date="2027-01-05"/>\n    <release version="1.0" date="2026-12-16"/>\n' |
        cmp -s - "$scratch/changelog.releases" || fail "the AppStream releases are wrong"
else
    cat "$scratch/messages" >&2
    fail "two versions were refused"
fi

# The changelog's dates, weekday included, against date(1): leap days, the
# months before March (counted with the year before), ends of years and
# centuries.
for day in 1970-01-01 2000-02-29 2001-02-28 2024-03-01 2026-12-16 2027-01-05 2099-12-31 2100-03-01; do
    if run 1.0 "graph2d 1.0 ($day)
* An entry.
"; then
        expected=$(LC_ALL=C date -u -R -d "$day 12:00")
        actual=$(dpkg-parsechangelog -l "$scratch/changelog" -S Date)
        [ "$actual" = "$expected" ] || fail "$day: the changelog says '$actual', date(1) '$expected'"
    else
        cat "$scratch/messages" >&2
        fail "$day: refused"
    fi
done

# What the build refuses, with the words that must be in its message.
refused() {
    local name=$1 version=$2 text=$3 words=$4
    if run "$version" "$text"; then
        fail "$name: accepted"
    elif ! grep -q "$words" "$scratch/messages"; then
        cat "$scratch/messages" >&2
        fail "$name: refused without saying '$words'"
    fi
}
refused "another version" 1.2 "$two" "the project's version is"
refused "no entry" 1.0 $'Only a preamble.\n' "NEWS has no entry"
refused "an empty entry" 1.0 $'graph2d 1.0 (2026-12-16)\n\n' "says nothing"
refused "dates out of order" 1.1 $'graph2d 1.1 (2026-01-05)\n* b\n\ngraph2d 1.0 (2026-12-16)\n* a\n' \
    "must be newer"
refused "versions out of order" 1.0 $'graph2d 1.0 (2027-01-05)\n* b\n\ngraph2d 1.1 (2026-12-16)\n* a\n' \
    "must be newer"

[ "$failures" -eq 0 ] || exit 1
echo "news: the changelog and releases are made from NEWS, and bad NEWS files are refused"
