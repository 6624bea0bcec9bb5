# Shared by the harness scripts: where the harness keeps its Wine prefixes and
# its virtual screen, and the environment every test program runs in.
# HARNESS_DIR must be set by the includer (the build's harness directory).

base_prefix="$HARNESS_DIR/prefix-base"
# How the harness's lines name the script that failed.
caller="${caller:-$(basename "$0")}"
display_file="$HARNESS_DIR/display"
# The screen of 8 bits per pixel that run-test.sh --screen8 starts.
display8_file="$HARNESS_DIR/display8"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=en_US.UTF-8
# Wine turns Windows file names into Unix ones through the character set of
# LC_CTYPE. en_US.UTF-8 need not be generated on the machine, and without a
# UTF-8 character set no name outside ASCII can be made; C.UTF-8 always is.
for variable in $(env | sed -n 's/^\(LC_[A-Z]*\)=.*/\1/p'); do unset "$variable"; done
export LC_CTYPE=C.UTF-8
unset LANGUAGE

[ -f "$display_file" ] && export DISPLAY=":$(cat "$display_file")"

# A prefix counts as made once its making ended: the mark is written last.
prefix_made() {
    [ -f "$1/.prefix-made" ]
}

# Makes a Wine prefix at $1 unless it is made: Wine's first-start set-up, Wine's
# own fonts, and no crash dialog (an unhandled breakpoint ends the process
# instead). What a making that was stopped left goes first, its server with it.
make_prefix() {
    prefix_made "$1" && return 0
    if [ -e "$1" ]; then
        WINEPREFIX="$1" wineserver -k 2>/dev/null || true
        rm -rf "$1"
    fi
    WINEPREFIX="$1" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$1" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Wine finds its own TrueType faces (Tahoma, which "MS Shell Dlg" names)
    # only in the prefix's font folder.
    cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/"
    WINEPREFIX="$1" wineserver -w
    touch "$1/.prefix-made"
}

# The registry setting for whether Wine leaves the windows to a window
# manager ($1 yes or no), for hold_settings. A virtual screen has none, and
# Wine would wait for one about two seconds on every window shown or closed.
windows_managed_setting() {
    if [ "$1" = no ]; then value=N; else value=; fi
    printf '%s\n' "HKCU\\Software\\Wine\\X11 Driver|Managed|$value"
}

# What the registry file $1 of a prefix holds for value $3 of key $2 (the
# key below its root, as in HKLM\Software\Wine), as the file writes it
# ("floppy" with its quotes); nothing when it holds none.
registry_value() {
    [ -f "$1" ] || return 0
    key="[$(printf '%s' "$2" | sed 's/\\/\\\\/g')]" name="\"$3\"=" awk '
        index($0, ENVIRON["key"] " ") == 1 || $0 == ENVIRON["key"] { inside = 1; next }
        /^\[/ { inside = 0 }
        inside && index($0, ENVIRON["name"]) == 1 { print substr($0, length(ENVIRON["name"]) + 1); exit }' "$1"
}

# Whether the registry of prefix $1, as its server last wrote it, holds
# setting $2: KEY|NAME|VALUE, the value a string, or gone when VALUE is empty.
setting_holds() {
    IFS='|' read -r key name value <<SETTING
$2
SETTING
    case "$key" in
        HKLM\\*) file="$1/system.reg" ;;
        HKCU\\*) file="$1/user.reg" ;;
    esac
    [ "$(registry_value "$file" "${key#*\\}" "$name")" = "${value:+\"$value\"}" ]
}

# Writes setting $2 (as setting_holds takes it) into the registry of prefix $1.
write_setting() {
    IFS='|' read -r key name value <<SETTING
$2
SETTING
    if [ -n "$value" ]; then
        WINEPREFIX="$1" wine reg add "$key" /v "$name" /d "$value" /f >/dev/null 2>&1 || true
    else
        WINEPREFIX="$1" wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
}

# Makes the registry of prefix $1 hold every setting of $2 (one a line, as
# setting_holds takes it), with the prefix's server stopped before and after.
# Only what does not hold yet is written. Wine now and then ends a program at
# its start, having done nothing, and answers 0: what `wine reg` was asked
# for is read back from the registry files once the server wrote them, and
# written again, a few times, until it holds; when it never does, the caller
# is told so and hold_settings fails.
hold_settings() {
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
    WINEPREFIX="$1" wineserver -w
    for rounds in 1 2 3 4 5; do
        lacking="$(printf '%s\n' "$2" | while IFS= read -r setting; do
            [ -z "$setting" ] || setting_holds "$1" "$setting" || printf '%s\n' "$setting"
        done)"
        [ -n "$lacking" ] || return 0
        printf '%s\n' "$lacking" | while IFS= read -r setting; do write_setting "$1" "$setting"; done
        WINEPREFIX="$1" wineserver -k 2>/dev/null || true
        WINEPREFIX="$1" wineserver -w
    done
    lacking="$(printf '%s\n' "$lacking" | paste -sd ' ')"
    printf '%s\n' "$caller: the registry of prefix $1 does not take $lacking, after $rounds writes" >&2
    return 1
}

