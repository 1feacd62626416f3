#!/usr/bin/env bash
# prepare_prefix.sh <Wine prefix>
# Makes the Wine prefix that the Windows tests share, afresh for every run, from a template made
# once beside it (<prefix>.template), which the tests with a display of their own copy too. The
# template is a Windows 10 with the Japanese fonts of a Japanese Windows as far as the tests can
# see them (japanese_fonts.reg); they belong to the test machine, not to the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
template=$prefix.template
wine() { ZETTORI_WINEPREFIX=$template "$here/../../cmake/wine-run" "$@"; }

[ -f "$template/system.reg" ] || wine wineboot --init
# The oldest Windows the program runs on, rather than the Windows 7 that Wine says it is.
wine winecfg /v win10
# regedit reads version 5 files as UTF-16 with CR LF line ends.
registry=$template/japanese_fonts.reg
{ printf '\xff\xfe'; sed 's/$/\r/' "$here/japanese_fonts.reg" | iconv -f UTF-8 -t UTF-16LE; } >"$registry"
wine regedit /S 'Z:'"${registry//\//\\}"
wine wineserver --wait

shared() { ZETTORI_WINEPREFIX=$prefix "$here/../../cmake/wine-run" "$@"; }
shared wineserver --kill 2>/dev/null || true
rm -rf "$prefix"
cp -a "$template" "$prefix"
# One session for the whole run, rather than one that starts and ends with every test; it ends
# by itself half a minute after the last test.
shared wineserver --persistent=30 </dev/null >/dev/null 2>&1
echo "Wine prefix ready: $prefix"
