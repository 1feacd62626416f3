#!/usr/bin/env bash
# prepare_prefix.sh <Wine prefix>
# Makes the Wine prefix that the Windows tests share, afresh for every run, from a template made
# once beside it (<prefix>.template), which the tests with a display of their own copy too. The
# template is a Japanese Windows 10 as far as the tests can see it: its user locale is Japanese
# (0411), with the region settings that Japanese Windows ships (japanese_international.reg), and
# it has the Japanese fonts of a Japanese Windows (japanese_fonts.reg). They belong to the test
# machine, not to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
template=$prefix.template
# The locale of every test too: Wine rewrites the region settings from its own data whenever a
# program starts in another locale than the one they were made in.
wine() {
    ZETTORI_WINEPREFIX=$template ZETTORI_WINE_LOCALE=ja_JP.UTF-8 "$here/../../cmake/wine-run" "$@"
}

# regedit reads version 5 files as UTF-16 with CR LF line ends.
import_registry() {
    local registry=$template/$1
    { printf '\xff\xfe'; sed 's/$/\r/' "$here/$1" | iconv -f UTF-8 -t UTF-16LE; } >"$registry"
    wine regedit /S 'Z:'"${registry//\//\\}"
}

[ -f "$template/system.reg" ] || wine wineboot --init
# The oldest Windows the program runs on, rather than the Windows 7 that Wine says it is.
wine winecfg /v win10
import_registry japanese_international.reg
import_registry japanese_fonts.reg
wine wineserver --wait

shared() { ZETTORI_WINEPREFIX=$prefix "$here/../../cmake/wine-run" "$@"; }
shared wineserver --kill 2>/dev/null || true
rm -rf "$prefix"
cp -a "$template" "$prefix"
# One session for the whole run, rather than one that starts and ends with every test; it ends
# by itself half a minute after the last test.
shared wineserver --persistent=30 </dev/null >/dev/null 2>&1
echo "Wine prefix ready: $prefix"
