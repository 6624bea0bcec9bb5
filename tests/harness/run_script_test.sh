#!/bin/sh
# Checks how ./run ends, however its wizard ends: the files the wizard wrote
# are in the diskette image, nothing of the run is left running, and the
# status is the wizard's or the signal's. Then which A: drives
# ./run --machine-drives takes away. ./run runs in a tree of its own
# under WORK_DIR, its script and the harness's environment linked from
# SOURCE_DIR, with stand-ins on PATH for wine (which runs the stand-in wizard,
# a shell script), Xvfb, xdpyinfo, wineserver and cmake; the image is a real
# one, written with mtools.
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
printf '#!/bin/sh\n' >"$tree/tools/install-dependencies.sh"
printf '#!/bin/sh\n' >"$bin/cmake"
# wine: the registry tool does nothing, a program is a shell script.
printf '#!/bin/sh\n[ "$1" = reg ] && exit 0\nexec sh "$@"\n' >"$bin/wine"
# Xvfb -displayfd 3: its display number is its process number.
printf '#!/bin/sh\necho $$ >&3\nexec 3>&-\nwhile :; do sleep 0.1; done\n' >"$bin/Xvfb"
printf '#!/bin/sh\n[ "$1" = -display ] && kill -0 "${2#:}" 2>/dev/null\n' >"$bin/xdpyinfo"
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
# as Wine does.
cat >"$tree/build/bin/zntbld.exe" <<'EOF'
echo $$ >>"$WINEPREFIX/wizards"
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

failures=0
fail() {
    echo "FAIL: $case: $*"
    failures=$((failures + 1))
}

# Polls for up to ten seconds; true when the command succeeded.
within() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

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
start_run() {
    STAND_IN_WIZARD="$1" setsid env --default-signal=INT "$tree/run" >>"$work/$case.out" 2>>"$work/$case.err" &
    run=$!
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
}

# Each case: its name | what the wizard does | what ends the run once the
# files are written | what the wizard of a second ./run does, if one runs |
# the status expected.
cases='
wizard_ends|writes|||0
interrupted|waits|kill -INT -$run||130
hung_up|waits|kill -HUP -$run||129
terminated|waits|kill -TERM $run||143
screen_killed|waits|kill $(cat "$run_dir/xvfb.pid")||1
killed_then_second_run|waits|kill -KILL $run|ends|0
'
while IFS='|' read -r case wizard ending second expected; do
    [ -n "$case" ] || continue
    rm -rf "$run_dir"
    mkdir -p "$prefix/dosdevices"
    touch "$prefix/system.reg"
    export STAND_IN_ROW="$case"
    start_run "$wizard"
    within test -f "$prefix/written" || fail "the wizard wrote nothing"
    if [ -n "$ending" ]; then
        eval "$ending"
    fi
    end_run
    if [ -n "$second" ]; then
        start_run "$second"
        end_run
        grep -q "^./run: copied into $image the files an earlier ./run left in $run_dir/floppy.files: " \
            "$work/$case.out" || fail "no line saying that the files an earlier ./run left were copied"
    fi
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected"
    [ "$(mtype -i "$image" ::/LOADKIT.SYS 2>/dev/null)" = "boot driver of $case" ] &&
        [ "$(mtype -i "$image" ::/ZNTWIPE.EXE 2>/dev/null)" = "wiper of $case" ] ||
        fail "the image lacks what the wizard wrote"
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
    rm -rf "$run_dir"
    mkdir -p "$prefix/dosdevices"
    touch "$prefix/system.reg"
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
[ "$failures" -eq 0 ]
