#!/usr/bin/env python3
"""Checks how the end-to-end drivers in tools/ end what they start:

    drivers_test.py CASE HARNESS_SCRIPTS HARNESS_DIR PROGRAM_DIR WORK_DIR

    screenshots_ends   tools/make_screenshots.py on a build folder of its own
                       (the programs of PROGRAM_DIR, a copy of the harness's
                       base prefix), once for each way it ends: it finishes
                       (after building the programs, when the folder is a
                       CMake build that lacks them), fails before it starts
                       anything (their build fails or leaves them out, or a
                       folder of no CMake build lacks them) or in a run of
                       the wizard, is sent TERM, or gets Ctrl+C (INT to its
                       process group) while the wizard shows, once or again
                       and again while it ends what it started, or Ctrl+\\
                       (QUIT to its process group); each time no process it
                       started is left, and a screen and base prefix that a
                       test run had up are left running
    run_stopped_while_starting  tools/drive_run.py sent TERM, then QUIT,
                       right after it started ./run (a stand-in that runs
                       until it is ended), before it holds ./run's handle: it
                       ends ./run
    run_stopped_while_emptying  tools/drive_run.py gets Ctrl+C while it
                       removes the prefix of an earlier run: the prefix left
                       is not marked made
    run_keeps_the_diskette  tools/drive_run.py over an earlier run's
                       diskette, round after round: the image, the files
                       behind A: and the folders set aside, or only an image,
                       or nothing; ./run (a stand-in) starts without them,
                       and they are in the folder named, byte for byte
    shot_of_the_screen a page that never shows: the picture kept is the whole
                       screen, not the wizard's window
    shots_hold_up_nothing  shots of the wizard's window, of the whole
                       screen and of the window once the wizard has gone,
                       while another client asks the X server again and
                       again: prints how long each shot took and the
                       longest that client waited; the first two have the
                       window's and the screen's size, the last is none
    output_held_open   a program that leaves a process holding its output
                       open, once when it ends and once when it runs on: its
                       end is reported, not waited for, and when
                       tools/drive_run.py gives up on it as on ./run, the
                       holder ends and is named"""
import contextlib
import io
import os
import signal
import subprocess
import sys
import threading
import time

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import drive_run  # noqa: E402
import make_screenshots  # noqa: E402
from drive_program import (TITLE, DriveError, Harness, Program, Shot, process_session, wait_for, welcome,  # noqa: E402
                           xdotool)

# How long a driver may take to end once it failed or was stopped, and how
# long make_screenshots.py may take for its three runs of the wizard.
END_PATIENCE = 120
PICTURES_PATIENCE = 900
# Marks the processes a driver started: they inherit its environment.
MARK = "ZN_DRIVERS_TEST_RUN"


def fail(text):
    sys.exit("FAIL: " + text)


def marked(value):
    """The processes whose environment has MARK=value."""
    mark = ("%s=%s" % (MARK, value)).encode()
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            continue
    return found


