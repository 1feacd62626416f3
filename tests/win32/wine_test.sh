#!/usr/bin/env bash
# wine_test.sh <command>...
# Runs a Windows test of Qt under Wine, and runs it once more when Wine itself failed it: on a
# loaded machine Wine at times cannot make the hidden window that Qt's event loop needs, and the
# test then hangs or fails with "CreateWindow() for QEventDispatcherWin32 internal window failed".
# That is no fault of the program; any other failure is the test's own and stands.
set -uo pipefail
wine_fault='CreateWindow() for QEventDispatcherWin32 internal window failed'
log=$(mktemp)
runner=
trap '[ -z "$runner" ] || kill -- "-$runner" 2>/dev/null; rm -f "$log"' EXIT
trap 'exit 130' INT TERM HUP

# Runs the command in a process group of its own, so that a run that Wine failed can be ended
# whole; answers the test's status, and sets wine_failed when Wine failed the run.
wine_failed=
run_once() {
    : >"$log"
    wine_failed=
    setsid "$@" >"$log" 2>&1 &
    runner=$!
    while kill -0 "$runner" 2>/dev/null && ! grep -qF "$wine_fault" "$log"; do
        sleep 0.5
    done
    kill -- "-$runner" 2>/dev/null
    local status=0
    wait "$runner" || status=$?
    runner=
    cat "$log"
    grep -qF "$wine_fault" "$log" && wine_failed=1
    return "$status"
}

run_once "$@"
status=$?
[ -n "$wine_failed" ] || exit "$status"
echo "wine_test: Wine could not make Qt's internal window (\"$wine_fault\"); running the test once more"
run_once "$@"
status=$?
[ -n "$wine_failed" ] || exit "$status"
echo "wine_test: Wine failed the test again in the same way"
exit 1
