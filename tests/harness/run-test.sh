#!/bin/sh
# Runs one test program under Wine, in the harness's base prefix or, when the
# test asks for a drive set-up, in a prefix of its own with that set-up:
#
#   run-test.sh HARNESS_DIR [options] PROGRAM [ARGUMENTS...]
#     --prefix NAME      run in the harness prefix NAME (a copy of the base)
#     --floppy L=IMAGE   drive L: is a diskette drive: its files are the
#                        directory IMAGE.files, its sectors the image IMAGE
#                        (a formatted 1.44 MB image is made when missing)
#     --empty-floppy L   drive L: is a diskette drive with no diskette in it
#     --cdrom L=DIR      drive L: is a CD-ROM drive showing DIR
#     --fixed L=DIR      drive L: is a fixed drive showing DIR
#     --start-from L     start PROGRAM as L:\<its file name> (L: must show
#                        the program's directory, as a --cdrom or --fixed drive)
#     --win98            the prefix answers as Windows 98
#     --unmanaged        Wine leaves the windows to no window manager: the
#                        virtual screen has none, and Wine otherwise waits for
#                        one on every window shown or hidden (the benchmarks)
#     --locale NAME      run in the locale NAME (such as ja_JP.UTF-8), from
#                        which Wine takes its ANSI code page; made for the
#                        harness from the system's locale sources
#     --tmpfs DIR=SIZE   mount a file system of SIZE at DIR (a full disk);
#                        left out where this user may not mount
#     --formatted IMAGE=KB  make IMAGE afresh, a diskette of KB kilobytes
#                        formatted by mkfs.fat (720, 1440 ...)
#     --read-only DIR    once the drives are set up, DIR (with the images
#                        and files in it) is a read-only mount of itself: a
#                        write-protected diskette, which mode bits alone do
#                        not give where the tests run as root; left out
#                        where this user may not mount
#     --copy-to DIR      run a copy of PROGRAM put in DIR (made when missing)
#     --screen8          run on a virtual screen of 8 bits per pixel, where
#                        Wine draws through a palette; ZN_SCREEN_DEPTH=8
#                        tells the program so
#     --no-display       run without an X display (the prefix's server and
#                        desktop start without one too)
#     --prints-first     PROGRAM always prints before it can fail (a GoogleTest
#                        program prints its first line at once): a run that
#                        ends with status 1 and no output at all was ended by
#                        Wine at its start, and runs once more (see below)
#
# Drive options, --win98, --unmanaged, --locale, --screen8 and --no-display
# need --prefix, and run-test.sh refuses to run without it: each sets up the
# prefix or its server apart (the drives, the version, the screen, the font
# substitutes and code pages Wine writes at a start in a locale), and the base
# prefix is shared by other tests. The set-up is made afresh on every run, so a
# test always starts from the drives it asked for.
set -e
HARNESS_DIR="$1"
shift
. "$(dirname "$0")/environment.sh"

prefix="$base_prefix"
drives=""
start_drive=""
copy_to=""
read_only=""
win98=no
unmanaged=no
locale=""
prints_first=no
needs_prefix=""
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix="$HARNESS_DIR/prefix-$2"; shift 2 ;;
        --floppy|--cdrom|--fixed) drives="$drives ${1#--}:$2"; needs_prefix="$1"; shift 2 ;;
        --empty-floppy) drives="$drives empty:$2="; needs_prefix="$1"; shift 2 ;;
        --start-from) start_drive="$2"; shift 2 ;;
        --win98) win98=yes; needs_prefix="$1"; shift ;;
        --unmanaged) unmanaged=yes; needs_prefix="$1"; shift ;;
        --locale) locale="$2"; needs_prefix="$1"; shift 2 ;;
        --copy-to) copy_to="$2"; shift 2 ;;
        --screen8)
            needs_prefix="$1"
            start_screen 8 "$display8_file" "$HARNESS_DIR/xvfb8.pid"
            export DISPLAY=":$(cat "$display8_file")" ZN_SCREEN_DEPTH=8
            shift ;;
        --no-display) unset DISPLAY; needs_prefix="$1"; shift ;;
        --prints-first) prints_first=yes; shift ;;
        --formatted)
            rm -f "${2%=*}"
            mkfs.fat -C "${2%=*}" "${2##*=}" >/dev/null
            shift 2 ;;
        --read-only)
            read_only="$2"
            # A mount left by an earlier run goes first, so that the set-up
            # can write there again.
            mkdir -p "$read_only"
            ! mountpoint -q "$read_only" || umount "$read_only"
            shift 2 ;;
        --tmpfs)
            directory="${2%=*}"
            mkdir -p "$directory"
            mountpoint -q "$directory" || mount -t tmpfs -o "size=${2##*=}" tmpfs "$directory" 2>/dev/null ||
                rmdir "$directory"
            shift 2 ;;
        *) break ;;
    esac
done
if [ -n "$needs_prefix" ] && [ "$prefix" = "$base_prefix" ]; then
    echo "run-test.sh: $needs_prefix needs --prefix: the base prefix is shared by other tests" >&2
    exit 2
fi
export WINEPREFIX="$prefix"

