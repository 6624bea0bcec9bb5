#!/bin/sh
# Checks how ./run ends, however its wizard ends and at whichever of its steps
# a signal comes, its output going to a file or to a reader that the signal
# ends too: the files the wizard wrote are in the diskette image, nothing
# of the run is left running, the status is the wizard's or the signal's, and
# ./run says how it ended. A prefix whose making was stopped is made on the
# next run. Then which A: drives ./run --machine-drives takes away, and how
# ./run takes its own options and passes on the wizard's. ./run runs in a tree
# of its own under WORK_DIR, its script and the harness's environment linked
# from SOURCE_DIR, with stand-ins on PATH for wine (which runs the stand-in
# wizard, a shell script), wineboot, Xvfb, xdpyinfo, wineserver, cmake,
# mcopy (which passes on to the real one) and mkfs.fat (which runs the real
# one, slowed under strace); the image is a real one, written with mtools. A stand-in slowed at its step waits there until the test lets
# it go on, once the signal has been sent. Where the signals must reach mtools
# itself, nothing stands in front of it.
#
#   run_script_test.sh SOURCE_DIR WORK_DIR
set -e
source="$1"
work="$2"
rm -rf "$work"
tree="$work/tree"
bin="$work/bin"
mkdir -p "$bin" "$tree/tests/harness" "$tree/tools" "$tree/build/bin"
ln -s "$source/run" "$tree/run"
ln -s "$source/tests/harness/environment.sh" "$tree/tests/harness/environment.sh"
ln -s "$source/tools/diskette_image.sh" "$tree/tools/diskette_image.sh"
. "$source/tests/harness/shell_test_helpers.sh"
printf '#!/bin/sh\n' >"$tree/tools/install-dependencies.sh"
# cmake: notes that ./run built, and that it built beside the compiler of an
# earlier build still running. A build slowed has a compiler of its own
# running meanwhile, which outlives cmake unless its session ends; one slowed
# for a wizard that TERM does not end ignores TERM and never ends.
cat >"$bin/cmake" <<EOF
#!/bin/sh
touch "$work/built"
! [ -f "$work/compiler" ] || ! kill -0 "\$(cat "$work/compiler")" 2>/dev/null || touch "$work/built-beside"
[ "\$1" = --build ] && [ "\$STAND_IN_SLOW" = build ] && ! [ -e "$work/under-way" ] || exit 0
sleep 60 &
echo \$! >"$work/compiler"
if [ "\$STAND_IN_WIZARD" = deaf_to_term ]; then
    trap '' TERM
    touch "$work/under-way"
    while :; do sleep 0.1; done
fi
slowed build
EOF
# The step STAND_IN_SLOW names, the first time a stand-in reaches it, says
# that it is under way and waits until the test lets it go on.
cat >"$bin/slowed" <<EOF
#!/bin/sh
[ "\$STAND_IN_SLOW" = "\$1" ] && ! [ -e "$work/under-way" ] || exit 0
touch "$work/under-way"
for _ in \$(seq 100); do
    [ -e "$work/go-on" ] && exit 0
    sleep 0.1
done
EOF
# wine: the registry tool notes what it was told in the prefix and edits the
# prefix's registry files, a program is a shell script.
cat >"$bin/wine" <<EOF
#!/bin/sh
if [ "\$1" = reg ]; then
    printf '%s\\n' "\$*" >>"\$WINEPREFIX/registry"
    shift
    exec sh "$source/tests/harness/registry_stand_in.sh" "\$@"
fi
exec sh "\$@"
EOF
# wineboot -i: the prefix's server, which runs in a session of its own until
# wineserver -k, and the prefix's registry (the server of a first start that
# was stopped still writes it when it ends), then its folders.
cat >"$bin/wineboot" <<'EOF'
#!/bin/sh
mkdir -p "$WINEPREFIX"
setsid sh -c 'while :; do sleep 0.1; done' </dev/null >/dev/null 2>&1 &
echo $! >>"$WINEPREFIX/programs"
touch "$WINEPREFIX/system.reg"
slowed prefix
mkdir -p "$WINEPREFIX/dosdevices" "$WINEPREFIX/drive_c/windows/Fonts"
EOF
# Xvfb -displayfd 3: its display number is its process number.
printf '#!/bin/sh\nslowed screen\necho $$ >&3\nexec 3>&-\nwhile :; do sleep 0.1; done\n' >"$bin/Xvfb"
printf '#!/bin/sh\nslowed check\n[ "$1" = -display ] && kill -0 "${2#:}" 2>/dev/null\n' >"$bin/xdpyinfo"
# mcopy: a copy into the image is slowed. With STAND_IN_MCOPY=drops, the copy
# of LOADKIT.SYS into the image answers success and copies nothing; with
# STAND_IN_MCOPY=breaks, the diskette folder made from the image gets five
# first bytes of LOADKIT.SYS, and the copy ends there, as a crash ends it.
cat >"$bin/mcopy" <<EOF
#!/bin/sh
[ "\$1" = -o ] && slowed copy
case "\$STAND_IN_MCOPY \$1 \$5 \$6" in
    "drops -o "*/LOADKIT.SYS*) exit 0 ;;
    "breaks -n ::/ "*/floppy.files*)
        mkdir -p "\$6"
        printf boot >"\$6/LOADKIT.SYS"
        kill -KILL \$\$ ;;
