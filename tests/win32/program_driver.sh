# Drives the Windows program under Wine as a person does, from the keyboard, on the X server that
# with_display.sh started; sourced by the program and installer tests. Windows are found by
# their titles, never by screen positions.
wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../cmake" && pwd)/wine-run
source "$(dirname "${BASH_SOURCE[0]}")/../support/real_program.sh"
export ZETTORI_WINE_LOCALE=ja_JP.UTF-8
export DISPLAY=$ZETTORI_WINE_DISPLAY
program=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wine() { "$wine_run" "$@"; }

# The Unix path of a Windows one in the prefix.
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# The user's %LOCALAPPDATA% as a Unix path, as Wine names it: after the user that USER names,
# who need not be the one the test runs as.
local_app_data() { unix_path "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"; }

# Starts a Windows program in the background, on the tests' clock; the rest of the arguments go
# to it.
start_program() {
    on_the_clock "$wine_run" "$@" >/dev/null 2>&1 &
    program=$!
}

# Ends the program when the test ends early.
stop_program() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    program=
}

# The first visible window that the window owner owns, a dialog or a message box, with the
# title given if one is.
wait_for_dialog() {
    local owner title=${2-} window
    owner=$(printf '0x%x' "$1")
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
            xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q "# $owner\$" || continue
            if [ $# -lt 2 ] || [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$title" ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no dialog ${title:+titled $title }of window $1"
}

# Waits until the window is no longer shown, so that the next keys go to the window under it.
wait_until_gone() {
    for _ in $(seq 300); do
        xdotool search --onlyvisible --classname . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "window $1 is still shown"
}

# The first visible window with the title given, a regular expression.
wait_for_window_named() {
    local window
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        [ -n "$window" ] && echo "$window" && return 0
        sleep 0.1
    done
    fail "no window titled $1"
}

# The main window, once the splash has handed over to it and is gone: until then the keys go
# to the splash.
wait_for_main_window() {
    local windows
    for _ in $(seq 300); do
        windows=$(xdotool search --onlyvisible --classname '^zettori\.exe$' 2>/dev/null || true)
        if [ "$(wc -w <<<"$windows")" -eq 1 ] &&
            [ "$(xdotool getwindowname "$windows" 2>/dev/null)" = Zettori ]; then
            focus "$windows"
            echo "$windows"
            return 0
        fi
        sleep 0.1
    done
    fail "no main window after the splash"
}

focus() {
    for _ in $(seq 50); do
        xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "cannot focus window $1"
}

keys() { xdotool key --delay 50 "$@"; }

# Copies the text of the box that has the focus, as a user does with Ctrl+C, into $work/told, and
# copies it again while the clipboard does not yet hold text (a fixed string). The tool that
# reads the clipboard is $window_texts.
copy_box_text() {
    local text=$1
    keys ctrl+c
    for _ in $(seq 50); do
        wine "$window_texts" clipboard | tr -d '\r' >"$work/told"
        grep -qF "$text" "$work/told" && return 0
        sleep 0.2
    done
    return 1
}

# The preview button is the twelfth stop of Tab from the first field, where the program starts.
press_preview() {
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

wait_for_file() {
    for _ in $(seq 300); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "no file $1"
}

# Closes the main window, which ends the program, and waits for it.
close_program() {
    focus "$1"
    keys alt+F4
    local status=0
    timeout 30 tail --pid="$program" -f /dev/null || fail "the program did not end"
    wait "$program" || status=$?
    program=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
