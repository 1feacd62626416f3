#!/usr/bin/env bash
# installer_test.sh <setup.exe> <zip>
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
setup=$1
zip=$2
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

user=$(whoami)
program_files=$(unix_path 'C:\Program Files')
installed=$program_files/Zettori
start_menu_entry=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/Zettori.lnk
local_data=$(unix_path 'C:\users\'"$user"'\AppData\Local')/Zettori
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
wine "Z:${work//\//\\}\\setup.exe" /S || fail "the installer failed"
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
