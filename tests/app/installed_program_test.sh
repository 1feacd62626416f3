#!/usr/bin/env bash
# The installed program, run as a person runs it, under its own X server: installed into a
# read-only folder it keeps hed.dat and fot.dat in the user's data folder, and when that cannot
# be made either it says so in a box and ends with status 1; unpacked from the portable archive it
# keeps them beside itself and runs on the archive's own Qt. Its header carries the day of its
# clock, which the test fixes: a one-digit month and day, the last day of a year, a leap day.
set -euo pipefail
source "$(dirname "$0")/../support/real_program.sh"
build=$1
# By its real path, which the program's memory map shows, also where the temporary folder is a
# link.
work=$(cd "$(mktemp -d)" && pwd -P)
xvfb=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT

# A server that keeps its state when its last client leaves, as the test's tools come and go
# while the program starts.
source "$(dirname "$0")/../support/private_display.sh"
start_private_display 1280x800x24 -noreset

# The first visible window titled "Zettori", waited for up to 30 seconds. A window that closes
# while xdotool walks the windows, as the splash does, makes it fail, so it asks again.
zettori_window() {
    local window
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the program in the Japanese locale on the tests' clock, waits for the main window after
# the splash, presses the preview button from the keyboard (Tab from the first field reaches it
# twelfth) and waits for the header file. With a third argument it keeps there the program's
# memory map, as it was before the kill.
preview() {
    local executable=$1 expected_header=$2 maps=${3:-/dev/null}
    rm -f "$expected_header"
    on_the_clock env LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb "$executable" >/dev/null 2>&1 &
    program=$!
    local window
    window=$(zettori_window) || { echo "FAIL: no main window of $executable"; exit 1; }
    # On a busy machine the first keys can come before the window takes them, so the keys go
    # again until the header file is there.
    for _ in 1 2 3; do
        for _ in $(seq 50); do
            xdotool windowfocus --sync "$window" 2>/dev/null &&
                [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
            sleep 0.1
        done
        xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
        for _ in $(seq 100); do [ -s "$expected_header" ] && break 2; sleep 0.1; done
    done
    cat "/proc/$program/maps" >"$maps"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
}

expect_documents_in() {
    local folder=$1
    expected_header '' >"$work/expected"
    expect_bytes "$folder/hed.dat" "$work/expected"
    [ -f "$folder/fot.dat" ] && [ ! -s "$folder/fot.dat" ] ||
        { echo "FAIL: no empty footer in $folder"; exit 1; }
}

# Starts the program where no folder can hold its files, waits for the box that says why, answers
# it, and gives the program's exit status.
refused_start() {
    local executable=$1
    QT_QPA_PLATFORM=xcb "$executable" >/dev/null 2>&1 &
    program=$!
    local box
    box=$(zettori_window) ||
        { echo "FAIL: no box when no folder can hold the files"; exit 1; }
    for _ in $(seq 50); do xdotool windowfocus --sync "$box" 2>/dev/null && break; sleep 0.1; done
    xdotool key Return
    local status=0
    wait "$program" || status=$?
    program=
    echo "$status"
}

cmake --install "$build" --prefix "$work/installed" >/dev/null
chmod a-w "$work/installed/bin"
XDG_DATA_HOME="$work/data" preview "$work/installed/bin/zettori" "$work/data/zettori/hed.dat"
expect_documents_in "$work/data/zettori"
[ "$(ls "$work/installed/bin")" = zettori ] || { echo "FAIL: files beside the installed program"; exit 1; }
echo "installed into a read-only folder: documents in the user's data folder"

clock_day=2026-12-31
XDG_DATA_HOME="$work/data" preview "$work/installed/bin/zettori" "$work/data/zettori/hed.dat"
expect_documents_in "$work/data/zettori"
echo "previewed on $clock_day"

touch "$work/not-a-folder"
status=$(XDG_DATA_HOME="$work/not-a-folder" refused_start "$work/installed/bin/zettori")
[ "$status" = 1 ] || { echo "FAIL: status $status when no folder can hold the files"; exit 1; }
echo "no folder for the files: a box, then status 1"

(cd "$build" && cpack -G TGZ -B "$work/package" >/dev/null)
mkdir "$work/portable"
tar -xzf "$work"/package/zettori-*.tar.gz -C "$work/portable"
folder=$(dirname "$(find "$work/portable" -name zettori -type f)")
clock_day=2028-02-29
XDG_DATA_HOME="$work/portable-data" preview "$folder/zettori" "$folder/hed.dat" "$work/maps"
expect_documents_in "$folder"
[ ! -e "$work/portable-data" ] || { echo "FAIL: the portable program used the data folder"; exit 1; }
echo "unpacked from the portable archive: documents beside the program"

# Everything of Qt that the running program had loaded came from the archive.
archive=$(dirname "$folder")
for part in libQt6Core.so libQt6Gui.so libQt6Widgets.so libQt6XcbQpa.so platforms/libqxcb.so \
    qtbase_ja.qm; do
    grep -q " $archive/.*$part" "$work/maps" ||
        { echo "FAIL: $part not loaded from the archive"; grep "$part" "$work/maps"; exit 1; }
done
if grep -E ' /(usr/)?lib/.*(libQt6|qt6/)' "$work/maps"; then
    echo "FAIL: the portable program loaded the system's Qt"
    exit 1
fi
echo "unpacked from the portable archive: Qt, its plugin and its translation from the archive"

# Qt's translation in the archive comes with its Debian package's copyright file, as the libraries
# do.
for translation in "$archive"/translations/*.qm; do
    package=$(dpkg-query --search "*/qt6/translations/$(basename "$translation")" | cut -d: -f1)
    [ -f "$archive/share/doc/zettori/libraries/$package/copyright" ] ||
        { echo "FAIL: no copyright file of $package for $(basename "$translation")"; exit 1; }
done
echo "unpacked from the portable archive: the translation's copyright file beside the libraries'"