if [ -n "$locale" ]; then
    export LOCPATH="$HARNESS_DIR/locale"
    if ! [ -d "$LOCPATH/$locale" ]; then
        mkdir -p "$LOCPATH"
        # Tests of one locale start side by side: the first to take the lock
        # builds it, the others wait and find it built.
        (
            flock 9
            if ! [ -d "$LOCPATH/$locale" ]; then
                rm -rf "$LOCPATH/$locale.new"
                localedef -i "${locale%%.*}" -f "${locale#*.}" "$LOCPATH/$locale.new" >/dev/null 2>&1 || true
                mv "$LOCPATH/$locale.new" "$LOCPATH/$locale"
            fi
        ) 9>"$LOCPATH/.lock"
    fi
    export LANG="$locale" LC_ALL="$locale"
fi

if [ "$prefix" != "$base_prefix" ]; then
    if ! prefix_made "$prefix"; then
        make_prefix "$base_prefix"
        copy_prefix "$base_prefix" "$prefix"
    fi
    wineserver -k 2>/dev/null || true
    dosdevices="$prefix/dosdevices"
    if [ "$unmanaged" = yes ]; then managed=no; else managed=yes; fi
    if [ "$win98" = yes ]; then version=win98; else version=; fi
    settings="$(windows_managed_setting "$managed")"
    settings="$settings
HKCU\\Software\\Wine|Version|$version"
    for drive in $drives; do
        kind="${drive%%:*}"
        setting="${drive#*:}"
        letter="$(echo "${setting%%=*}" | tr 'A-Z' 'a-z')"
        target="${setting#*=}"
        rm -f "$dosdevices/$letter:" "$dosdevices/$letter::"
        case "$kind" in
            floppy)
                [ -f "$target" ] || mkfs.fat -C "$target" 1440 >/dev/null
                mkdir -p "$target.files"
                ln -s "$target.files" "$dosdevices/$letter:"
                ln -s "$target" "$dosdevices/$letter::"
                type=floppy ;;
            empty) type=floppy ;;
            cdrom) ln -s "$target" "$dosdevices/$letter:"; type=cdrom ;;
            fixed) ln -s "$target" "$dosdevices/$letter:"; type=hd ;;
        esac
        settings="$settings
HKLM\\Software\\Wine\\Drives|$letter:|$type"
    done
    hold_settings "$prefix" "$settings"
    if [ -n "$read_only" ]; then
        mount --bind "$read_only" "$read_only" 2>/dev/null &&
            { mount -o remount,bind,ro "$read_only" 2>/dev/null || umount "$read_only"; } || true
    fi
    # Drives are read when the server starts: hold_settings left it stopped,
    # and it starts with the new set-up.
    start_server "$prefix"
fi

if [ -n "$copy_to" ]; then
    mkdir -p "$copy_to"
    cp "$1" "$copy_to/"
    program="$copy_to/$(basename "$1")"
    shift
    set -- "$program" "$@"
fi

if [ -n "$start_drive" ]; then
    program="$1"
    shift
    set -- "$start_drive:\\$(basename "$program")" "$@"
fi

# Runs the program once, its standard output and error written to $1.out and
# $1.err and passed on from there as they come, so that a run ended at its
# time limit leaves on the log what it printed; answers its status. Not
# through a pipe: a program that starts the prefix's services (services.exe,
# rpcss.exe and the like, as one does when they are not up) hands them its
# standard handles, and they run on with the persistent server, so that a
# reader of the pipe would wait for them until the test's time ran out. The
# followers of the files end once the program ended and they read the files
# to their end, whoever else holds them open. The program keeps the standard
# input and the signals it would have in the foreground (the shell gives a
# program it starts in the background neither).
run_recorded() {
    record="$1"
    shift
    rm -f "$record.status"
    : >"$record.out"
    : >"$record.err"
    { env --default-signal=INT,QUIT wine "$@" <&3 3<&- >"$record.out" 2>"$record.err" & } 3<&0
    running=$!
    tail -s 0.1 -c +1 -f --pid=$running "$record.out" &
    out_follower=$!
    tail -s 0.1 -c +1 -f --pid=$running "$record.err" >&2 &
    err_follower=$!
    recorded=0
    wait $running || recorded=$?
    echo "$recorded" >"$record.status"
    wait $out_follower $err_follower
    return "$recorded"
}

# Runs the program; with --prints-first, once more when Wine ended it at its
# start. Wine now and then ends a program before its first line, with status 1
# and nothing written; a program that printed anything, faulted ("wine:
# Unhandled" is output too), ended with another status or ran out of time
# is never run again. The first attempt's working directory stays beside the
# second's, as <directory>.first-attempt, until the next run starts. The
# records (<directory>.run-test.out, .err, .status) are kept beside the working
# directory too: the program looks for loose files in it.
run_program() {
    [ "$prints_first" = yes ] || { wine "$@"; return; }
    rm -rf "$PWD.first-attempt"
    record="$PWD.run-test"
    status=0
    run_recorded "$record" "$@" || status=$?
    if [ $status -eq 1 ] && ! [ -s "$record.out" ] && ! [ -s "$record.err" ]; then
        cp -a "$PWD" "$PWD.first-attempt"
        echo "retried: $1 ended with status 1 before its first line, as Wine ends a program at its start;" \
            "the first attempt's directory is $PWD.first-attempt" >&2
        status=0
        run_recorded "$record" "$@" || status=$?
    fi
    return $status
}

mounted=no
if [ -n "$read_only" ] && mountpoint -q "$read_only"; then
    mounted=yes
fi
[ "$mounted" = yes ] || [ "$prints_first" = yes ] || exec wine "$@"
status=0
run_program "$@" || status=$?
# The mount goes with the run, so that the build tree stays removable.
[ "$mounted" = no ] || umount -l "$read_only"
exit $status
