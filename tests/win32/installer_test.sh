#!/usr/bin/env bash
# installer_test.sh <setup.exe> <zip> <window_texts.exe>
# The installer run silently, as an administrator deploys it: it installs the program of the
# zip, the Start-menu entry starts it, and the uninstaller takes away every file and registry
# key it made and leaves the user's %LOCALAPPDATA%\Zettori alone. Run by with_display.sh.
set -euo pipefail
# Users may not write into Program Files; root may write anywhere but not into a read-only
# mount, so as root the test runs in a mount namespace of its own.
if [ "$(id -u)" -eq 0 ] && [ -z "${ZETTORI_IN_MOUNT_NAMESPACE:-}" ] &&
    unshare --mount true 2>/dev/null; then
    ZETTORI_IN_MOUNT_NAMESPACE=1 exec unshare --mount "$0" "$@"
fi
source "$(dirname "$0")/program_driver.sh"
# Another day than the program test's, through the Start menu's start of the program too.
clock_day=2026-12-31
setup=$1
zip=$2
window_texts=$3
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

program_files=$(unix_path 'C:\Program Files')
installed=$program_files/Zettori
start_menu_entry=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/Zettori.lnk
local_data=$(local_app_data)/Zettori
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zettori'
program_key='HKLM\Software\Zettori'

# A value of a registry key as reg prints it: name, type, data.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 \+REG_[A-Z_]\+ \+//p"
}

# The user has used Zettori before: a footer of their own in their data folder.
mkdir -p "$local_data"
printf 'my footer\r\n' >"$local_data/fot.dat"
cp "$local_data/fot.dat" "$work/footer"

cp "$setup" "$work/setup.exe"
windows_setup="Z:${work//\//\\}\\setup.exe"

# On a Windows older than the program's, the installer says so and installs nothing.
wine winecfg /v win7
status=0
wine "$windows_setup" /S || status=$?
[ "$status" -ne 0 ] || fail "the installer ran on Windows 7"
[ ! -e "$installed" ] || fail "the installer installed on Windows 7"
wine winecfg /v win10
echo "refused on Windows 7"

wine "$windows_setup" /S || fail "the installer failed"
wine wineserver --wait
unzip -q "$zip" -d "$work/zip"
cmp -s "$installed/zettori.exe" "$(find "$work/zip" -name zettori.exe)" ||
    fail "Program Files\\Zettori\\zettori.exe is not the program of the zip"
[ "$(ls "$installed" | tr '\n' ' ')" = "uninstall.exe zettori.exe " ] ||
    fail "installed: $(ls "$installed")"
[ -f "$start_menu_entry" ] || fail "no Start-menu entry"
[ "$(registry_value "$uninstall_key" DisplayName)" = Zettori ] || fail "not in Add/Remove Programs"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = 1.1.0 ] || fail "wrong version in Add/Remove Programs"
[ "$(registry_value "$uninstall_key" UninstallString)" = '"C:\Program Files\Zettori\uninstall.exe"' ] ||
    fail "uninstaller not registered: $(registry_value "$uninstall_key" UninstallString)"
[ "$(registry_value "$program_key" InstallLocation)" = 'C:\Program Files\Zettori' ] ||
    fail "install folder not remembered"
# Silent, the installer speaks the language of the system, here Japanese (1041).
[ "$(registry_value "$program_key" "Installer Language")" = 1041 ] || fail "installer language not remembered"
echo "installed into Program Files with a Start-menu entry and an Add/Remove Programs entry"

# Started from its Start-menu entry, installed, it keeps its files in the user's data folder and
# reads the footer kept there; the folder is read-only as it is for users on Windows, where Wine
# can make it so, and writable otherwise, which changes nothing.
read_only=
if [ -n "${ZETTORI_IN_MOUNT_NAMESPACE:-}" ]; then
    mount --bind -o ro "$installed" "$installed" && read_only=mount
elif [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$installed" && read_only=chmod
fi
[ -n "$read_only" ] || echo "root without a mount namespace: Program Files stays writable"
start_program start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zettori.lnk"
main=$(wait_for_main_window)
press_preview
wait_for_file "$local_data/hed.dat"
expected_header '' >"$work/expected"
expect_bytes "$local_data/hed.dat" "$work/expected"
expect_bytes "$local_data/fot.dat" "$work/footer"
close_program "$main"
wine wineserver --wait
case $read_only in
    mount) umount "$installed" ;;
    chmod) chmod u+w "$installed" ;;
esac
[ "$(ls "$installed" | tr '\n' ' ')" = "uninstall.exe zettori.exe " ] ||
    fail "the program wrote into Program Files: $(ls -A "$installed")"
echo "started from the Start menu: documents in %LOCALAPPDATA%\\Zettori"

wine "C:\\Program Files\\Zettori\\uninstall.exe" /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself and returns at once; the session ends with it.
wine wineserver --wait
[ ! -e "$installed" ] || fail "left in Program Files: $(ls -A "$installed")"
[ ! -e "$start_menu_entry" ] || fail "the Start-menu entry is left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is left"
! wine reg query "$program_key" >/dev/null 2>&1 || fail "HKLM\\Software\\Zettori is left"
expect_bytes "$local_data/fot.dat" "$work/footer"
expect_bytes "$local_data/hed.dat" "$work/expected"
echo "uninstalled: every file and key gone, %LOCALAPPDATA%\\Zettori as the user left it"