esac
exec $(command -v mcopy) "\$@"
EOF
# mkfs.fat: with STAND_IN_SLOW=blank, the real one waits at its second write,
# the boot sector's, once it has made the image's file all zeros.
cat >"$bin/mkfs.fat" <<EOF
#!/bin/sh
[ "\$STAND_IN_SLOW" = blank ] || exec $(command -v mkfs.fat) "\$@"
exec strace -o /dev/null -e trace=write -e inject=write:delay_enter=10s:when=2 $(command -v mkfs.fat) "\$@"
EOF
# wineserver -k ends the prefix's programs: its server, the wizards started.
# Once the wizard wrote, it is the step after the wizard that can be slowed.
cat >"$bin/wineserver" <<'EOF'
#!/bin/sh
[ "$1" = -k ] && [ -e "$WINEPREFIX/written" ] && slowed wizard_ended
if [ "$1" = -k ] && [ -f "$WINEPREFIX/programs" ]; then
    kill $(cat "$WINEPREFIX/programs") 2>/dev/null
    rm -f "$WINEPREFIX/programs"
fi
exit 0
EOF
# The wizard writes two files on A: as the real one writes the diskette,
# unless it is told to write nothing, and three of 400 KB besides when told
# to write large ones, which mtools takes a while to copy, or one of
# 1 500 000 bytes when told to write too much for the diskette, and then a
# boot sector of its own into the image as well. It ends then, or
# when its screen goes, as Wine does, or when the test lets it. It notes the
# words it was given. Told that TERM does not end it (deaf_to_term), it notes
# the TERM and runs on; told to stop (stops), it stops itself once it wrote.
# Either starts the prefix's server, in a session of its own as Wine's is, and
# a program that TERM does not end in its own session, as Wine's services are.
cat >"$tree/build/bin/zntbld.exe" <<'EOF'
echo $$ >>"$WINEPREFIX/programs"
echo "$*" >"$WINEPREFIX/words"
if [ "$STAND_IN_WIZARD" = deaf_to_term ] || [ "$STAND_IN_WIZARD" = stops ]; then
    [ "$STAND_IN_WIZARD" != deaf_to_term ] || trap 'touch "$WINEPREFIX/termed"' TERM
    setsid sh -c 'while :; do sleep 0.1; done' </dev/null >/dev/null 2>&1 &
    echo $! >>"$WINEPREFIX/programs"
    sh -c 'trap "" TERM; sleep 600' &
fi
if [ "$STAND_IN_WIZARD" != ends ]; then
    echo "boot driver of $STAND_IN_ROW" >"$WINEPREFIX/dosdevices/a:/LOADKIT.SYS"
    echo "wiper of $STAND_IN_ROW" >"$WINEPREFIX/dosdevices/a:/ZNTWIPE.EXE"
    if [ "$STAND_IN_WIZARD" = writes_large ]; then
        for name in ZNTWIPE.OVL ZNTWIPE.HLP ZNTWIPE.DAT; do
            head -c 400000 /dev/urandom >"$WINEPREFIX/dosdevices/a:/$name"
        done
    fi
    if [ "$STAND_IN_WIZARD" = writes_too_much ]; then
        head -c 1500000 /dev/urandom >"$WINEPREFIX/dosdevices/a:/ZNTWIPE.DAT"
        { head -c 62 "$WINEPREFIX/dosdevices/a::"; head -c 448 /dev/urandom; printf '\125\252'; } >"$WINEPREFIX/boot-sector"
        dd if="$WINEPREFIX/boot-sector" of="$WINEPREFIX/dosdevices/a::" conv=notrunc status=none
    fi
    touch "$WINEPREFIX/written"
fi
case "$STAND_IN_WIZARD" in
    waits)
        while xdpyinfo -display "$DISPLAY"; do sleep 0.1; done
        exit 1 ;;
    waits_to_be_let)
        while ! [ -e "$STAND_IN_GO_ON" ]; do sleep 0.1; done ;;
    deaf_to_term)
        while :; do sleep 0.1; done ;;
    stops)
        kill -STOP $$ ;;
