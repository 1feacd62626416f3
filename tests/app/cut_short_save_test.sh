#!/usr/bin/env bash
# The repair of cut-short saves at the start of the real program, run as root: records and backups
# that another user planted in a data folder of theirs change nothing of root's, and the program
# tells that it uses no such folder; in root's own data folder, a file changed since its save was
# cut short keeps the change, a link put in its place leads nowhere, and a record cut short leaves
# its backup, and one box says where the old contents are.
set -euo pipefail
build=$1
if [ "$(id -u)" != 0 ]; then
    echo "cut_short_save_test: only root can take on another user; skipped"
    exit 0
fi
work=$(cd "$(mktemp -d)" && pwd -P)
chmod 755 "$work"
xvfb=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/private_display.sh"
start_private_display 1280x800x24 -noreset

cmake --install "$build" --prefix "$work/installed" >/dev/null
chmod a-w "$work/installed/bin"

# record FILE TARGET NUMBER NEW-CONTENT-FILE: the record of an in-place save of TARGET cut short,
# its backup beside it under NUMBER, as the program writes one.
record() {
    python3 - "$@" <<'PYTHON'
import os, sys
record, target, number, new = sys.argv[1:]
content = open(new, 'rb').read()
def digest(block):
    value = 0xcbf29ce484222325
    for byte in block:
        value = ((value ^ byte) * 0x100000001b3) % 2**64
    return '%016x' % value
folder, name = os.path.split(target)
status = os.stat(target)
fields = ['in-place save 2', target, f'{folder}/.{name}.{number}.tmp',
          f'{folder}/.{name}.{number}.bak', str(len(content)), str(status.st_dev),
          str(status.st_ino), ''.join(digest(content[at:at + 4096])
                                     for at in range(0, len(content), 4096))]
with open(record, 'wb') as out:
    out.write(b''.join(os.fsencode(field) + b'\0' for field in fields))
os.chmod(record, 0o600)
PYTHON
}

# Visible windows titled "Zettori", as the main window and each box are.
zettori_windows() {
    xdotool search --onlyvisible --name '^Zettori$' 2>/dev/null | wc -l
}

# Starts the program with the data folder given and waits until as many windows as given show.
start_until() {
    local data=$1 windows=$2
    XDG_DATA_HOME="$data" LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb \
        "$work/installed/bin/zettori" >/dev/null 2>&1 &
    program=$!
    for _ in $(seq 300); do
        [ "$(zettori_windows)" -ge "$windows" ] && return 0
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: $(zettori_windows) windows, expected $windows"
    exit 1
}

stop() {
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=
}

unchanged() {
    local file=$1 expected=$2
    [ "$(cat "$file")" = "$expected" ] || { echo "FAIL: $file changed: $(cat "$file")"; exit 1; }
}

# Another user's data folder: their record names root's config, and as its backup half-written
# root's precious.txt.
mkdir -p "$work/nobody/zettori"
echo "root's config" >"$work/config"
echo "root's precious text" >"$work/precious.txt"
echo "planted" >"$work/planted"
printf 'in-place save\0%s\0%s\0%s\0%s\0' "$work/config" "$work/precious.txt" \
    "$work/.config.7.bak" 8 >"$work/nobody/zettori/.unfinished-save.7"
cp "$work/planted" "$work/.config.7.bak"
chown -R nobody "$work/nobody" "$work/.config.7.bak"
start_until "$work/nobody" 1
sleep 1
stop
unchanged "$work/config" "root's config"
unchanged "$work/precious.txt" "root's precious text"
[ ! -e "$work/nobody/zettori/hed.dat" ] || { echo "FAIL: another user's folder was used"; exit 1; }
echo "another user's data folder: refused, nothing of root's changed"

# Root's own data folder, with three saves cut short.
data="$work/root"
mkdir -p "$data/zettori"
chmod 700 "$data/zettori"
printf 'new text\r\n' >"$work/new"
number=0
for name in edited linked spoilt; do
    number=$((number + 1))
    printf 'old text of %s\r\n' "$name" >"$work/$name.txt"
    ln "$work/$name.txt" "$work/$name second name.txt"
    record "$data/zettori/.unfinished-save.$number" "$work/$name.txt" 1 "$work/new"
    cp "$work/$name.txt" "$work/.$name.txt.1.bak"
    chmod 600 "$work/.$name.txt.1.bak"
done
# Edited since by another program, in place.
printf 'edited since\r\n' >"$work/edited.txt"
# Its name now a link to another file, which holds what the save could have left.
printf 'new text\r\nlinked\r\n' >"$work/other.txt"
rm "$work/linked.txt"
ln -s "$work/other.txt" "$work/linked.txt"
# The record cut short.
truncate -s -5 "$data/zettori/.unfinished-save.3"
printf 'new text\r\nf spoilt\r\n' >"$work/spoilt.txt"
start_until "$data" 2
stop
unchanged "$work/edited.txt" "$(printf 'edited since\r')"
unchanged "$work/other.txt" "$(printf 'new text\r\nlinked\r')"
unchanged "$work/spoilt.txt" "$(printf 'new text\r\nf spoilt\r')"
for name in edited linked spoilt; do
    [ -f "$work/.$name.txt.1.bak" ] || { echo "FAIL: the backup of $name.txt went"; exit 1; }
done
echo "root's data folder: later changes kept, a link not followed, backups kept and told"
