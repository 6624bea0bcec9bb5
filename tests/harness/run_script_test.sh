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
# wizard, a shell script), wineboot, Xvfb, xdpyinfo, wineserver, cmake and
# mcopy (which passes on to the real one); the image is a real one, written
# with mtools. A stand-in slowed at its step waits there until the test lets
# it go on, once the signal has been sent.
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
. "$source/tests/harness/shell_test_helpers.sh"
printf '#!/bin/sh\n' >"$tree/tools/install-dependencies.sh"
# cmake: notes that ./run built.
printf '#!/bin/sh\ntouch "%s/built"\n' "$work" >"$bin/cmake"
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
# wine: the registry tool does nothing, a program is a shell script.
printf '#!/bin/sh\n[ "$1" = reg ] && exit 0\nexec sh "$@"\n' >"$bin/wine"
# wineboot -i: the prefix's registry first (the server of a first start that
# was stopped still writes it when it ends), then its folders.
printf '#!/bin/sh\nmkdir -p "$WINEPREFIX"\ntouch "$WINEPREFIX/system.reg"\nslowed prefix\nmkdir -p "$WINEPREFIX/dosdevices" "$WINEPREFIX/drive_c/windows/Fonts"\n' >"$bin/wineboot"
# Xvfb -displayfd 3: its display number is its process number.
printf '#!/bin/sh\nslowed screen\necho $$ >&3\nexec 3>&-\nwhile :; do sleep 0.1; done\n' >"$bin/Xvfb"
printf '#!/bin/sh\nslowed check\n[ "$1" = -display ] && kill -0 "${2#:}" 2>/dev/null\n' >"$bin/xdpyinfo"
# mcopy: a copy into the image is slowed.
printf '#!/bin/sh\n[ "$1" = -o ] && slowed copy\nexec %s "$@"\n' "$(command -v mcopy)" >"$bin/mcopy"
# wineserver -k ends the prefix's programs, the wizards that were started.
cat >"$bin/wineserver" <<'EOF'
#!/bin/sh
if [ "$1" = -k ] && [ -f "$WINEPREFIX/wizards" ]; then
    kill $(cat "$WINEPREFIX/wizards") 2>/dev/null
    rm -f "$WINEPREFIX/wizards"
fi
exit 0
EOF
# The wizard writes two files on A: as the real one writes the diskette,
# unless it is told to write nothing; it ends then, or when its screen goes,
# as Wine does. It notes the words it was given.
cat >"$tree/build/bin/zntbld.exe" <<'EOF'
echo $$ >>"$WINEPREFIX/wizards"
echo "$*" >"$WINEPREFIX/words"
if [ "$STAND_IN_WIZARD" != ends ]; then
    echo "boot driver of $STAND_IN_ROW" >"$WINEPREFIX/dosdevices/a:/LOADKIT.SYS"
    echo "wiper of $STAND_IN_ROW" >"$WINEPREFIX/dosdevices/a:/ZNTWIPE.EXE"
    touch "$WINEPREFIX/written"