# By hand, page by page from the keyboard, into a folder of the user's choice whose parents are
# not there yet: every page is titled with the caption alone, the finish page starts the program,
# and the uninstaller takes away the folders the installer made.
chosen='C:\Tools\Writing\Zettori'
made=$(unix_path 'C:\Tools')
# The installer's window with a title that starts as given, focused; prints the title.
installer_title() {
    local window
    window=$(wait_for_window_named "^$1")
    focus "$window"
    xdotool getwindowname "$window"
}
untrimmed() { [ "$1" != "${1% }" ]; }
# Waits until a dialog on the screen shows a control with the text given, as window_texts.exe
# prints it.
wait_for_text() {
    for _ in $(seq 150); do
        wine "$window_texts" | tr -d '\r' >"$work/page"
        grep -qxF "$1" "$work/page" && return 0
        sleep 0.2
    done
    fail "no dialog shows '$1': $(cat "$work/page")"
}
# Checks the title of the page shown and leaves it with Enter.
leave_page() {
    local title
    title=$(installer_title 'Zettori 1.1.0')
    ! untrimmed "$title" || fail "the $1 page is titled '$title'"
    keys Return
}
wine "$windows_setup" >/dev/null 2>&1 &
installer=$!
# On a Japanese system the language chooser is Japanese before a language is chosen.
installer_title 'セットアップの言語' >/dev/null
wait_for_text 'control Static: 言語を選んでください。'
keys Return
wait_for_text 'control Button: 次へ(&N) >'
leave_page welcome
wait_for_text 'control Edit: C:\Program Files\Zettori'
installer_title 'Zettori 1.1.0' >/dev/null
keys End shift+Home BackSpace
xdotool type --delay 30 "$chosen"
leave_page folder
# The finish page offers to start the program, ticked.
wait_for_text 'control Button: Zettori 1.1.0 を実行(&R)'
leave_page finish
wait "$installer" || fail "the installer run by hand failed"
main=$(wait_for_main_window)
echo "installed by hand into $chosen; the finish page started the program"
# In a folder users may write, the program kept its documents beside itself; the user takes them
# away before uninstalling, so that nothing of theirs keeps the folders.
[ -f "$made/Writing/Zettori/fot.dat" ] || fail "the program started from the finish page made no fot.dat beside itself"
rm -f "$made/Writing/Zettori/fot.dat" "$made/Writing/Zettori/hed.dat"

# While the program runs Windows deletes no file of it, so neither the installer nor the
# uninstaller can take it away: run silently, each stops, fails and changes nothing. The
# uninstaller runs in place (_?=) so that its status is its own.
installed_by_hand=$made/Writing/Zettori
cp "$installed_by_hand/zettori.exe" "$work/running.exe"
everything_installed() {
    cmp -s "$installed_by_hand/zettori.exe" "$work/running.exe" || fail "$1 changed zettori.exe"
    [ -f "$installed_by_hand/uninstall.exe" ] || fail "$1 took uninstall.exe away"
    [ -f "$start_menu_entry" ] || fail "$1 took the Start-menu entry away"
    wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "$1 took the Add/Remove Programs entry away"
    [ "$(registry_value "$program_key" InstallLocation)" = "$chosen" ] ||
        fail "$1 took the install folder away"
}
status=0
wine "$windows_setup" /S || status=$?
[ "$status" -ne 0 ] || fail "the installer said it replaced the running program"
everything_installed "the installer over the running program"
status=0
wine "$chosen\\uninstall.exe" /S "_?=$chosen" || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller said it removed the running program"
everything_installed "the uninstaller of the running program"
echo "with the program running, the installer and the uninstaller failed and changed nothing"

# By hand, the uninstaller says that Zettori runs and asks to close it; Retry while it still runs
# asks again, and once it is closed Retry goes on.
wine "$chosen\\uninstall.exe" >/dev/null 2>&1 &
wait_for_text 'control Edit: C:\Tools\Writing\Zettori\'
uninstaller=$(wait_for_window_named '^Zettori 1.1.0')
leave_page "uninstaller's confirmation"
running_text='control Static: Zettori が実行中のため、削除できません。Zettori を終了してから [再試行] を選ぶか、[キャンセル] を選んでアンインストールを中止してください。'
wait_for_text "$running_text"
box=$(wait_for_dialog "$uninstaller")
focus "$box"
keys Return
wait_until_gone "$box"
wait_for_text "$running_text"
[ -f "$installed_by_hand/zettori.exe" ] || fail "Retry took the running program away"
# The user closes the program, here through Windows' request to close its window, as the task
# bar's Close makes it: the keys would go to the uninstaller's box, which is in front.
wine taskkill /im zettori.exe >/dev/null 2>&1
for _ in $(seq 300); do
    xdotool search --onlyvisible --classname '^zettori\.exe$' >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --classname '^zettori\.exe$' >/dev/null 2>&1 ||
    fail "the program did not close"
box=$(wait_for_dialog "$uninstaller")
focus "$box"
keys Return
wait_for_text 'control Button: 完了(&F)'
leave_page "uninstaller's finish"
wine wineserver --wait
[ ! -e "$made" ] || fail "the uninstaller left the folders it made: $(find "$made")"
[ ! -e "$start_menu_entry" ] || fail "the uninstaller by hand left the Start-menu entry"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller by hand left its entry"
echo "uninstalled by hand once the program was closed: the folders the installer made are gone"
