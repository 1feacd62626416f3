#!/usr/bin/env bash
# Under a window manager (openbox) on a private X server: the splash becomes the active window, so
# that a character key closes it at once and the main window comes, before the splash's timer.
set -uo pipefail
program=$1
work=$(mktemp -d)
xvfb=
manager=
started=
cleanup() {
    [ -n "$started" ] && kill "$started" 2>/dev/null
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

source "$(dirname "$0")/../support/private_display.sh"
start_private_display 1024x768x24
HOME=$work XDG_CONFIG_HOME=$work/config openbox --sm-disable >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" "$program" >/dev/null 2>&1 &
started=$!
splash=
for _ in $(seq 200); do
    splash=$(xdotool search --onlyvisible --pid "$started" 2>/dev/null | head -1) || true
    [ -n "$splash" ] && break
    sleep 0.01
done
[ -n "$splash" ] || fail "no splash"
active=
for _ in $(seq 40); do
    active=$(xdotool getactivewindow 2>/dev/null) || true
    [ "$active" = "$splash" ] && break
    sleep 0.01
done
[ "$active" = "$splash" ] || fail "the splash is not the active window (active: ${active:-none})"

xdotool key a
main=
for _ in $(seq 60); do
    main=$(xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | head -1) || true
    [ -n "$main" ] && break
    sleep 0.01
done
[ -n "$main" ] || fail "no main window soon after a key on the splash"
echo "under a window manager: the splash is active and a key brings the main window"