fi
[ "$STAND_IN_WIZARD" = waits ] || exit 0
while xdpyinfo -display "$DISPLAY"; do sleep 0.1; done
exit 1
EOF
chmod +x "$bin"/* "$tree/tools/install-dependencies.sh"
PATH="$bin:$PATH"
export PATH
unset DISPLAY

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
# process number is its process group's, and Ctrl+C's signal is not ignored
# as it is for a command the test starts in the background.
# With "reader", ./run's standard output goes through a pipe to a reader in
# its process group, as `./run | tee` does from a terminal, which a signal to
# the group ends too; a shell that outlives the signals notes ./run's status.
start_run() {
    if [ "$2" = reader ]; then
        STAND_IN_WIZARD="$1" setsid sh -c 'trap "" INT HUP TERM
            { env --default-signal=INT,HUP,TERM "$1" 2>>"$2.err"; echo $? >"$2.status"; } |
                env --default-signal=INT,HUP,TERM cat >>"$2.out"' sh "$tree/run" "$work/$case" &
    else
        STAND_IN_WIZARD="$1" setsid env --default-signal=INT "$tree/run" >>"$work/$case.out" 2>>"$work/$case.err" &
    fi
    run=$!
    output="$2"
}

# Whether ./run still runs: it is the test's child, a zombie once it ended.
run_ended() {
    ! ps -o stat= -p "$run" | grep -q '^[^Z]'
}

# Waits for ./run to end; its status is in `status`.
end_run() {
    if ! within run_ended; then
        fail "./run did not end"
        kill -KILL "-$run"
    fi
    status=0
    wait "$run" || status=$?
    [ "$output" != reader ] || status="$(cat "$work/$case.status")"
}

# The diskette line that ./run's output holds, when it holds one.
diskette_line() {
    grep '^Diskette image: ' "$work/$case.out"
}

# Makes the run directory afresh, with a made prefix unless told otherwise.
fresh_run_dir() {
    rm -rf "$run_dir" "$work/under-way" "$work/go-on" "$work/built"
    [ "$1" = unmade ] && return 0
    mkdir -p "$prefix/dosdevices"
    touch "$prefix/.prefix-made"
}

# Each case: its name | what the wizard does | where ./run's standard output
# goes: a file, or a reader that the signal ends too ("reader") | the step
# slowed | what ends the run, once the slowed step is under way or else once
# the wizard wrote | what the wizard of a second ./run does, if one runs | the
# status expected | what the image holds: the wizard's files and a plain line
# naming it ("written"), the files and a line saying that the diskette may be
# incomplete ("incomplete"), the files and no line, as a second run copies
# them in ("earlier") or as the reader of the line is gone ("unread"), or
# nothing of the wizard's and no line ("nothing"). A run slowed while it
# makes its prefix starts without one. A signal that comes while the wizard
# runs, or before it, has a line of ./run's own naming it.
cases='
wizard_ends|writes|||||0|written
interrupted|waits|||kill -INT -$run||130|incomplete
interrupted_with_its_reader|waits|reader||kill -INT -$run||130|unread
hung_up|waits|||kill -HUP -$run||129|incomplete
hung_up_with_its_reader|waits|reader||kill -HUP -$run||129|unread
terminated|waits|||kill -TERM $run||143|incomplete
interrupted_while_the_screen_starts|waits||screen|kill -INT -$run||130|nothing
hung_up_while_the_screen_starts|waits||screen|kill -HUP -$run||129|nothing
terminated_while_the_screen_starts|waits||screen|kill -TERM $run||143|nothing
interrupted_while_the_screen_is_checked|waits||check|kill -INT -$run||130|nothing
interrupted_while_copying|writes||copy|kill -INT -$run||0|written
terminated_while_copying|writes||copy|kill -TERM $run||0|written
screen_killed|waits|||kill $(cat "$run_dir/xvfb.pid")||1|incomplete
killed_then_second_run|waits|||kill -KILL $run|ends|0|earlier
interrupted_while_the_prefix_is_made|ends||prefix|kill -INT -$run|writes|0|written
'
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
        start_run "$second"
        end_run
        case "$second" in ends)
            grep -q "^./run: copied into $image the files an earlier ./run left in $run_dir/floppy.files: " \
                "$work/$case.out" || fail "no line saying that the files an earlier ./run left were copied" ;;
        esac
    fi
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected"
    case "$expected" in
        129|130|143)
            [ "$(grep -c . "$work/$case.err")" -eq 1 ] &&
                grep -q "^./run: ended by .*($(kill -l "$expected")): it stops the wizard and its virtual screen and keeps the files written$" \
                    "$work/$case.err" || fail "not one line naming the signal: $(cat "$work/$case.err")" ;;
        *) ! grep -q "^./run: ended by" "$work/$case.err" || fail "a line naming a signal: $(cat "$work/$case.err")" ;;
    esac
    ! grep -q "did not start" "$work/$case.err" || fail "a signal read as a failed step: $(cat "$work/$case.err")"
    if [ "$holds" = nothing ]; then
        ! [ -e "$prefix/wizards" ] || fail "the wizard started"
        ! grep -q "^The wizard is on display" "$work/$case.out" || fail "a display named for a wizard that never starts"
        ! diskette_line >/dev/null || fail "a diskette line without a wizard: $(diskette_line)"
    else
        [ "$(mtype -i "$image" ::/LOADKIT.SYS 2>/dev/null)" = "boot driver of $case" ] &&
            [ "$(mtype -i "$image" ::/ZNTWIPE.EXE 2>/dev/null)" = "wiper of $case" ] ||
            fail "the image lacks what the wizard wrote"
    fi
    case "$holds" in
        written) [ "$(diskette_line)" = "Diskette image: $image" ] || fail "diskette line: $(diskette_line)" ;;
        incomplete)
            diskette_line | grep -q "^Diskette image: $image (.*the diskette may be incomplete and may not boot)$" ||
                fail "diskette line: $(diskette_line)" ;;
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
    echo "$case: status $status"
done <<EOF
$cases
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
