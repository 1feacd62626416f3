#!/usr/bin/env bash
# The command line without a display: --help and --version answer in the user's language, a wrong
# command line is refused, and without a graphical session the program says so in one line and
# ends with status 1, with no message of Qt's.
set -uo pipefail
program=$1
failures=0

# A display number that nothing serves: no socket file, and no server that answers, since a
# server of another mount namespace is reached by its abstract socket alone.
unused=90
while [ -e "/tmp/.X11-unix/X$unused" ] || xprop -display ":$unused" -root >/dev/null 2>&1; do
    unused=$((unused + 1))
done
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT

# expect STATUS STDOUT STDERR LANGUAGE DISPLAY ARGUMENTS...: the exact status and the exact text
# of both streams; an empty DISPLAY is none at all.
expect() {
    local status=$1 out=$2 err=$3 language=$4 display=$5
    shift 5
    local got_out got_err got_status
    local environment=(-u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES -u DISPLAY LC_ALL="$language")
    [ -n "$display" ] && environment+=(DISPLAY="$display")
    got_out=$(env "${environment[@]}" "$program" "$@" 2>"$stderr")
    got_status=$?
    got_err=$(cat "$stderr")
    if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
        echo "FAIL: LC_ALL=$language DISPLAY=$display zettori $*"
        echo "  status $got_status, expected $status"
        echo "  stdout: $got_out"
        echo "  stderr: $got_err"
        failures=$((failures + 1))
    fi
}

help_ja="使い方: $program [オプション]
配布ソフトに添えるテキスト文書のヘッダーを作り、シフト JIS で保存します。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  バージョンを表示して終了します。"
help_en="Usage: $program [options]
Composes the header block of a plain-text read-me file in Shift-JIS.

Options:
  -h, --help     Shows this help and exits.
  -v, --version  Shows the version and exits."

expect 0 "Zettori 1.1.0" "" C.UTF-8 "" --version
expect 0 "Zettori 1.1.0" "" ja_JP.UTF-8 "" -v
expect 0 "$help_ja" "" ja_JP.UTF-8 "" --help
expect 0 "$help_en" "" C.UTF-8 "" -h
# Qt's own words come in every language Qt has, the program's in Japanese and English.
expect 0 "Aufruf: $program [Optionen]
Composes the header block of a plain-text read-me file in Shift-JIS.

Optionen:
  -h, --help     Shows this help and exits.
  -v, --version  Shows the version and exits." "" de_DE.UTF-8 "" --help
expect 2 "" "zettori: Unknown option 'bogus'.
Try 'zettori --help' for how to use it." C.UTF-8 "" --bogus
expect 2 "" "zettori: 'bogus' は未知のオプションです。
使い方は zettori --help で表示できます。" ja_JP.UTF-8 "" --bogus
expect 2 "" "zettori: The argument 'readme.txt' is not taken.
Try 'zettori --help' for how to use it." C.UTF-8 "" readme.txt
no_session_en="zettori: needs a graphical session to open its windows, and no display can be reached."
no_session_ja="zettori: ウィンドウを開くにはグラフィカルセッションが必要ですが、ディスプレイに接続できません。"
expect 1 "" "$no_session_en" C.UTF-8 ""
expect 1 "" "$no_session_en" C.UTF-8 ":$unused"
expect 1 "" "$no_session_ja" ja_JP.UTF-8 ""
# Qt's own options, as a session manager gives them on restoring the program, are left to Qt.
expect 1 "" "$no_session_en" C.UTF-8 "" -session 10d2a3f -style Fusion -reverse
expect 1 "" "$no_session_en" C.UTF-8 "" -platform xcb -display ":$unused"

[ "$failures" -eq 0 ] || exit 1
echo "command line: help, version, wrong use and no display answered"