def command_of(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "(gone)"


def listed(pids):
    return "; ".join("%d %s" % (pid, command_of(pid)) for pid in pids)


def harness_of(value):
    """The screens and Wine servers among the processes marked with
    `value`: what a test run keeps up while it runs."""
    return [pid for pid in marked(value) if os.path.basename(command_of(pid).split(" ")[0]).startswith(("Xvfb",
                                                                                                   "wineserver"))]


def left_after_end(value):
    """The processes marked with `value` still there once those that are
    ending have had time to end."""
    try:
        wait_for("the processes of %s to end" % value, lambda: not marked(value), END_PATIENCE)
        return []
    except DriveError:
        return marked(value)


def end_marked(value):
    for pid in marked(value):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def again_and_again(pid, signal_number):
    """Sends the signal to the process group of `pid`, as Ctrl+C does, and
    again every hundredth of a second until that process has ended (an
    impatient user): signals come while it ends what it started."""
    deadline = time.monotonic() + END_PATIENCE
    while time.monotonic() < deadline:
        # Whether it has ended, without waiting for it: its end is the
        # caller's to collect.
        if os.waitid(os.P_PID, pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None:
            return
        os.killpg(pid, signal_number)
        time.sleep(0.01)


# Each way make_screenshots.py ends: its name, the build folder it is given
# (see screenshot_build), whether a test run has the harness up when it
# starts, the signal sent once the wizard shows (None: none) and how (to the
# process, to its process group as Ctrl+C does, or so again and again), the
# status expected, and what its output must hold.
SCREENSHOT_ENDS = [
    ("finished", "buildable", False, None, None, 0,
     "make_screenshots.py: building zntbld zntbld_recording_restart in "),
    ("failed_to_build", "unbuildable", False, None, None, 1,
     "make_screenshots.py: the build of zntbld zntbld_recording_restart in "),
    ("built_without_the_programs", "installing_nothing", False, None, None, 1,
     "bin lacks zntbld.exe, zntbld_recording_restart.exe after the build"),
    ("lacking_the_programs", "empty", False, None, None, 1,
     "is no CMake build, where the tool would build what it runs, and its bin/ lacks zntbld.exe, "
     "zntbld_recording_restart.exe"),
    ("failed", "unstartable", False, None, None, 1, "while waiting for the welcome page"),
    ("failed_beside_a_test_run", "unstartable", True, None, None, 1, "while waiting for the welcome page"),
    ("stopped_by_term", "programs", False, signal.SIGTERM, os.kill, 128 + signal.SIGTERM, ""),
    ("stopped_by_interrupt", "programs", False, signal.SIGINT, os.killpg, 128 + signal.SIGINT, ""),
    ("stopped_by_quit", "programs", False, signal.SIGQUIT, os.killpg, 128 + signal.SIGQUIT, ""),
    # Beside a test run stop.sh is not run, which would end the routes'
    # prefixes too.
    ("interrupted_again_while_ending_beside_a_test_run", "programs", True, signal.SIGINT, again_and_again,
     128 + signal.SIGINT, ""),
]
# The rows whose run must end before it starts the harness.
BEFORE_THE_HARNESS = ["failed_to_build", "built_without_the_programs", "lacking_the_programs"]

# A CMake project whose two targets install the programs of PROGRAM_DIR into
# the build's bin/ as the project's build does; in the unbuildable one both
# fail, and in the one installing nothing both succeed without a file.
SCREENSHOT_PROJECT = """cmake_minimum_required(VERSION 3.13)
project(screenshot_programs NONE)
foreach(program zntbld zntbld_recording_restart)
    add_custom_target(${program}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
        COMMAND %s)
endforeach()
"""
STEPS = {"buildable": "${CMAKE_COMMAND} -E copy %s/${program}.exe ${CMAKE_BINARY_DIR}/bin/${program}.exe",
         "unbuildable": "${CMAKE_COMMAND} -E false", "installing_nothing": "${CMAKE_COMMAND} -E true"}


def screenshot_build(scripts, harness, programs, work, kind):
    """A build folder for make_screenshots.py, with its harness/ holding a
    copy of the harness's base prefix: a CMake build that installs the
    programs into bin/ (buildable), fails to (unbuildable) or installs
    nothing without failing (installing_nothing), or a folder of
    no CMake build whose bin/ is PROGRAM_DIR (programs), holds files of the
    programs' names that Wine cannot start (unstartable), or is empty."""
    build = os.path.join(work, "build")
    os.makedirs(os.path.join(build, "harness"))
    if kind in STEPS:
        project = os.path.join(work, "project")
        os.makedirs(project)
        with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
            f.write(SCREENSHOT_PROJECT % STEPS[kind].replace("%s", programs))
        subprocess.run(["cmake", "-S", project, "-B", build], stdout=subprocess.DEVNULL, check=True)
    elif kind == "programs":
        os.symlink(programs, os.path.join(build, "bin"))
    else:
        os.makedirs(os.path.join(build, "bin"))
        if kind == "unstartable":
            for name in make_screenshots.PROGRAMS:
                open(os.path.join(build, "bin", name + ".exe"), "w").close()
    subprocess.run(["sh", "-c", '. "$1/environment.sh"; copy_prefix "$2" "$3"', "sh", scripts,
                    os.path.join(harness, "prefix-base"), os.path.join(build, "harness", "prefix-base")],
                   env=dict(os.environ, HARNESS_DIR=harness), check=True)
    return build


def wizard_shows(harness_dir):
    display_file = os.path.join(harness_dir, "display")
    if not os.path.exists(display_file):
        return False
    with open(display_file) as f:
        display = ":" + f.read().strip()
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                          env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def screenshots_end(scripts, harness, programs, work, row):
    """Runs make_screenshots.py as the row says; answers what is wrong with
    how it ended."""
    name, kind, test_run, signal_number, target, expected, said = row
    work = os.path.join(work, name)
    build = screenshot_build(scripts, harness, programs, work, kind)
    harness_dir = os.path.join(build, "harness")
    shots = os.path.join(work, "shots")
    test_run_mark, run_mark = work + " test run", work
    try:
        if test_run:
            subprocess.run([os.path.join(scripts, "start.sh"), harness_dir],
                           env=dict(os.environ, **{MARK: test_run_mark}), stderr=subprocess.DEVNULL, check=True)
        up_before = harness_of(test_run_mark)
        making = subprocess.Popen([sys.executable, os.path.join(TOOLS, "make_screenshots.py"), "--into", shots, build],
                                  env=dict(os.environ, **{MARK: run_mark}), stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, start_new_session=True)
        if signal_number is not None:
            wait_for("the wizard to show", lambda: wizard_shows(harness_dir), END_PATIENCE)
            target(making.pid, signal_number)
        try:
            output = making.communicate(timeout=PICTURES_PATIENCE)[0].decode(errors="replace")
        except subprocess.TimeoutExpired:
            os.killpg(making.pid, signal.SIGKILL)
            return ["it did not end"]
        wrong = []
        if making.returncode != expected:
            wrong.append("status %d, not %d:\n%s" % (making.returncode, expected, output))
        if said not in output:
            wrong.append("its output lacks %r:\n%s" % (said, output))
        # start_screen leaves its lock file beside the screen's number.
        if name in BEFORE_THE_HARNESS and os.path.exists(os.path.join(harness_dir, "display.lock")):
            wrong.append("it started the harness before it ended")
        left = left_after_end(run_mark)
        if left:
            wrong.append("it left %s" % listed(left))
        if harness_of(test_run_mark) != up_before:
            wrong.append("of the test run's screen and server %s, it left only %s"
                         % (listed(up_before), listed(harness_of(test_run_mark))))
        if expected == 0 and sorted(os.listdir(shots)) != sorted(make_screenshots.PICTURES +
                                                                  [make_screenshots.ENVIRONMENT]):
            wrong.append("it made %s" % sorted(os.listdir(shots)))
        return wrong
    finally:
        end_marked(run_mark)
        end_marked(test_run_mark)
        subprocess.run([os.path.join(scripts, "stop.sh"), harness_dir])


def screenshots_ends(scripts, harness, programs, work):
    failures = []
    for row in SCREENSHOT_ENDS:
        wrong = screenshots_end(scripts, harness, programs, work, row)
        print("%s: %s" % (row[0], "; ".join(wrong) or "as expected"), flush=True)
        failures += ["%s: %s" % (row[0], text) for text in wrong]
    if failures:
        fail("\n".join(failures))


class StoppedOnceStarted(Program):
    """A Program whose driver gets the signal `stop` as soon as the program
    has started, before the driver holds the Program."""

    started = []
    stop = signal.SIGTERM

    def __init__(self, *arguments, **options):
        super().__init__(*arguments, **options)
        StoppedOnceStarted.started.append(self.process.pid)
        os.kill(os.getpid(), StoppedOnceStarted.stop)


def running(pid):
    """Whether process `pid` is there and has not ended: one that ended and
    is not waited for yet has state Z."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def in_session(session):
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            if process_session(entry) == session and running(int(entry)):
                found.append(int(entry))
        except (OSError, ValueError, IndexError):
            continue
    return found


def drive_run_in(work, stand_in):
    """Points tools/drive_run.py at the folders of `work` and at a ./run of
    the shell commands `stand_in`."""
    run = os.path.join(work, "run")
    with open(run, "w") as f:
        f.write("#!/bin/sh\n%s\n" % stand_in)
    os.chmod(run, 0o755)
    drive_run.RUN = run
    drive_run.BUILD_DIRECTORY = work
    drive_run.RUN_DIRECTORY = os.path.join(work, "run-directory")
    drive_run.PREFIX = os.path.join(drive_run.RUN_DIRECTORY, "prefix")


def drive_run_status():
    """Runs tools/drive_run.py's main(); answers its exit status."""
    sys.argv = ["drive_run.py"]
    try:
        drive_run.main()
        return 0
    except SystemExit as end:
        return end.code


def run_stopped_while_starting(scripts, harness, programs, work):
    drive_run_in(work, "exec sleep 600")
    drive_run.Program = StoppedOnceStarted
    for stop in (signal.SIGTERM, signal.SIGQUIT):
        StoppedOnceStarted.started, StoppedOnceStarted.stop = [], stop
        status = drive_run_status()
        if not StoppedOnceStarted.started:
            fail("%s: ./run was not started" % stop.name)
        session = StoppedOnceStarted.started[0]
        left = in_session(session)
        for pid in left:
            os.kill(pid, signal.SIGKILL)
        if left:
            fail("%s: drive_run.py ended with status %r and left ./run running" % (stop.name, status))
        if status != 128 + stop:
            fail("%s: drive_run.py ended with status %r, not %d" % (stop.name, status, 128 + stop))
        print("%s: as expected" % stop.name, flush=True)


def prefix_made(scripts, prefix):
    """Whether the harness takes the prefix for one made whole."""
    return subprocess.run(["sh", "-c", '. "$1/environment.sh"; prefix_made "$2"', "sh", scripts, prefix],
                          env=dict(os.environ, HARNESS_DIR=os.path.dirname(prefix))).returncode == 0


def run_stopped_while_emptying(scripts, harness, programs, work):
    # An earlier run's prefix, marked made, beside its image; ./run is never
    # started.
    drive_run_in(work, "exit 0")
    for folder in ("drive_c/windows/Fonts", "dosdevices"):
        os.makedirs(os.path.join(drive_run.PREFIX, folder))
    for name in ("system.reg", "user.reg", "drive_c/windows/win.ini", "drive_c/windows/Fonts/tahoma.ttf",
                 drive_run.PREFIX_MARK):
        with open(os.path.join(drive_run.PREFIX, name), "w") as f:
            f.write("earlier run\n")
    with open(os.path.join(drive_run.RUN_DIRECTORY, "floppy.img"), "w") as f:
        f.write("earlier run\n")
    if not prefix_made(scripts, drive_run.PREFIX):
        fail("the earlier run's prefix does not count as made")
    removing = [False]

    def interrupt_at_first_removal(event, arguments):
        # Ctrl+C as the prefix's removal is about to remove its first entry:
        # raise_signal has the signal's handler run before it returns.
        if event == "shutil.rmtree" and arguments[0] == drive_run.PREFIX:
            removing[0] = True
        elif event in ("os.remove", "os.rmdir") and removing[0]:
            removing[0] = False
            signal.raise_signal(signal.SIGINT)
    sys.addaudithook(interrupt_at_first_removal)
    status = drive_run_status()
    if status != 128 + signal.SIGINT:
        fail("drive_run.py ended with status %r, not %d" % (status, 128 + signal.SIGINT))
    if not os.path.isdir(drive_run.PREFIX):
        fail("the prefix was removed whole before the stop came")
    if prefix_made(scripts, drive_run.PREFIX):
        fail("the prefix left half removed counts as made: the next ./run would not make it again")


# Rounds of tools/drive_run.py, one after another in the same folders: the
# files of the run directory before it starts ({path: content}; the prefix's
# and the screen's are removed, the diskette's are kept), and the name the
# folder that keeps them should have after the run directory's (None: none
# is made).
KEPT_ROUNDS = [
    ("image_and_set_aside", {"floppy.img": "earlier image\n", "floppy.files/WIZARD.TXT": "not yet in it\n",
                             "floppy.files.not-in-image/LARGE.BIN": "did not fit\n",
                             "floppy.files.not-in-image.2/LARGE.BIN": "did not fit again\n",
                             "display": "99\n", "prefix/system.reg": "earlier run\n"}, ".kept"),
    ("image_only", {"floppy.img": "image of the round after\n"}, ".kept.2"),
    ("nothing", {"prefix/system.reg": "earlier run\n"}, None),
]


def files_in(folder):
    """The files under `folder` as {path relative to it: content}."""
    found = {}
    for directory, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(directory, name)
            with open(path) as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def kept_folders(work):
    """The names of the folders in `work` that drive_run.py may keep a
    diskette in: the run directory's, with something after it."""
    run = os.path.basename(drive_run.RUN_DIRECTORY)
    return [name for name in os.listdir(work) if name.startswith(run) and name != run]


def kept_round(work, before, kept_name):
    """Runs tools/drive_run.py over a run directory holding `before`; answers
    what is wrong."""
    for path, content in before.items():
        path = os.path.join(drive_run.RUN_DIRECTORY, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(content)
    kept_before = set(kept_folders(work))
    said = io.StringIO()
    with contextlib.redirect_stdout(said):
        drive_run_status()
    wrong = []
    with open(os.path.join(work, "seen")) as f:
        seen = sorted(set(f.read().split()) - {"lock"})
    if seen:
        wrong.append("./run started beside %s" % seen)
    made = sorted(set(kept_folders(work)) - kept_before)
    expected = [] if kept_name is None else [os.path.basename(drive_run.RUN_DIRECTORY) + kept_name]
    if made != expected:
        wrong.append("it made %s, not %s" % (made, expected))
    for name in made:
        diskette = {path: content for path, content in before.items() if path.startswith(drive_run.DISKETTE)}
        if files_in(os.path.join(work, name)) != diskette:
            wrong.append("%s holds %s, not %s" % (name, files_in(os.path.join(work, name)), diskette))
        if os.path.join(work, name) not in said.getvalue():
            wrong.append("its output does not name %s: %r" % (name, said.getvalue()))
    if kept_name is None and "out of the way" in said.getvalue():
        wrong.append("it said it moved something: %r" % said.getvalue())
    return wrong


def run_keeps_the_diskette(scripts, harness, programs, work):
    # ./run notes what the run directory holds, and ends before it makes a
    # prefix: the driver then gives up on it.
    drive_run_in(work, 'ls -A "%s" > "%s"' % (os.path.join(work, "run-directory"), os.path.join(work, "seen")))
    failures = []
    for name, before, kept_name in KEPT_ROUNDS:
        wrong = kept_round(work, before, kept_name)
        print("%s: %s" % (name, "; ".join(wrong) or "as expected"), flush=True)
        failures += ["%s: %s" % (name, text) for text in wrong]
    if failures:
        fail("\n".join(failures))


def shot_of_the_screen(scripts, harness, programs, work):
    drivers = Harness(scripts, harness, programs)
    try:
        program = drivers.start("drivers-shot", work)
        welcome(program)
        try:
            program.page("a page the wizard never shows", lambda kind, markers, shot: False, patience=1)
            fail("a page that never shows was found")
        except DriveError:
            pass
        kept = Shot.read(os.path.join(work, "last-shot-1.ppm"))
        screen = Shot.of("root")
        if kept is None or (kept.width, kept.height) != (screen.width, screen.height):
            fail("the picture kept is %s, not the screen's %d x %d"
                 % ("missing" if kept is None else "%d x %d" % (kept.width, kept.height), screen.width,
                    screen.height))
    finally:
        drivers.kill_all()
        drivers.remove_prefix("drivers-shot")


def asking(stop, waits):
    """Asks the X server where the pointer is until `stop` is set, as a
    program on the screen does beside a shot; notes in `waits` when each
    request went and when its answer came, or when its command gave up
    waiting for one."""
    while not stop.is_set():
        start = time.monotonic()
        with contextlib.suppress(DriveError):
            xdotool("getmouselocation")
        waits.append((start, time.monotonic()))


def timed_shot(window):
    """A shot of `window` taken while another client asks (see asking);
    answers (shot, seconds it took, how long that client waited for each
    answer that came while the shot was taken or after)."""
    stop, waits = threading.Event(), []
    beside = threading.Thread(target=asking, args=(stop, waits))
    beside.start()
    # The client's first answer: it asks while the shot is taken.
    wait_for("an answer of the X server", lambda: waits, 10)
    start = time.monotonic()
    try:
        shot = Shot.of(window)
        took = time.monotonic() - start
    finally:
        stop.set()
        beside.join()
    return shot, took, [end - asked for asked, end in waits if end >= start]


def size_of(shot):
    return "none" if shot is None else "%d x %d" % (shot.width, shot.height)


def shot_sized(what, window, expected):
    """Takes a timed shot of `window` and prints its figures; answers what
    is wrong with its size."""
    shot, took, waits = timed_shot(window)
    print("%s: shot in %.3f s; beside it, the longest wait for the X server was %.3f s of %d"
          % (what, took, max(waits), len(waits)), flush=True)
    return [] if size_of(shot) == expected else ["the shot of %s is %s, not %s" % (what, size_of(shot), expected)]


def shots_hold_up_nothing(scripts, harness, programs, work):
    drivers = Harness(scripts, harness, programs)
    try:
        program = drivers.start("drivers-shots", work)
        window = welcome(program)
        _, _, width, height = program.geometry(window)
        _, screen = xdotool("getdisplaygeometry")
        wrong = shot_sized("the wizard's window", window, "%d x %d" % (width, height))
        wrong += shot_sized("the screen", "root", " x ".join(screen.split()))
        drivers.kill_all()
        drivers.end_prefix("drivers-shots")
        wait_for("the wizard's window to go", lambda: not program.windows())
        wrong += shot_sized("the wizard's window once it has gone", window, "none")
        if wrong:
            fail("\n".join(wrong))
    finally:
        drivers.kill_all()
        drivers.remove_prefix("drivers-shots")


# Programs that leave `sleep 600` holding their output open, and whether
# they end at once or run on.
HOLDERS = [("ended", "sleep 600 & exit 0", True), ("running", "sleep 600 & exec sleep 601", False)]


def holder_given_up(work, command, ends):
    """Runs `command` and gives up on it as drive_run.py does on ./run, once
    its end is reported when it ends; answers what is wrong."""
    program = Program(["sh", "-c", command], work)
    session = program.process.pid
    wrong = []
    try:
        wait_for("the holder to start", lambda: [pid for pid in in_session(session) if command_of(pid) == "sleep 600"])
        if ends:
            try:
                status = program.end()
                wrong.append("the end was waited for while a process held the output open (status %d)" % status)
            except DriveError:
                pass
        said = io.StringIO()
        with contextlib.redirect_stderr(said):
            drive_run.give_up(program, None)
        try:
            wait_for("the holder to end", lambda: not in_session(session), 10)
        except DriveError:
            wrong.append("after drive_run.py gave up, %s still ran" % listed(in_session(session)))
        if "sleep 600" not in said.getvalue():
            wrong.append("drive_run.py did not name the holder it ended: %r" % said.getvalue())
        return wrong
    finally:
        for pid in in_session(session):
            os.kill(pid, signal.SIGKILL)


def output_held_open(scripts, harness, programs, work):
    # No prefix of ./run's to end.
    drive_run.PREFIX = os.path.join(work, "prefix")
    failures = []
    for name, command, ends in HOLDERS:
        wrong = holder_given_up(work, command, ends)
        print("%s: %s" % (name, "; ".join(wrong) or "as expected"), flush=True)
        failures += ["%s: %s" % (name, text) for text in wrong]
    if failures:
        fail("\n".join(failures))


CASES = {
    "screenshots_ends": screenshots_ends,
    "run_stopped_while_starting": run_stopped_while_starting,
    "run_stopped_while_emptying": run_stopped_while_emptying,
    "run_keeps_the_diskette": run_keeps_the_diskette,
    "shot_of_the_screen": shot_of_the_screen,
    "shots_hold_up_nothing": shots_hold_up_nothing,
    "output_held_open": output_held_open,
}


def main(argv):
    if len(argv) != 6 or argv[1] not in CASES:
        sys.exit(__doc__)
    case, scripts, harness, programs, work = argv[1:]
    subprocess.run(["rm", "-rf", work], check=True)
    os.makedirs(work)
    CASES[case](scripts, harness, programs, os.path.abspath(work))


if __name__ == "__main__":
    main(sys.argv)