# Copies prefix $1 to $2. The system folder (630 of a prefix's 700 MB) holds
# the DLLs that the first start wrote and nothing writes again: the copy shares
# them by hard links. Everything else (the registry, the drives, the fonts)
# becomes the copy's own. The copy is made beside $2 and takes its name once
# it is whole, so that a copy that was stopped never counts as made; what
# such a copy left goes first.
copy_prefix() {
    rm -rf "$2" "$2.copying"
    cp -al "$1" "$2.copying"
    find "$2.copying" -path "$2.copying/drive_c/windows/system32" -prune -o -type f -print |
        while IFS= read -r file; do
            cp -p "$file" "$file.own" && mv -f "$file.own" "$file"
        done
    mv "$2.copying" "$2"
}

# Starts the server of prefix $1, kept alive until stop.sh, and Wine's own
# background programs with it. They are started here, with no output, because
# they outlive the test that would otherwise start them and would hold its
# output open, so that CTest waits for them. A server still running from a run
# that was stopped short answers as well: the persistent server refuses to
# start twice, and that refusal is not a failure. Wine now and then ends a
# program at its start, wineboot too, and leaves the programs unstarted:
# wineboot runs again, a few times, until the services run; when they never
# do, the caller is told so and start_server fails.
start_server() {
    WINEPREFIX="$1" setsid wineserver -p >/dev/null 2>&1 </dev/null || true
    for wineboots in 1 2 3 4 5; do
        WINEPREFIX="$1" setsid wine wineboot >/dev/null 2>&1 </dev/null || true
        services_up "$1" && return 0
        [ "$wineboots" -eq 5 ] || sleep 1
    done
    echo "$caller: Wine's services (services.exe and winedevice.exe) never started in prefix $1," \
        "after $wineboots wineboots" >&2
    return 1
}

# Whether Wine's services run in prefix $1: the service manager, and the
# host of the drivers (winedevice.exe), where the mount manager tells every
# program the kinds of the drives. Without it a program finds no diskette or
# CD drive, whatever the prefix sets up.
services_up() {
    runs_in_prefix services.exe "$1" && runs_in_prefix winedevice.exe "$1"
}

# Whether a process named $1 runs in prefix $2.
runs_in_prefix() {
    for pid in $(pgrep -x "$1"); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$2" && return 0
    done
    return 1
}

# Starts a virtual screen of $1 bits per pixel unless the one whose number is
# in file $2 still answers; its process number goes to file $3. Tests that need
# the same screen start side by side: the first to take the lock starts it,
# the others wait and find it answering. The start runs to its end whatever
# signal comes (Xvfb itself takes the usual ones): stopped halfway, it would
# leave a screen that no file names, or a number that names no screen.
start_screen() {
    (
        trap '' INT HUP TERM QUIT
        flock 9
        if [ -f "$2" ] && xdpyinfo -display ":$(cat "$2")" >/dev/null 2>&1; then
            exit 0
        fi
        rm -f "$2"
        # -displayfd makes Xvfb pick a free display number and print it when
        # ready. The screen must not hold the lock. Without -noreset the
        # screen starts afresh each time its last client leaves, as a test's
        # programs and the drivers' xdotool calls do all the time, and drops
        # every connection made meanwhile: Wine's desktop that connects then
        # has no display, and the program started on it ends with status 1
        # before its first window, having written nothing. With -r a key held
        # down by xdotool never repeats: held past the repeat delay, as a
        # loaded machine holds it between two xdotool calls, it would send
        # presses the test never typed to whatever window has the keyboard
        # by then, such as a pane the first press posted.
        env --default-signal=INT,HUP,TERM,QUIT setsid Xvfb -displayfd 3 -screen 0 "1024x768x$1" -nolisten tcp -noreset -r 3>"$2.new" 9>&- >/dev/null 2>&1 &
        echo $! > "$3"
        for _ in $(seq 100); do
            [ -s "$2.new" ] && break
            sleep 0.1
        done
        tr -d '\n' < "$2.new" > "$2"
        rm -f "$2.new"
    ) 9>"$2.lock"
}
