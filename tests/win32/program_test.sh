#!/usr/bin/env bash
# program_test.sh <zip> <window_texts.exe> <hold_file.exe>
# The program as users on Japanese Windows get it: unzipped into a folder of their own, started,
# previewing from the keyboard and saving through Windows' own save dialog, its files beside it.
# window_texts.exe reads what the dialog shows; hold_file.exe holds a file open as another
# program may. Run by with_display.sh, which gives it a Wine prefix and an X server of its own.
set -euo pipefail
source "$(dirname "$0")/program_driver.sh"
zip=$1
window_texts=$2
hold_file=$3
work=$(mktemp -d)
holder=
trap 'stop_program; [ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT

unzip -q "$zip" -d "$work"
folder=$(dirname "$(find "$work" -name zettori.exe)")
[ "$(ls "$folder")" = zettori.exe ] || fail "the zip holds more than the program: $(ls "$folder")"
windows_folder='Z:'"${folder//\//\\}"
local_data=$(local_app_data)

# Started from Explorer or a shortcut, as start /unix starts it, the program has no console: the
# command line's answer comes in a box titled "Zettori", and the program ends with its status
# when the box is closed.
answer_in_a_box() {
    local status=$1 box got=0
    shift
    wine start /wait /unix "$folder/zettori.exe" "$@" >/dev/null 2>&1 &
    local starter=$!
    box=$(wait_for_window_named '^Zettori$')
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

# A hidden file and a system file are asked about as any other: No keeps it, Yes replaces it.
for attribute in h s; do
    printf 'old\r\n' >"$folder/kept.txt"
    wine attrib "+$attribute" "$windows_folder\\kept.txt"
    wine attrib "$windows_folder\\kept.txt" | tr -d '\r' | grep -q "^ *[A-Z ]*${attribute^^}" ||
        fail "Wine did not make kept.txt +$attribute"
    save_as "$windows_folder\\kept.txt"
    question=$(wait_for_dialog "$main" Zettori)
    focus "$question"
    keys n
    wait_until_gone "$question"
    sleep 0.5
    cmp -s "$folder/kept.txt" <(printf 'old\r\n') || fail "No replaced the file +$attribute"
    save_as "$windows_folder\\kept.txt"
    question=$(wait_for_dialog "$main" Zettori)
    focus "$question"
    keys y
    for _ in $(seq 100); do cmp -s "$folder/kept.txt" "$work/expected_saved" && break; sleep 0.1; done
    expect_bytes "$folder/kept.txt" "$work/expected_saved"
    wine attrib "-$attribute" "$windows_folder\\kept.txt"
done
rm "$folder/kept.txt"
echo "a hidden and a system file were asked about before they were replaced"

# A file that another program holds open without sharing it stays as it was, and the box that
# tells the failure says that another program uses it; Ctrl+C copies the box's text.
printf 'old\r\n' >"$work/old"
cp "$work/old" "$folder/held.txt"
mkfifo "$work/release"
wine "$hold_file" "$windows_folder\\held.txt" <"$work/release" >"$work/held" &
holder=$!
exec 7>"$work/release"
for _ in $(seq 100); do grep -q held "$work/held" && break; sleep 0.1; done
grep -q held "$work/held" || fail "hold_file.exe did not hold held.txt"
save_as "$windows_folder\\held.txt"
question=$(wait_for_dialog "$main" Zettori)
focus "$question"
keys y
wait_until_gone "$question"
box=$(wait_for_dialog "$main" Zettori)
focus "$box"
copy_box_text held.txt || fail "the box does not name held.txt: $(cat "$work/told")"
grep -qF 'ほかのプログラムがこのファイルを使用中です。' "$work/told" ||
    fail "the box does not say another program uses the file: $(cat "$work/told")"
focus "$box"
keys Return
wait_until_gone "$box"
exec 7>&-
wait "$holder" || fail "hold_file.exe failed"
holder=
expect_bytes "$folder/held.txt" "$work/old"
rm "$folder/held.txt"
[ "$(ls "$folder" | tr '\n' ' ')" = "fot.dat hed.dat new.txt old.txt zettori.exe " ] ||
    fail "the refused save left: $(ls -A "$folder")"
echo "a save over a file held by another program was refused and told as such"

# The dialog offers the path chosen last, in its own folder, away from the program's folder and
# the folder the program was started in: Enter takes it, the question comes, Esc and the close box
# do not answer it, and Yes replaces that very file and writes nothing anywhere else.
docs=$work/docs
mkdir "$docs"
windows_docs='Z:'"${docs//\//\\}"
save_as "$windows_docs\\first.txt"
wait_for_file "$docs/first.txt"
printf 'old\r\n' >"$docs/first.txt"
ls -A "$folder" "$PWD" >"$work/before"
focus "$main"
keys alt+f s
dialog=$(wait_for_dialog "$main")
# The dialog fills its fields once it shows.
for _ in $(seq 30); do
    wine "$window_texts" | tr -d '\r' >"$work/dialog"
    grep -q '^control Edit: .' "$work/dialog" && break
    sleep 0.2
done
# Every type as the filter text gives it, and the last name in the file name field.
grep -qxF 'entry: ﾃｷｽﾄﾌｧｲﾙ(*.txt)' "$work/dialog" &&
    grep -qxF 'entry: ﾍｯﾀﾞｰﾌｧｲﾙ(*.hed)' "$work/dialog" &&
    grep -qxF 'entry: all file' "$work/dialog" ||
    fail "the dialog's file types are not the filter text's: $(grep '^entry' "$work/dialog")"
[ "$(grep -c '^entry: .*(\*\.\*)$' "$work/dialog")" -eq 0 ] || fail "a type shows its pattern"
grep -q ': first\.txt$' "$work/dialog" || fail "the dialog does not offer first.txt: $(cat "$work/dialog")"
focus "$dialog"
keys Return
question=$(wait_for_dialog "$main" Zettori)
focus "$question"
keys Escape
sleep 0.5
focus "$question"
keys alt+F4
sleep 1
xdotool getwindowname "$question" >/dev/null 2>&1 || fail "Esc or the close box answered the question"
cmp -s "$docs/first.txt" <(printf 'old\r\n') || fail "Esc or the close box answered the question"
focus "$question"
keys y
for _ in $(seq 100); do cmp -s "$docs/first.txt" "$work/expected_saved" && break; sleep 0.1; done
expect_bytes "$docs/first.txt" "$work/expected_saved"
ls -A "$folder" "$PWD" >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the second save wrote elsewhere: $(diff "$work/before" "$work/after")"
[ "$(ls -A "$docs")" = first.txt ] || fail "the second save left: $(ls -A "$docs")"
echo "the second save took the offered path with Enter and replaced that file after the question"

# A name typed without an extension is saved as typed, with the text type selected.
save_as "$windows_docs\\plain"
for _ in $(seq 100); do [ -s "$docs/plain" ] && break; sleep 0.1; done
[ -s "$docs/plain" ] || fail "not saved as typed: $(ls -A "$docs")"
expect_bytes "$docs/plain" "$work/expected_saved"
[ "$(ls -A "$docs" | tr '\n' ' ')" = "first.txt plain " ] || fail "saved as: $(ls -A "$docs")"
echo "a name without an extension is saved as typed"

# The footer window's question about a fot.dat changed since it was read stays in front of every
# window of the program: making the main window active gives the activation back to the question.
# Esc answers it with No, its default.
focus "$main"
keys alt+o p
footer=$(wait_for_window_named '^フッダー$')
printf 'changed elsewhere\r\n' >"$folder/fot.dat"
focus "$footer"
keys Tab space
question=$(wait_for_dialog "$footer" Zettori)
focus "$main"
sleep 1
front=$(wine "$window_texts" | tr -d '\r' | grep -m1 '^window: ')
[ "$front" = "window: Zettori (owner: フッダー)" ] || fail "in front of the question: $front"
focus "$question"
keys Escape
for _ in $(seq 100); do
    xdotool getwindowname "$question" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool getwindowname "$question" >/dev/null 2>&1 && fail "Esc left the footer's question open"
focus "$footer"
keys alt+F4
cmp -s "$folder/fot.dat" <(printf 'changed elsewhere\r\n') || fail "Esc wrote the footer"
echo "the footer window's question stayed in front when the main window was activated, and Esc said No"

# The about box has a dialog's frame with the program's icon in its title bar, fixed in size
# without minimise or maximise boxes: no tool window's thin caption. Its owner is a window of its
# own that is never shown, so it has no task-bar button and the main window may cover it.
focus "$main"
keys alt+o a
about=$(wait_for_window_named '^Zettoriのﾊﾞｰｼﾞｮﾝ情報$')
wine "$window_texts" styles | tr -d '\r' >"$work/styles"
styles=$(grep -F 'styles: Zettoriのﾊﾞｰｼﾞｮﾝ情報: ' "$work/styles") ||
    fail "no styles of the about box: $(cat "$work/styles")"
style=$(sed -n 's/.* style \(0x[0-9a-f]*\),.*/\1/p' <<<"$styles")
extended=$(sed -n 's/.* extended \(0x[0-9a-f]*\)$/\1/p' <<<"$styles")
# WS_EX_TOOLWINDOW; WS_CAPTION, WS_SYSMENU; WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX
(( (extended & 0x80) == 0 )) || fail "the about box is a tool window: $styles"
(( (style & 0xC80000) == 0xC80000 )) || fail "the about box has no caption and window menu: $styles"
(( (style & 0x70000) == 0 )) || fail "the about box can be resized, minimised or maximised: $styles"
# Wine hands the window's icon to the X server, which shows it where Windows' title bar would.
xprop -id "$about" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' ||
    fail "the about box has no icon: $(xprop -id "$about" _NET_WM_ICON)"
wine "$window_texts" | tr -d '\r' >"$work/windows"
owner=$(sed -n 's/^window: Zettoriのﾊﾞｰｼﾞｮﾝ情報 (owner: \(.*\))$/\1/p' "$work/windows")
[ -n "$owner" ] && [ "$owner" != none ] && [ "$owner" != Zettori ] &&
    ! grep -qF "window: $owner (" "$work/windows" ||
    fail "the about box is not owned by a window never shown: $(cat "$work/windows")"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the about box has a task-bar button: $(xprop -id "$about" _NET_WM_STATE)"
focus "$about"
keys Escape
wait_until_gone "$about"
echo "the about box is a dialog with the program's icon and no task-bar button"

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
wait_until_gone "$refusal"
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

# The date on the days that show whether it keeps its two-digit month and day, after the one-digit
# month and day above: the last day of a year and a leap day.
for clock_day in 2026-12-31 2028-02-29; do
    rm "$folder/hed.dat"
    start_program "$windows_folder\\zettori.exe"
    main=$(wait_for_main_window)
    press_preview
    wait_for_file "$folder/hed.dat"
    expected_header '' >"$work/expected"
    expect_bytes "$folder/hed.dat" "$work/expected"
    close_program "$main"
    echo "previewed on $clock_day"
done

# Save As chosen from the keyboard while a preview of a large footer fills the box: the keys wait
# for the fill and then open the dialog, and the whole text is saved. Alt+F4 right after the
# dialog's Enter: the program ends once the file is written, whole and with nothing beside it.
python3 -c 'import sys; sys.stdout.buffer.write((b"x" * 78 + b"\r\n") * (30 * 2**20 // 80))' \
    >"$folder/fot.dat"
start_program "$windows_folder\\zettori.exe"
main=$(wait_for_main_window)
press_preview
keys alt+f s
dialog=$(wait_for_dialog "$main")
focus "$dialog"
keys End shift+Home BackSpace
xdotool type --delay 30 "$windows_folder\\large.txt"
keys Return
wait_until_gone "$dialog"
close_program "$main"
{ cat "$folder/hed.dat" "$folder/fot.dat"; printf '\r\n'; } >"$work/expected_large"
cmp -s "$folder/large.txt" "$work/expected_large" ||
    fail "large.txt holds $(stat -c %s "$folder/large.txt") bytes, not the previewed text"
leftovers=$(ls -A "$folder" | grep -vxE 'zettori.exe|hed.dat|fot.dat|large.txt|[a-z]+.txt' || true)
[ -z "$leftovers" ] || fail "left beside the saved file: $leftovers"
echo "Save As during a large preview saved the whole text, and Alt+F4 right after it waited for the write"

# Records of saves cut short beside the program, as someone could write them by hand: one names
# notes.txt as its target and a read-only file and planted.txt as its backup, which are not the
# program's names; one names a file edited since its save. The next start changes and removes none
# of these files, and one box says where the edited file's old text is.
printf 'notes\r\n' >"$folder/notes.txt"
printf 'read-only\r\n' >"$folder/readonly.txt"
chmod a-w "$folder/readonly.txt"
printf 'planted\r\n' >"$folder/planted.txt"
printf 'edited since\r\n' >"$folder/edited.txt"
printf 'old text\r\n' >"$folder/.edited.txt.3.bak"
python3 - "$folder" "$windows_folder" <<'PYTHON'
import sys
folder, windows = sys.argv[1:]
def record(number, target, temporary, backup, new):
    digests = ''.join('%016x' % 0 for _ in range(0, len(new), 4096))
    fields = ['in-place save 2', windows + '\\' + target, windows + '\\' + temporary,
              windows + '\\' + backup, str(len(new)), '0', '0', digests]
    with open(f'{folder}/.unfinished-save.{number}', 'wb') as out:
        out.write(b''.join(field.encode('utf-16-le') + b'\0\0' for field in fields))
record(1, 'notes.txt', 'readonly.txt', 'planted.txt', b'planted\r\n')
record(3, 'edited.txt', '.edited.txt.3.tmp', '.edited.txt.3.bak', b'new text\r\n')
PYTHON
before=$(cd "$folder" && md5sum notes.txt readonly.txt planted.txt edited.txt .edited.txt.3.bak)
start_program "$windows_folder\\zettori.exe"
told=
for _ in $(seq 300); do
    for window in $(xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null); do
        xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && told=$window
    done
    [ -n "$told" ] && break
    sleep 0.1
done
[ -n "$told" ] || fail "no box told of the edited file's old text"
focus "$told"
copy_box_text .edited.txt.3.bak ||
    fail "the box does not say where the old text is: $(cat "$work/told")"
keys Return
wait_until_gone "$told"
main=$(wait_for_main_window)
close_program "$main"
[ "$(cd "$folder" && md5sum notes.txt readonly.txt planted.txt edited.txt .edited.txt.3.bak)" = \
    "$before" ] || fail "a file a record named changed or went"
[ ! -e "$folder/.unfinished-save.1" ] || fail "the record of names not the program's stayed"
echo "records written by hand: nothing they named changed, the old text's place told"
