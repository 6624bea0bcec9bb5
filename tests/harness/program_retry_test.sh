#!/bin/sh
# Checks when the end-to-end drivers (tools/drive_program.py) start the wizard
# a second time: only after a start that was given a screen ended with status
# 1, wrote nothing and showed no window, as Wine's start failure does, and
# only once. A stand-in for wine on PATH ends the wizard's starts so as each
# case says and passes every other command on to Wine; each case runs one case
# of program_test.py on the harness's screen.
#
#   program_retry_test.sh PROGRAM_TEST HARNESS_SCRIPTS HARNESS_DIR PROGRAM_DIR TEMPLATE ARCHIVE WORK_DIR
set -e
program_test="$1"
scripts="$2"
harness="$3"
programs="$4"
template="$5"
archive="$6"
work="$7"
rm -rf "$work"
mkdir -p "$work/bin"
wine="$(command -v wine)"
PATH="$work/bin:$PATH"
export PATH

. "$(dirname "$0")/shell_test_helpers.sh"

# Each case: its name | program_test.py's case | what the stand-in does at the
# wizard's first start | at its later starts (":" starts it) | the starts
# expected | the "retried:" lines expected | the status of program_test.py
# expected. In what the stand-in does, "$wine" is Wine itself.
cases='
first_start_ended|no_drive|exit 1|:|2|1|0
every_start_ended|no_drive|exit 1|exit 1|2|1|1
first_start_wrote|no_drive|echo cannot start >&2; exit 1|:|1|0|1
first_start_shown_ended|no_drive|"$wine" "$@" >/dev/null 2>&1; exit 1|:|1|0|1
first_start_without_display_ended|no_display|exit 1|:|1|0|0
'
while IFS='|' read -r case route first later starts retried expected; do
    [ -n "$case" ] || continue
    cat >"$work/bin/wine" <<EOF
#!/bin/sh
wine="$wine"
case "\$*" in
*zntbld.exe*)
    count=\$((\$(cat "$work/$case.starts" 2>/dev/null || echo 0) + 1))
    echo \$count >"$work/$case.starts"
    if [ \$count -eq 1 ]; then
        $first
    fi
    $later ;;
esac
exec "$wine" "\$@"
EOF
    chmod +x "$work/bin/wine"
    status=0
    python3 "$program_test" "$route" "$scripts" "$harness" "$programs" "$template" "$archive" "$work/$case" \
        >"$work/$case.out" 2>&1 || status=$?
    started="$(cat "$work/$case.starts" 2>/dev/null || echo 0)"
    said="$(grep -c '^retried: ' "$work/$case.out" || true)"
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected: $(cat "$work/$case.out")"
    [ "$started" -eq "$starts" ] || fail "$started starts, not $starts"
    [ "$said" -eq "$retried" ] || fail "$said retried: lines, not $retried"
    if [ "$retried" -eq 1 ]; then
        grep -q "^retried: zntbld ended with status 1 before its first window" "$work/$case.out" ||
            fail "the retried: line does not name the wizard: $(cat "$work/$case.out")"
        [ -d "$work/$case.first-attempt" ] || fail "the first attempt's folder is not kept"
    else
        ! [ -e "$work/$case.first-attempt" ] || fail "a first attempt's folder without a retry"
    fi
    echo "$case: status $status after $started starts"
done <<EOF
$cases
EOF
all_passed
