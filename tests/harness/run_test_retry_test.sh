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
# started it in the foreground. In a prefix of its own, the program runs once
# Wine's service manager runs, after wineboot ran again if need be; when the
# service manager never starts, the run names the prefix and fails before the
# program. A stand-in for wine on PATH runs each case's program, a shell
# script that counts its starts, and stands in for wineboot, which starts a
# stand-in for the service manager or not as the case says.
#
#   run_test_retry_test.sh RUN_TEST WORK_DIR
set -e
run_test="$1"
# The stand-ins go to WORK_DIR/bin: without it they would overwrite the tools.
work="${2:?usage: run_test_retry_test.sh RUN_TEST WORK_DIR}"
rm -rf "$work"
mkdir -p "$work/bin"
harness_scripts="$(cd "$(dirname "$0")" && pwd)"
cat >"$work/bin/wine" <<EOF
#!/bin/sh
case "\$1" in
    reg) shift; exec sh "$harness_scripts/registry_stand_in.sh" "\$@" ;;
    wineboot) exec sh "$work/wineboot.sh" ;;
esac
exec sh "\$@"
EOF
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wine" "$work/bin/wineserver"
ln -s "$(command -v sleep)" "$work/bin/services.exe"
ln -s "$(command -v sleep)" "$work/bin/winedevice.exe"
PATH="$work/bin:$PATH"
export PATH

. "$(dirname "$0")/shell_test_helpers.sh"

# Every case runs under a time limit, as CTest runs a test: a run that
# outlives it is killed with all it started (timeout kills its process group,
# CTest the processes the test started).
time_limit=20
echo typed in >"$work/input"

# Runs run-test.sh with the arguments given in the case's directory under the
# time limit, with $work/input as its input and its output in $work/$case.out
# and .err; its status goes to $status.
run_case() {
    status=0
    # The shell's own word on a run that was killed goes nowhere.
    {
        (cd "$directory" && timeout -s KILL "$time_limit" "$run_test" "$work/harness" "$@" \
            <"$work/input" >"$work/$case.out" 2>"$work/$case.err") || status=$?
    } 2>/dev/null
}

# Each case: its name | run-test.sh's options | what the first start does |
# what a later start does | the starts expected | the status expected.
# Every first start leaves a file behind, which a later start removes.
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
    # shellcheck disable=SC2086
    run_case $options "$work/$case.sh"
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

# Each case of a run in a prefix of its own, whose server run-test.sh starts
# before the program: its name | what the stand-in's wineboot does at its
# first start | at a later start (start_services starts stand-ins for the
# programs named, Wine's service manager and the host of its drivers, in the
# prefix, as a wineboot that works starts both) | the wineboots expected |
# the program's starts expected | the status expected.
prefix_cases='
services_start|start_services services.exe winedevice.exe|start_services services.exe winedevice.exe|1|1|0
services_start_at_second_wineboot|exit 1|start_services services.exe winedevice.exe|2|1|0
services_never_start|exit 0|exit 0|5|0|1
drivers_never_start|start_services services.exe|exit 0|5|0|1
wineboot_always_ended_at_its_start|exit 1|exit 1|5|0|1
'
while IFS='|' read -r case first later wineboots starts expected; do
    [ -n "$case" ] || continue
    prefix="$work/harness/prefix-$case"
    directory="$work/$case"
    mkdir -p "$prefix" "$directory"
    touch "$prefix/.prefix-made"
    cat >"$work/wineboot.sh" <<EOF
count=\$((\$(cat "$work/$case.wineboots" 2>/dev/null || echo 0) + 1))
echo \$count >"$work/$case.wineboots"
start_services() {
    for program in "\$@"; do
        \$program 60 </dev/null >/dev/null 2>&1 &
        echo \$! >>"$work/$case.services"
        for _ in \$(seq 100); do
            ! grep -qx \$program /proc/\$!/comm || break
            sleep 0.1
        done
    done
}
if [ \$count -eq 1 ]; then
    $first
else
    $later
fi
EOF
    echo 'echo started >>starts' >"$work/$case.sh"
    run_case --prefix "$case" --prints-first "$work/$case.sh"
    booted="$(cat "$work/$case.wineboots" 2>/dev/null || echo 0)"
    started="$(grep -c started "$directory/starts" 2>/dev/null || echo 0)"
    said="$(grep -c "^run-test.sh: Wine's services (services.exe and winedevice.exe) never started in prefix $prefix," \
        "$work/$case.err" || true)"
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected: $(cat "$work/$case.err")"
    [ "$booted" -eq "$wineboots" ] || fail "$booted wineboots, not $wineboots"
    [ "$started" -eq "$starts" ] || fail "$started starts of the program, not $starts"
    if [ "$expected" -eq 0 ]; then
        [ "$said" -eq 0 ] || fail "a run whose services started says they did not"
    else
        [ "$said" -eq 1 ] || fail "no line naming the prefix whose services never started: $(cat "$work/$case.err")"
    fi
    for services in $(cat "$work/$case.services" 2>/dev/null); do
        kill "$services" 2>/dev/null || true
    done
    echo "$case: status $status after $booted wineboots"
done <<EOF
$prefix_cases
EOF

# Each case of a prefix whose registry run-test.sh sets up (a CD-ROM drive
# and the version of Windows): its name | how many of the stand-in registry
# tool's edits do nothing and answer 0, as a Wine program that Wine ended at
# its start does ("all": every one) | the program's starts expected | the
# status expected. What the run could not make the registry hold, it names.
registry_cases='
registry_takes_every_edit|0|1|0
registry_edits_lost_at_first|2|1|0
registry_edits_always_lost|all|0|1
'
cat >"$work/wineboot.sh" <<EOF
for program in services.exe winedevice.exe; do
    \$program 60 </dev/null >/dev/null 2>&1 &
    echo \$! >>"$work/\$(basename "\$WINEPREFIX").services"
done
EOF
while IFS='|' read -r case lost starts expected; do
    [ -n "$case" ] || continue
    prefix="$work/harness/prefix-$case"
    directory="$work/$case"
    mkdir -p "$prefix/dosdevices" "$directory" "$work/$case.cd"
    touch "$prefix/.prefix-made"
    echo 'echo started >>starts' >"$work/$case.sh"
    STAND_IN_REG_LOST="$lost" run_case --prefix "$case" --cdrom "D=$work/$case.cd" --win98 --prints-first \
        "$work/$case.sh"
    started="$(grep -c started "$directory/starts" 2>/dev/null || echo 0)"
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected: $(cat "$work/$case.err")"
    [ "$started" -eq "$starts" ] || fail "$started starts of the program, not $starts"
    if [ "$expected" -eq 0 ]; then
        grep -qxF '"d:"="cdrom"' "$prefix/system.reg" && grep -qxF '"Version"="win98"' "$prefix/user.reg" ||
            fail "the registry does not hold the set-up: $(cat "$prefix/system.reg" "$prefix/user.reg" 2>/dev/null)"
    else
        grep -qxF "run-test.sh: the registry of prefix $prefix does not take HKCU\\Software\\Wine|Version|win98 HKLM\\Software\\Wine\\Drives|d:|cdrom, after 5 writes" \
            "$work/$case.err" || fail "no line naming what the registry did not take: $(cat "$work/$case.err")"
    fi
    for services in $(cat "$work/prefix-$case.services" 2>/dev/null); do
        kill "$services" 2>/dev/null || true
    done
    echo "$case: status $status after $(cat "$prefix/.stand-in-registry-edits" 2>/dev/null || echo 0) edits"
done <<EOF
$registry_cases
EOF
all_passed

