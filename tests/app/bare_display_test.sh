#!/usr/bin/env bash
# The program starts on an X server that has no other client. Such a server resets when its last
# client leaves, and with -terminate it ends instead: the program's own check for a display must
# not be that last client before Qt's connection is open, or Qt finds no display and aborts.
set -uo pipefail
program=$1
starts=${2:-10}
work=$(mktemp -d)
xvfb=
started=
cleanup() {
    [ -n "$started" ] && kill "$started" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts a private X server with the given options and sets DISPLAY, without connecting to it:
# the program is to be its first client. The server's audit names each client that connects.
start_display() {
    rm -f "$work/display" "$work/audit"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -audit 4 "$@" 3>"$work/display" \
        >"$work/audit" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "bare_display_test: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}

stop_display() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
}

# Starts the program and, once it holds a connection to the display of its own, so that no client
# of the test can be the server's last, waits up to 30 seconds for its main window; until then
# nothing else connects, however slow the machine. Sets outcome to the program's exit status and
# first words when it ended before, and to nothing when the window came.
start_program() {
    QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" "$program" >"$work/output" 2>&1 &
    started=$!
    outcome=
    for _ in $(seq 300); do
        kill -0 "$started" 2>/dev/null || break
        grep -q "connected from .*pid=$started )" "$work/audit" && break
        sleep 0.1
    done
    local window=
    for _ in $(seq 300); do
        kill -0 "$started" 2>/dev/null || break
        window=$(xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -n "$window" ]; then
        kill "$started"
        wait "$started" 2>/dev/null
    else
        wait "$started" 2>/dev/null
        outcome="status $?: $(head -1 "$work/output")"
    fi
    started=
}

failures=0
expect_window() {
    [ -z "$outcome" ] || { echo "FAIL: $1: $outcome"; failures=$((failures + 1)); }
}

start_display -terminate
start_program
expect_window "on a server that ends with its last client"
stop_display

for start in $(seq "$starts"); do
    start_display
    start_program
    expect_window "start $start on a bare server"
    stop_display
done

[ "$failures" -eq 0 ] || exit 1
echo "bare display: the main window came on a server that ends with its last client, and in" \
    "$starts starts on one that resets"
