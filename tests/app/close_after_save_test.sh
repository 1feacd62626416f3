#!/usr/bin/env bash
# The real program under a window manager on a private X server, as a user works it: a preview of
# a 100 MB footer, Save As chosen while the box fills, a path typed into the dialog once it comes,
# Enter, and Alt+F4 at once. The process ends with status 0 once the write has finished: the file
# holds the whole text, and no temporary file is left beside it.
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
wait_for() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

mkdir "$work/program" "$work/saved"
cp "$program" "$work/program/zettori"
python3 -c 'import sys; sys.stdout.buffer.write((b"x" * 78 + b"\r\n") * (100 * 2**20 // 80))' \
    >"$work/program/fot.dat"

source "$(dirname "$0")/../support/private_display.sh"
start_private_display 1024x768x24
HOME=$work XDG_CONFIG_HOME=$work/config openbox --sm-disable >/dev/null 2>&1 &
manager=$!
wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'

HOME=$work QT_QPA_PLATFORM=xcb "$work/program/zettori" >/dev/null 2>&1 &
started=$!
splash() { xdotool search --onlyvisible --pid "$started" 2>/dev/null | head -1; }
splash_shown() { [ -n "$(splash)" ]; }
splash_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(splash)" ]; }
main_window() { xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | head -1; }
main_shown() { [ -n "$(main_window)" ]; }
wait_for 200 splash_shown || fail "no splash"
wait_for 100 splash_active || fail "the splash is not the active window"
xdotool key a
wait_for 100 main_shown || fail "no main window"
main=$(main_window)
xdotool windowactivate --sync "$main"
# From the first field to the preview button, and Save As at once.
xdotool key --delay 20 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space alt+f s
# The title is Japanese, which xdotool's own match misses in a locale without UTF-8, as a new
# system has; the shell compares the bytes.
dialog_shown() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$started" --name . 2>/dev/null); do
        case $(xdotool getwindowname "$window" 2>/dev/null) in *保存* | *Save*) return 0 ;; esac
    done
    return 1
}
dialog_gone() { ! dialog_shown; }
# The dialog comes once the 100 MB have filled the box, which takes a slow machine busy with other
# tests far longer than a fast one: up to three minutes, within the test's limit of five.
wait_for 3600 dialog_shown || fail "no save dialog after the preview"
sleep 0.5
xdotool type --delay 10 "$work/saved/readme.txt"
xdotool key Return
wait_for 100 dialog_gone || fail "the save dialog stayed"
xdotool windowactivate --sync "$main" key alt+F4
wait "$started"
status=$?
started=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ -f "$work/saved/readme.txt" ] || fail "no file saved"
leftovers=$(ls -A "$work/saved" | grep -vx readme.txt)
[ -z "$leftovers" ] || fail "left beside the file: $leftovers"
expected=$(($(stat -c %s "$work/program/hed.dat") + $(stat -c %s "$work/program/fot.dat") + 2))
actual=$(stat -c %s "$work/saved/readme.txt")
[ "$actual" -eq "$expected" ] || fail "the file holds $actual bytes, not $expected"
cat "$work/program/hed.dat" "$work/program/fot.dat" >"$work/expected"
printf '\r\n' >>"$work/expected"
cmp -s "$work/saved/readme.txt" "$work/expected" || fail "the file is not the previewed text"
echo "closed right after Save As: the whole file is written and nothing is left beside it"