esac
exit 0
EOF
chmod +x "$bin"/* "$tree/tools/install-dependencies.sh"
PATH="$bin:$PATH"
STAND_IN_GO_ON="$work/go-on"
export PATH STAND_IN_GO_ON
unset DISPLAY STAND_IN_MCOPY

run_dir="$tree/build/run"
prefix="$run_dir/prefix"
image="$run_dir/floppy.img"

# The processes of the run: every one started with its prefix in its
# environment, ./run itself, its screen and its wizards alike.
run_processes() {
    grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}
nothing_running() {
    [ -z "$(run_processes)" ]
}

# Starts ./run in a session of its own, as from a terminal of its own: its
# process number is its process group's, and the signals of Ctrl+C and
# Ctrl+\ are not ignored as they are for a command the test starts in the
# background.
# With "reader", ./run's standard output goes through a pipe to a reader in
# its process group, as `./run | tee` does from a terminal, which a signal to
# the group ends too; a shell that outlives the signals notes ./run's status.
start_run() {
    if [ "$2" = reader ]; then
        STAND_IN_WIZARD="$1" setsid sh -c 'trap "" INT HUP TERM QUIT
            { env --default-signal=INT,HUP,TERM,QUIT "$1" 2>>"$2.err"; echo $? >"$2.status"; } |
                env --default-signal=INT,HUP,TERM,QUIT cat >>"$2.out"' sh "$tree/run" "$work/$case" &
    else
        STAND_IN_WIZARD="$1" setsid env --default-signal=INT,QUIT "$tree/run" >>"$work/$case.out" 2>>"$work/$case.err" &
    fi
    run=$!
    output="$2"
}

# Whether ./run still runs: it is the test's child, a zombie once it ended.
run_ended() {
    ! ps -o stat= -p "$run" | grep -q '^[^Z]'
}

# Waits for ./run to end, for up to thirty seconds: it waits a few for a
# wizard that TERM does not end before it kills it. Its status is in `status`.
end_run() {
    if ! within run_ended && ! within run_ended && ! within run_ended; then
        fail "./run did not end"
        kill -KILL "-$run"
    fi
    status=0
    wait "$run" || status=$?
    [ "$output" != reader ] || status="$(cat "$work/$case.status")"
}

# The diskette line that ./run's standard output ($1 out) or its standard
# error ($1 err) holds, when it holds one.
diskette_line() {
    grep '^Diskette image: ' "$work/$case.$1"
}

# Whether the image holds every file of the diskette folder, byte for byte.
image_holds_the_folder() {
    rm -rf "$work/image-files" && mkdir "$work/image-files"
    mcopy -n -s -i "$image" ::/ "$work/image-files" 2>/dev/null &&
        diff -r "$run_dir/floppy.files" "$work/image-files" >/dev/null
}

# Whether the wizard has ended, not yet waited for by ./run, which a test
# stopped meanwhile.
wizard_not_waited_for() {
    ps -o stat= -p "$(cat "$prefix/programs")" | grep -q '^Z'
}

# Whether the wizard has stopped itself.
wizard_stopped() {
    ps -o stat= -p "$(head -n 1 "$prefix/programs")" | grep -q '^T'
}

# Sends signal $1 to $2 (./run, or its group as -$run) again and again, as
# fast as the shell's own commands go, until ./run ends: mtools takes a
# signal in a window of a few milliseconds, and a signal's trap in ./run
# takes well under one before it ignores the next.
signal_until_it_ends() {
    while { read -r stat <"/proc/$run/stat"; } 2>/dev/null; do
        case "${stat##*) }" in Z*) return 0 ;; esac
        sent=0
        while [ "$sent" -lt 100 ]; do
            kill -"$1" "$2" 2>/dev/null || true
            sent=$((sent + 1))
        done
    done
}

# Lets the slowed step, if any, go on while signal $1 goes to $2 again and
# again, from before the step goes on until ./run ends or is given up on.
# Three send at once: one alone mostly waits while the processor it woke
# ./run on runs ./run's trap, and sends nothing in the trap's window.
go_on_under_signals() {
    signalling=
    for _ in 1 2 3; do
        signal_until_it_ends "$@" &
        signalling="$signalling $!"
    done
    touch "$work/go-on"
    within run_ended || true
    # shellcheck disable=SC2086
    kill $signalling 2>/dev/null || true
    # shellcheck disable=SC2086
    wait $signalling || true
}

# Whether a second ./run could start: no process holds the lock.
lock_free() {
    flock -n "$run_dir/lock" true
}

# Makes the run directory afresh, with a made prefix unless told otherwise.
fresh_run_dir() {
    rm -rf "$run_dir" "$work/under-way" "$work/go-on" "$work/built" "$work/compiler" "$work/built-beside"
    [ "$1" = unmade ] && return 0
    mkdir -p "$prefix/dosdevices"
    touch "$prefix/.prefix-made"
}

# Each case: its name | what the wizard does | where ./run's standard output
# goes: a file, or a reader that the signal ends too ("reader") | the step
# slowed | what ends the run, once the slowed step is under way or else once
# the wizard wrote | what the wizard of a second ./run does, if one runs | the
# status expected | what the image holds: the wizard's files and a plain line
# naming it ("written"), the files and a line on the standard error saying
# that the diskette may be incomplete ("incomplete"), the files and no line,
# as a second run copies them in ("earlier"), or nothing of the wizard's and
# no line ("nothing"). A run slowed while it makes its prefix starts without
# one. A signal that comes while the wizard runs, or before it, has a line of
# ./run's own naming it, and what it did at that step, however many come. A
# second run follows a first that ended of itself or of a signal, which
# leaves nothing running, or one killed, whose build it ends. A row that
# ends with a number runs that many times, each run a row of its own named
# with its number: signals sent again and again catch a fault now and then.
# A wizard (or build) that TERM does not end is killed with its session: at
# the second signal when more than one is sent once TERM came, else some
# seconds after the first; ./run says which in a line of its own.
cases='
wizard_ends|writes|||||0|written
interrupted|waits|||kill -INT -$run||130|incomplete
interrupted_with_its_reader|waits|reader||kill -INT -$run||130|incomplete
quit|waits|||kill -QUIT -$run||131|incomplete
quit_with_its_reader|waits|reader||kill -QUIT -$run||131|incomplete
hung_up|waits|||kill -HUP -$run||129|incomplete
hung_up_with_its_reader|waits|reader||kill -HUP -$run||129|incomplete
terminated|waits|||kill -TERM $run||143|incomplete
interrupted_again_and_again_while_the_wizard_runs|waits|||go_on_under_signals INT -$run||130|incomplete|4
interrupted_again_and_again_while_the_wizard_runs_with_its_reader|waits|reader||go_on_under_signals INT -$run||130|incomplete|4
quit_again_and_again_while_the_wizard_runs|waits|||go_on_under_signals QUIT -$run||131|incomplete|2
terminated_again_and_again_while_the_wizard_runs|waits|||go_on_under_signals TERM $run||143|incomplete|4
interrupted_with_a_wizard_deaf_to_term|deaf_to_term|||kill -INT -$run||130|incomplete
interrupted_twice_with_a_wizard_deaf_to_term|deaf_to_term|||kill -INT -$run; within test -e "$prefix/termed"; kill -INT -$run||130|incomplete
terminated_again_and_again_with_a_wizard_deaf_to_term|deaf_to_term|||go_on_under_signals TERM $run||143|incomplete
hung_up_with_the_wizard_stopped|stops|||within wizard_stopped; kill -HUP -$run||129|incomplete
interrupted_again_and_again_with_the_wizard_stopped|stops|||within wizard_stopped; go_on_under_signals INT -$run||130|incomplete
interrupted_while_building|waits||build|kill -INT -$run||130|nothing
quit_while_building|waits||build|kill -QUIT -$run||131|nothing
terminated_while_building|waits||build|kill -TERM $run||143|nothing
interrupted_again_and_again_while_building|waits||build|go_on_under_signals INT -$run||130|nothing|2
interrupted_while_building_deaf_to_term|deaf_to_term||build|kill -INT -$run||130|nothing
interrupted_while_the_screen_starts|waits||screen|kill -INT -$run||130|nothing
quit_while_the_screen_starts|waits||screen|kill -QUIT -$run||131|nothing
hung_up_while_the_screen_starts|waits||screen|kill -HUP -$run||129|nothing
terminated_while_the_screen_starts|waits||screen|kill -TERM $run||143|nothing
interrupted_while_the_screen_is_checked|waits||check|kill -INT -$run||130|nothing
quit_while_the_screen_is_checked|waits||check|kill -QUIT -$run||131|nothing
interrupted_while_copying|writes||copy|kill -INT -$run||0|written
quit_while_copying|writes||copy|kill -QUIT -$run||0|written
terminated_while_copying|writes||copy|kill -TERM $run||0|written
interrupted_again_and_again_while_mtools_copies|writes_large||wizard_ended|go_on_under_signals INT -$run||0|written
quit_again_and_again_while_mtools_copies|writes_large||wizard_ended|go_on_under_signals QUIT -$run||0|written
interrupted_once_the_wizard_ended_not_yet_waited_for|waits_to_be_let|||kill -STOP $run; touch "$work/go-on"; within wizard_not_waited_for; kill -INT -$run; kill -CONT $run||0|written
quit_once_the_wizard_ended_not_yet_waited_for|waits_to_be_let|||kill -STOP $run; touch "$work/go-on"; within wizard_not_waited_for; kill -QUIT -$run; kill -CONT $run||0|written
screen_killed|waits|||kill $(cat "$run_dir/xvfb.pid")||1|incomplete
killed_then_second_run|waits|||kill -KILL $run|ends|0|earlier
killed_while_building_then_second_run|waits||build|kill -KILL $run|writes|0|written
interrupted_while_the_prefix_is_made|ends||prefix|kill -INT -$run|writes|0|written
quit_while_the_prefix_is_made|ends||prefix|kill -QUIT -$run|writes|0|written
'
cases="$(printf '%s\n' "$cases" | awk -F'|' -v OFS='|' '
    NF == 9 { for (run = 1; run <= $9; run++) print $1 "_" run, $2, $3, $4, $5, $6, $7, $8; next }
    { print }')"
while IFS='|' read -r case wizard output slowed ending second expected holds; do
    [ -n "$case" ] || continue
    if [ "$slowed" = prefix ]; then fresh_run_dir unmade; else fresh_run_dir; fi
    export STAND_IN_ROW="$case" STAND_IN_SLOW="$slowed"
    start_run "$wizard" "$output"
    if [ -n "$slowed" ]; then
        within test -e "$work/under-way" || fail "the $slowed step did not start"
    else
        within test -f "$prefix/written" || fail "the wizard wrote nothing"
    fi
    if [ -n "$ending" ]; then
        eval "$ending"
    fi
    touch "$work/go-on"
    end_run
    if [ -n "$second" ]; then
        case "$ending" in
            *KILL*) ;;
            *) within nothing_running ||
                fail "the first ./run left running: $(ps -o pid=,args= -p "$(run_processes | paste -sd,)")" ;;
        esac
        mv "$work/$case.out" "$work/$case.first.out"
        mv "$work/$case.err" "$work/$case.first.err"
        start_run "$second"
        end_run
        case "$second" in ends)
            grep -q "^./run: copied into $image the files an earlier ./run left in $run_dir/floppy.files: " \
                "$work/$case.out" || fail "no line saying that the files an earlier ./run left were copied" ;;
        esac
        case "$slowed $ending" in "build "*KILL*)
            ! [ -e "$work/built-beside" ] || fail "the second ./run built beside the build the first one left"
            grep -q "^./run: ended the build (session [0-9]*) that an earlier ./run left running$" \
                "$work/$case.out" || fail "no line saying that the earlier run's build was ended" ;;
        esac
    fi
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected"
    if [ "$holds" = nothing ]; then
        step_line=" while .*: it keeps the wizard from starting"
    else
        step_line=": it stops the wizard and its virtual screen and keeps the files written"
    fi
    case "$expected" in
        129|130|131|143)
            [ "$(grep -c '^./run: ended by' "$work/$case.err")" -eq 1 ] &&
                grep -q "^./run: ended by .*($(kill -l "$expected"))$step_line$" "$work/$case.err" ||
                fail "not one line naming the signal and what it did: $(cat "$work/$case.err")" ;;
        *) ! grep -q "^./run: ended by" "$work/$case.err" || fail "a line naming a signal: $(cat "$work/$case.err")" ;;
    esac
    case "$wizard" in deaf_to_term|stops)
        case "$ending" in
            *kill*kill*|*go_on_under_signals*) killed="a second signal came" ;;
            *) killed="it had not ended [0-9]* seconds after TERM" ;;
        esac
        [ "$(grep -c '^./run: killed (KILL) ' "$work/$case.err")" -eq 1 ] &&
            grep -q "^./run: killed (KILL) .*: $killed$" "$work/$case.err" ||
            fail "not one line saying what was killed, for $killed: $(cat "$work/$case.err")" ;;
    esac
    ! grep -q "did not start" "$work/$case.err" || fail "a signal read as a failed step: $(cat "$work/$case.err")"
    if [ "$holds" = nothing ]; then
        ! [ -e "$prefix/words" ] || fail "the wizard started"
        ! grep -q "^The wizard is on display" "$work/$case.out" || fail "a display named for a wizard that never starts"
        ! diskette_line out >/dev/null && ! diskette_line err >/dev/null ||
            fail "a diskette line without a wizard: $(diskette_line out; diskette_line err)"
    else
        [ "$(mtype -i "$image" ::/LOADKIT.SYS 2>/dev/null)" = "boot driver of $case" ] &&
            [ "$(mtype -i "$image" ::/ZNTWIPE.EXE 2>/dev/null)" = "wiper of $case" ] && image_holds_the_folder ||
            fail "the image lacks what the wizard wrote"
    fi
    case "$holds" in
        written) [ "$(diskette_line out)" = "Diskette image: $image" ] || fail "diskette line: $(diskette_line out)" ;;
        incomplete)
            diskette_line err | grep -q "^Diskette image: $image (.*the diskette may be incomplete and may not boot)$" ||
                fail "diskette line on the standard error: $(diskette_line err)" ;;
        earlier)
            grep -q "^./run: stopped the virtual screen (Xvfb, process [0-9]*) that an earlier ./run left running$" \
                "$work/$case.out" || fail "no line saying that the earlier run's screen was stopped" ;;
    esac
    if [ "$slowed" = prefix ]; then
        [ -f "$prefix/.prefix-made" ] && ls "$prefix"/drive_c/windows/Fonts/*.ttf >/dev/null 2>&1 ||
            fail "the prefix was left unmade or without Wine's faces"
        grep -q "^Making the Wine prefix $prefix again: nothing marks its making finished" "$work/$case.out" ||
            fail "no line saying that the prefix is made again"
    fi
    if ! within nothing_running; then
        fail "left running: $(ps -o pid=,args= -p "$(run_processes | paste -sd,)")"
        run_processes | xargs kill -KILL 2>/dev/null || true
    fi
    within lock_free || fail "the lock is held once ./run ended"
    echo "$case: status $status"
done <<EOF
$cases
EOF

# Runs ./run to its end with the wizard doing $1, in the environment the
# words after it add, its output added to the case's files; its status is in
# `status`.
run_once() {
    status=0
    wizard="$1"
    shift
    env "$@" STAND_IN_WIZARD="$wizard" STAND_IN_ROW="$case" "$tree/run" >>"$work/$case.out" 2>>"$work/$case.err" || status=$?
}

# Runs that follow one another on one run directory.
case=image_deleted_for_a_blank_diskette
fresh_run_dir
run_once writes
rm "$image"
run_once ends
[ "$status" -eq 0 ] || fail "status $status, not 0"
! grep -q "^./run: copied into" "$work/$case.out" || fail "the last diskette's files came back: $(cat "$work/$case.out")"
[ -z "$(mdir -b -i "$image" ::/ 2>/dev/null)" ] && [ -z "$(ls -A "$run_dir/floppy.files")" ] ||
    fail "the new image or its folder is not blank"
echo "$case: status $status"

# Ctrl+C while the files an earlier run left go into the image, before the
# wizard: ./run waits for the copy's end, which it holds back while the test
# holds it, and then ends with the signal's status and line, the files in
# the image.
case=interrupted_while_an_earlier_runs_files_go_in
fresh_run_dir
run_once writes
echo "left by a killed run" >"$run_dir/floppy.files/ZNTWIPE.OVL"
export STAND_IN_SLOW=copy
start_run ends
within test -e "$work/under-way" || fail "the copy of the earlier run's files did not start"
kill -INT "-$run"
for _ in $(seq 20); do
    ! run_ended || { fail "./run ended while the copy into the image went on"; break; }
    sleep 0.1
done
touch "$work/go-on"
end_run
STAND_IN_SLOW=
[ "$status" -eq 130 ] || fail "status $status, not 130"
grep -qxF "./run: ended by Ctrl+C (INT) while setting up the drives: it keeps the wizard from starting" \
    "$work/$case.err" || fail "no line naming the signal and the step: $(cat "$work/$case.err")"
[ "$(mtype -i "$image" ::/ZNTWIPE.OVL 2>/dev/null)" = "left by a killed run" ] ||
    fail "the image lacks the earlier run's file"
within nothing_running || fail "left running: $(ps -o pid=,args= -p "$(run_processes | paste -sd,)")"
within lock_free || fail "the lock is held once ./run ended"
echo "$case: status $status"

# A run killed, its diskette command's whole group with it, while the real
# mkfs.fat makes the blank image: the file it left is all zeros, and the next
# run must make the image anew rather than take that file for the diskette.
image_being_made() {
    [ -n "$(find "$run_dir" -maxdepth 1 -name 'floppy.img*' -size 1474560c)" ]
}
case=killed_while_the_blank_image_is_made
fresh_run_dir
export STAND_IN_SLOW=blank
start_run ends
within image_being_made || fail "no image was being made"
for group in $(ps -o pgid= -p "$(run_processes | paste -sd,)" | sort -u) "$run"; do
    kill -KILL "-$group" 2>/dev/null || true
done
end_run
within nothing_running || fail "left running: $(ps -o pid=,args= -p "$(run_processes | paste -sd,)")"
STAND_IN_SLOW=
run_once ends
[ "$status" -eq 0 ] || fail "status $status, not 0: $(cat "$work/$case.err")"
[ -z "$(mdir -b -i "$image" ::/ 2>/dev/null)" ] && mdir -i "$image" ::/ >/dev/null 2>&1 ||
    fail "the image is not a blank diskette"
[ "$(ls -A "$run_dir" | grep '^floppy\.' | paste -sd ' ')" = "floppy.files floppy.img" ] ||
    fail "beside the image: $(ls -A "$run_dir" | paste -sd ' ')"
echo "$case: status $status"

# Files that do not fit in the diskette: the wizard writes its boot sector
# into the image, 1 500 000 bytes in ZNTWIPE.DAT, 2 930 clusters of 512
# bytes, and two files of a cluster each, 43 520 bytes more than the blank
# image's 1 457 664 free. None goes in, the image is as it was before the
# wizard, boot sector and all; the folder is moved aside, named, and the next
# run starts from the image.
case=files_that_do_not_fit
fresh_run_dir
run_once ends
cp "$image" "$work/$case.img"
run_once writes_too_much
[ "$status" -eq 1 ] || fail "status $status, not 1"
! diskette_line out >/dev/null || fail "an image line for files that do not fit: $(diskette_line out)"
aside="$run_dir/floppy.files.not-in-image"
grep -qxF "./run: the files the wizard wrote are not in $image: they do not fit: 43520 bytes too many (not fitting: ZNTWIPE.DAT); none was copied, and $run_dir/floppy.files was moved to $aside; the image is as it was before the wizard ran" \
    "$work/$case.err" || fail "no line naming what does not fit: $(cat "$work/$case.err")"
cmp -s "$image" "$work/$case.img" || fail "the image is not as it was before the wizard: $(cmp -l "$image" "$work/$case.img" | wc -l) bytes differ"
[ "$(cat "$aside/LOADKIT.SYS" 2>/dev/null)" = "boot driver of $case" ] && [ "$(stat -c %s "$aside/ZNTWIPE.DAT")" -eq 1500000 ] ||
    fail "the wizard's files are not in $aside"
[ -z "$(mdir -b -i "$image" ::/ 2>/dev/null)" ] || fail "the image took files: $(mdir -b -i "$image" ::/)"
run_once ends
[ "$status" -eq 0 ] && [ -e "$prefix/words" ] || fail "the next ./run did not start: status $status, $(cat "$work/$case.err")"
[ -d "$aside" ] || fail "the next ./run took away $aside"
# Then the files a killed run left that do not fit, found at the start: they
# go aside under the next free name, and the run starts all the same. The
# image is still blank: ZNTWIPE.DAT alone is 42 496 bytes too many.
head -c 1500000 /dev/urandom >"$run_dir/floppy.files/ZNTWIPE.DAT"
rm "$prefix/words"
run_once ends
[ "$status" -eq 0 ] && [ -e "$prefix/words" ] || fail "the ./run after a killed one did not start: status $status"
grep -qxF "./run: the files an earlier ./run left in $run_dir/floppy.files are not in $image: they do not fit: 42496 bytes too many (not fitting: ZNTWIPE.DAT); none was copied, and $run_dir/floppy.files was moved to $aside.2; this ./run starts with the diskette as it is" \
    "$work/$case.err" || fail "no line naming what does not fit at the start: $(cat "$work/$case.err")"
[ "$(stat -c %s "$aside.2/ZNTWIPE.DAT" 2>/dev/null)" = 1500000 ] || fail "the earlier run's files are not in $aside.2"
echo "$case: status $status"

# Images that are not a whole diskette, found at the start: one that mtools
# cannot read, 36 KB of zeros; the first 100 KB of a good one, which mtools
# reads as if zeros followed; and a good one with a sector after its end.
# Each is named, with why, first with no folder beside it, then with the
# folder of a good run, which is moved aside and named. Nothing else is left
# beside the image, and the wizard does not start until the image is deleted.
not_whole_images='
zeros|head -c 36864 /dev/zero >"$image"|mtools cannot read it: init :: non DOS media
cut_short_after_its_folders|truncate -s 100K "$image"|it is 102400 bytes long, where its boot sector gives 1474560
bytes_after_its_end|head -c 512 /dev/zero >>"$image"|it is 1475072 bytes long, where its boot sector gives 1474560
'
while IFS='|' read -r kind damage why; do
    [ -n "$kind" ] || continue
    case="image_not_whole_$kind"
    fresh_run_dir
    run_once ends
    eval "$damage"
    rm -rf "$run_dir/floppy.files" "$prefix/words"
    run_once ends
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    ! [ -e "$prefix/words" ] || fail "the wizard started"
    grep -qxF "./run: $image is not a whole diskette, found while setting up the drives: $why; deleting it gives a blank diskette" \
        "$work/$case.err" || fail "no line naming the image: $(cat "$work/$case.err")"
    [ "$(ls -A "$run_dir" | grep '^floppy\.' | paste -sd ' ')" = floppy.img ] ||
        fail "beside the image: $(ls -A "$run_dir" | paste -sd ' ')"
    rm "$image"
    run_once writes
    eval "$damage"
    rm "$prefix/words"
    : >"$work/$case.err"
    run_once ends
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    ! [ -e "$prefix/words" ] || fail "the wizard started"
    aside="$run_dir/floppy.files.not-in-image"
    grep -qxF "./run: $image is not a whole diskette, found while setting up the drives: $why; none was copied, and $run_dir/floppy.files was moved to $aside; deleting it gives a blank diskette" \
        "$work/$case.err" || fail "no line naming the image and the folder moved: $(cat "$work/$case.err")"
    [ "$(cat "$aside/LOADKIT.SYS" 2>/dev/null)" = "boot driver of $case" ] || fail "the folder's files are not in $aside"
    [ "$(ls -A "$run_dir" | grep '^floppy\.' | paste -sd ' ')" = "floppy.files.not-in-image floppy.img" ] ||
        fail "beside the image: $(ls -A "$run_dir" | paste -sd ' ')"
    rm "$image"
    run_once ends
    [ "$status" -eq 0 ] && [ -e "$prefix/words" ] || fail "the wizard did not start on a blank diskette: status $status"
    echo "$case: status $status"
done <<EOF
$not_whole_images
EOF

# A build.pid that names a session of another program, as the number a
# killed run left may by the next run: it holds no process of this checkout,
# and ./run leaves it alone.
case=build_pid_naming_another_session
fresh_run_dir
setsid sleep 600 &
other=$!
echo "$other" >"$run_dir/build.pid"
run_once ends
[ "$status" -eq 0 ] || fail "status $status, not 0: $(cat "$work/$case.err")"
ps -o stat= -p "$other" | grep -q '^[^Z]' || fail "./run ended the session that build.pid named"
! grep -q "^./run: ended the build" "$work/$case.out" || fail "a line saying the build was ended: $(cat "$work/$case.out")"
kill "$other" 2>/dev/null || true
wait "$other" || true
echo "$case: status $status"

# A copy into the image that answers success and copies nothing: the image
# takes none of the files, the folder is moved aside and named, and nothing
# promises that the next run puts them in.
case=copy_into_the_image_said_done_without_a_file
fresh_run_dir
run_once writes STAND_IN_MCOPY=drops
[ "$status" -eq 1 ] || fail "status $status, not 1"
! diskette_line out >/dev/null || fail "an image line for an image that lacks a file: $(diskette_line out)"
aside="$run_dir/floppy.files.not-in-image"
# The two files were written within a tick of the clock, in either order.
grep -qx "./run: the files the wizard wrote are not in $image: mtools did not put them in whole (the copy lacks LOADKIT.SYS): \(LOADKIT.SYS ZNTWIPE.EXE\|ZNTWIPE.EXE LOADKIT.SYS\); none was copied, and $run_dir/floppy.files was moved to $aside; the image is as it was before the wizard ran" \
    "$work/$case.err" || fail "no line naming the file the copy lacks: $(cat "$work/$case.err")"
[ -z "$(mdir -b -i "$image" ::/ 2>/dev/null)" ] || fail "the image took files: $(mdir -b -i "$image" ::/)"
[ "$(cat "$aside/LOADKIT.SYS" 2>/dev/null)" = "boot driver of $case" ] || fail "the wizard's files are not in $aside"
echo "$case: status $status"

case=folder_made_from_the_image_cut_short
fresh_run_dir
run_once writes
run_once ends STAND_IN_MCOPY=breaks
[ "$status" -ne 0 ] || fail "status 0 for a folder that could not be made"
run_once ends
[ "$(mtype -i "$image" ::/LOADKIT.SYS 2>/dev/null)" = "boot driver of $case" ] ||
    fail "the image's LOADKIT.SYS became: $(mtype -i "$image" ::/LOADKIT.SYS 2>/dev/null)"
echo "$case: status $status"

case=display_that_does_not_answer
fresh_run_dir
run_once writes DISPLAY=:99999999
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ "$(cat "$work/$case.err")" = "./run: the display :99999999 (DISPLAY) does not answer; without a DISPLAY, ./run starts a virtual screen of its own" ] ||
    fail "not one line naming the display: $(cat "$work/$case.err")"
! [ -e "$work/built" ] || fail "./run built"
echo "$case: status $status"

# Each case: its name | the display ./run is given (none: it starts its own,
# which has no window manager) | what the prefix's settings say before ("N":
# windows left to no window manager) | the registry change expected ("-" for
# none).
displays='
own_screen|||reg add HKCU\Software\Wine\X11 Driver /v Managed /d N /f
own_screen_again||N|-
user_display_after_its_own_screen|answering|N|reg delete HKCU\Software\Wine\X11 Driver /v Managed /f
user_display|answering||-
'
while IFS='|' read -r case display managed change; do
    [ -n "$case" ] || continue
    fresh_run_dir
    [ -z "$managed" ] || printf '%s\n' '[Software\\Wine\\X11 Driver] 0' '"Managed"="N"' >"$prefix/user.reg"
    # The stand-in screen answers to the number of a running process.
    if [ -n "$display" ]; then run_once ends DISPLAY=":$$"; else run_once ends; fi
    [ "$status" -eq 0 ] || fail "status $status, not 0"
    made="$(grep Managed "$prefix/registry" 2>/dev/null || true)"
    [ "${made:--}" = "$change" ] || fail "the registry was told: ${made:-nothing}"
    echo "$case: $change"
done <<EOF
$displays
EOF

# Each case: its name | what A: names, the folder and the device | whether
# ./run --machine-drives takes it away. ./run's own A: names build/run's
# image, here or where the checkout was before it moved.
drives="
own|$run_dir/floppy.files|$run_dir/floppy.img|yes
moved_checkout|/elsewhere/build/run/floppy.files|/elsewhere/build/run/floppy.img|yes
machine_drive|/media/floppy|/dev/fd0|no
"
while IFS='|' read -r case folder device taken; do
    [ -n "$case" ] || continue
    fresh_run_dir
    ln -s "$folder" "$prefix/dosdevices/a:"
    ln -s "$device" "$prefix/dosdevices/a::"
    STAND_IN_WIZARD=ends "$tree/run" --machine-drives >"$work/$case.out" 2>"$work/$case.err" || fail "status $?"
    if [ -L "$prefix/dosdevices/a:" ] || [ -L "$prefix/dosdevices/a::" ]; then
        [ "$taken" = no ] || fail "A: is left"
    else
        [ "$taken" = yes ] || fail "A: is taken away"
    fi
    echo "$case: A: taken away: $taken"
done <<EOF
$drives
EOF

# Each case: its name | the words given to ./run | the status expected | the
# words the wizard gets ("-" where ./run neither builds nor starts it) | a
# line that ./run's output holds. ./run's own options come first, in any
# order, up to --; the words after them are the wizard's.
options='
help|--help|0|-|^Usage: ./run \[--machine-drives\] \[--\] \[WIZARD OPTIONS...\]$
short_help|-h|0|-|^  --machine-drives  leave the drives as the machine has them
help_after_an_option|--machine-drives --help|0|-|wizard.s own options, such as -maxcolors N
unknown_option|--bogus|2|-|^./run: --bogus is not an option of ./run
unknown_option_after_an_option|--machine-drives --bogus -maxcolors 16|2|-|^./run: --bogus is not an option of ./run
wizard_options|-maxcolors 16|0|-maxcolors 16|^Diskette image: 
wizard_options_after_an_option|--machine-drives -maxcolors 16|0|-maxcolors 16|^The wizard is on display :
words_after_the_end_of_options|-- --help -h|0|--help -h|^Diskette image: 
'
while IFS='|' read -r case words expected wizard_words line; do
    [ -n "$case" ] || continue
    fresh_run_dir
    status=0
    # shellcheck disable=SC2086
    STAND_IN_WIZARD=writes "$tree/run" $words >"$work/$case.out" 2>"$work/$case.err" || status=$?
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected"
    if [ "$wizard_words" = - ]; then
        ! [ -e "$work/built" ] || fail "./run built"
        ! [ -e "$prefix/words" ] || fail "the wizard started"
    else
        [ "$(cat "$prefix/words" 2>/dev/null)" = "$wizard_words" ] ||
            fail "the wizard got: $(cat "$prefix/words" 2>/dev/null)"
    fi
    cat "$work/$case.out" "$work/$case.err" | grep -q "$line" || fail "no line matching $line"
    echo "$case: status $status"
done <<EOF
$options
EOF
all_passed
