#!/bin/sh
# Checks how often run-test.sh runs a program: never when an option that
# sets up a prefix comes without --prefix, and a second time only with
# --prints-first, only after a first run that ended with status 1 and wrote
# nothing, as Wine's start failure does. Its records and the first attempt's
# directory lie beside the working directory, where the program does not look
# for loose files; a first attempt's directory left by an older run goes when a
# run starts. A process the program leaves running with its output does not
# keep the run from ending, and what a program printed is on the run's output
# as it comes, so that a run killed at its time limit shows it. The program
# reads the run's input and dies of Ctrl+C's signal, as it would if the run
# started it in the foreground. A stand-in for wine on PATH runs each case's
# program, a shell script that counts its starts.
#
#   run_test_retry_test.sh RUN_TEST WORK_DIR
set -e
run_test="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec sh "$@"\n' >"$work/bin/wine"
chmod +x "$work/bin/wine"
PATH="$work/bin:$PATH"
export PATH

. "$(dirname "$0")/shell_test_helpers.sh"

# Each case: its name | run-test.sh's options | what the first start does |
# what a later start does | the starts expected | the status expected.
# Every first start leaves a file behind, which a later start removes. Every
# case runs under a time limit, as CTest runs a test: a run that outlives it
# is killed with all it started (timeout kills its process group, CTest the
# processes the test started).
time_limit=10
echo typed in >"$work/input"
cases='
silent_status_1|--prints-first|exit 1|echo second run; exit 0|2|0
silent_status_1_twice|--prints-first|exit 1|exit 1|2|1
silent_status_1_unannounced||exit 1|exit 0|1|1
printed_then_status_1|--prints-first|echo "[==========] Running 1 test"; exit 1|exit 0|1|1
error_then_status_1|--prints-first|echo cannot open the file >&2; exit 1|exit 0|1|1
fault_then_status_1|--prints-first|echo "wine: Unhandled page fault on read access" >&2; exit 1|exit 0|1|1
silent_status_3|--prints-first|exit 3|exit 0|1|3
silent_kill|--prints-first|kill -KILL $$|exit 0|1|137
left_a_process_holding_its_output|--prints-first|sleep 30 & echo $! >holder; echo started it|exit 0|1|0
interrupted|--prints-first|kill -INT $$; exit 0|exit 0|1|130
reads_its_input|--prints-first|read -r line; echo "read: $line"|exit 0|1|0
killed_at_time_limit|--prints-first|echo printed before its time ran out; echo and on its error stream >&2; sleep 60|exit 0|1|137
locale_without_prefix|--prints-first --locale ja_JP.UTF-8|exit 0|exit 0|0|2
floppy_without_prefix|--floppy A=a.img|exit 0|exit 0|0|2
'
while IFS='|' read -r case options first later starts expected; do
    [ -n "$case" ] || continue
    directory="$work/$case"
    mkdir -p "$directory" "$directory.first-attempt"
    echo stale >"$directory.first-attempt/left-by-an-older-run"
    cat >"$work/$case.sh" <<EOF
count=\$((\$(cat starts 2>/dev/null || echo 0) + 1))
echo \$count >starts
if [ \$count -eq 1 ]; then
    echo first >left-by-first-start
    $first
fi
rm -f left-by-first-start
$later
EOF
    status=0
    # The shell's own word on a run that was killed goes nowhere.
    # shellcheck disable=SC2086
    {
        (cd "$directory" && timeout -s KILL "$time_limit" "$run_test" "$work/harness" $options "$work/$case.sh" \
            <"$work/input" >"$work/$case.out" 2>"$work/$case.err") || status=$?
    } 2>/dev/null
    started="$(cat "$directory/starts" 2>/dev/null || echo 0)"
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected"
    [ "$started" -eq "$starts" ] || fail "$started starts, not $starts"
    if [ "$starts" -eq 2 ]; then
        [ "$(grep -c '^retried: ' "$work/$case.err")" -eq 1 ] &&
            grep -q "^retried: $work/$case.sh ended with status 1 before its first line" "$work/$case.err" ||
            fail "not one retried: line naming the program on the standard error stream"
        [ -f "$directory.first-attempt/left-by-first-start" ] || fail "the first attempt's directory is not kept"
        ! [ -e "$directory.first-attempt/left-by-an-older-run" ] || fail "an older run's first attempt is kept"
    else
        ! grep -q "retried: " "$work/$case.out" "$work/$case.err" || fail "a retried: line without a retry"
    fi
    case "$case:$options" in
        killed_at_time_limit:*)
            ! [ -e "$directory.run-test.status" ] || fail "a status recorded for a run that never ended" ;;
        *:--prints-first)
            [ "$starts" -eq 2 ] || ! [ -e "$directory.first-attempt" ] ||
                fail "a first attempt's directory without a retry"
            [ "$(cat "$directory.run-test.status" 2>/dev/null)" = "$expected" ] ||
                fail "no record of status $expected beside the working directory"
            ;;
    esac
    ! ls "$directory"/run-test.* >/dev/null 2>&1 || fail "records in the working directory: $(ls "$directory")"
    # What the run wrote passes on unchanged, each stream to its own.
    case "$case" in
        silent_status_1) [ "$(cat "$work/$case.out")" = "second run" ] || fail "stdout: $(cat "$work/$case.out")" ;;
        printed_then_status_1)
            [ "$(cat "$work/$case.out")" = "[==========] Running 1 test" ] && ! [ -s "$work/$case.err" ] ||
                fail "stdout: $(cat "$work/$case.out"), stderr: $(cat "$work/$case.err")" ;;
        error_then_status_1)
            [ "$(cat "$work/$case.err")" = "cannot open the file" ] && ! [ -s "$work/$case.out" ] ||
                fail "stdout: $(cat "$work/$case.out"), stderr: $(cat "$work/$case.err")" ;;
        *_without_prefix)
            grep -q "^run-test.sh: --[a-z]* needs --prefix" "$work/$case.err" || fail "stderr: $(cat "$work/$case.err")" ;;
        # The process the program left holds its output: the run ends all the
        # same, as it must when a program started the prefix's services.
        left_a_process_holding_its_output)
            [ "$(cat "$work/$case.out")" = "started it" ] || fail "stdout: $(cat "$work/$case.out")"
            holder="$(cat "$directory/holder")"
            ps -o stat= -p "$holder" | grep -q '^[^Z]' || fail "the run waited for the process its program left"
            kill "$holder" 2>/dev/null || true ;;
        reads_its_input) [ "$(cat "$work/$case.out")" = "read: typed in" ] || fail "stdout: $(cat "$work/$case.out")" ;;
        killed_at_time_limit)
            [ "$(cat "$work/$case.out")" = "printed before its time ran out" ] &&
                [ "$(cat "$work/$case.err")" = "and on its error stream" ] ||
                fail "what the program printed is not on the run's output: stdout: $(cat "$work/$case.out")," \
                    "stderr: $(cat "$work/$case.err")" ;;
    esac
    echo "$case: status $status after $started starts"
done <<EOF
$cases
EOF
all_passed
