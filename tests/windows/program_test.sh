#!/usr/bin/env bash
# program_test.sh <zip>
# The program as users on Japanese Windows get it: unzipped into a folder of their own, started,
# previewing from the keyboard and saving through the save dialog, its files beside it. Run by
# with_display.sh, which gives it a Wine prefix and an X server of its own.
set -euo pipefail
source "$(dirname "$0")/program_driver.sh"
zip=$1
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

unzip -q "$zip" -d "$work"
folder=$(dirname "$(find "$work" -name zettori.exe)")
[ "$(ls "$folder")" = zettori.exe ] || fail "the zip holds more than the program: $(ls "$folder")"
windows_folder='Z:'"${folder//\//\\}"
local_data=$(unix_path 'C:\users\'"$(whoami)"'\AppData\Local')

# Started from Explorer or a shortcut, as start /unix starts it, the program has no console: the
# command line's answer comes in a box titled "Zettori", and the program ends with its status
# when the box is closed.
answer_in_a_box() {
    local status=$1 box got=0
    shift
    wine start /wait /unix "$folder/zettori.exe" "$@" >/dev/null 2>&1 &
    local starter=$!
    for _ in $(seq 300); do
        box=$(xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | head -1) || true
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no box answered zettori.exe $*"
    focus "$box"
    keys Return
    wait "$starter" || got=$?
    [ "$got" -eq "$status" ] || fail "zettori.exe $* ended with status $got, not $status"
}
answer_in_a_box 0 --version
answer_in_a_box 2 readme.txt
echo "answered the command line in a box"

start_program "$windows_folder\\zettori.exe"
main=$(wait_for_main_window)
xdotool type --delay 50 'Zettori smoke'
press_preview
wait_for_file "$folder/hed.dat"
expected_header 'Zettori smoke' >"$work/expected"
expect_bytes "$folder/hed.dat" "$work/expected"
[ -f "$folder/fot.dat" ] && [ ! -s "$folder/fot.dat" ] || fail "no empty fot.dat beside the program"
[ ! -e "$local_data/Zettori" ] || fail "the program in a folder of its own used %LOCALAPPDATA%"
echo "previewed: hed.dat beside the program, byte for byte"

# The box holds the header and the empty footer; a saved file is that text and CR LF.
{ cat "$work/expected"; printf '\r\n'; } >"$work/expected_saved"
save_as() {
    focus "$main"
    keys alt+f s
    local dialog
    dialog=$(wait_for_dialog "$main")
    focus "$dialog"
    # The file name field holds the last name chosen; Windows' fields know no Ctrl+A.
    keys End shift+Home BackSpace
    xdotool type --delay 30 "$1"
    keys Return
}
save_as "$windows_folder\\new.txt"
wait_for_file "$folder/new.txt"
expect_bytes "$folder/new.txt" "$work/expected_saved"
echo "saved into a new file"

printf 'old\r\n' >"$folder/old.txt"
save_as "$windows_folder\\old.txt"
question=$(wait_for_dialog "$main" Zettori)
focus "$question"
keys y
for _ in $(seq 100); do cmp -s "$folder/old.txt" "$work/expected_saved" && break; sleep 0.1; done
expect_bytes "$folder/old.txt" "$work/expected_saved"
echo "saved over an old file after the question"

close_program "$main"
echo "closed"

# Started again, the program begins with empty fields; the File menu's first entry brings back
# the last preview's, so that a preview writes the same header. A hed.dat that no preview wrote
# is told in a box titled "Zettori" and changes nothing.
start_program "$windows_folder\\zettori.exe"
main=$(wait_for_main_window)
cp "$folder/hed.dat" "$work/previewed"
printf 'x' >>"$folder/hed.dat"
keys alt+f l
refusal=$(wait_for_dialog "$main" Zettori)
focus "$refusal"
keys Return
cp "$work/previewed" "$folder/hed.dat"
focus "$main"
keys alt+f l
inode=$(stat -c %i "$folder/hed.dat")
press_preview
for _ in $(seq 100); do [ "$(stat -c %i "$folder/hed.dat")" != "$inode" ] && break; sleep 0.1; done
[ "$(stat -c %i "$folder/hed.dat")" != "$inode" ] || fail "no preview after loading the last one"
expect_bytes "$folder/hed.dat" "$work/expected"
echo "started again, loaded the last preview and previewed the same header"

close_program "$main"
echo "closed again"
