# Sourced by the tests that run the real program on an X server of their own.

# Starts Xvfb with a screen of the size given ("1024x768x24") and Xvfb's further options after it,
# waits until it answers, and exports its DISPLAY. The server's process is in xvfb, for the
# caller's clean-up; its number is written into $work.
start_private_display() {
    local screen=$1
    shift
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}
