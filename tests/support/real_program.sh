# Sourced by the tests that run the real program as a person does, on Linux and under Wine: the
# clock it runs on, the header document it writes with the fields left empty but the title, and a
# byte-for-byte comparison.

# The program's clock stands at noon of clock_day when it starts (libfaketime), so that the date
# of its header is one the test knows whatever the day and hour the test runs, and no midnight
# passes under a test; a test sets another day before it starts the program again.
clock_day=2027-01-03

# Runs a command on that clock in the place of the shell that calls it, so that a program started
# with it in the background is the background job itself. Only the clock is faked: the times of
# files stay the real ones, or Wine would take its own files for changed and update the prefix.
on_the_clock() {
    exec env LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' FAKETIME="@$clock_day 12:00:00" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$@"
}

# The header document with the given title, in code page 932 with CR LF; its date is the clock's
# day in the short date format the tests run with, year/month/day with two digits each: that of
# the Japanese locale on Linux and of a Japanese Windows in the Wine prefix.
expected_header() {
    local title=$1
    sed -e "s|@TITLE@|$title|" -e "s|@DATE@|${clock_day//-//}|" -e 's/$/\r/' \
        "$(dirname "${BASH_SOURCE[0]}")/expected_header.txt" | iconv -f UTF-8 -t CP932
}

# Byte-for-byte comparison that shows both sides when they differ, and fails the test.
expect_bytes() {
    local file=$1 expected=$2
    cmp -s "$file" "$expected" && return 0
    echo "expected:" >&2
    od -c "$expected" | head -20 >&2
    echo "got:" >&2
    od -c "$file" | head -20 >&2
    echo "FAIL: $file differs from what was expected" >&2
    exit 1
}
