#!/usr/bin/env bash
# with_display.sh <command>...
# Runs command with a Wine prefix and an X server of its own: a copy of the template of the shared
# prefix ZETTORI_WINEPREFIX (prepare_prefix.sh), since Wine ties a prefix's session to the display
# of its first program, and windows on the screen and programs installed stay out of the other
# tests' way.
set -euo pipefail
work=$(mktemp -d -p "$(dirname "$ZETTORI_WINEPREFIX")")
xvfb=
cleanup() {
    ZETTORI_WINEPREFIX=$work/prefix "$(dirname "$0")/../../cmake/wine-run" wineserver --kill || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

cp -a "$ZETTORI_WINEPREFIX.template" "$work/prefix"
# A server that keeps its state when its last client leaves, as the test's tools come and go.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "with_display: Xvfb did not start" >&2; exit 1; }
export ZETTORI_WINEPREFIX=$work/prefix
export ZETTORI_WINE_DISPLAY=":$(cat "$work/display")"
"$@"
