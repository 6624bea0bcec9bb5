#!/usr/bin/env python3
"""Starts ./run with a fresh run directory (build/run: its Wine prefix goes
first) and without a display, so that ./run makes a virtual screen of its
own; finds that screen from the line ./run prints, drives the wizard through
the welcome page, Proceed and OK, and boots the diskette image ./run leaves,
build/run/floppy.img, in an emulated PC to the boot driver's stand-in, as
tests/wizard/boot_test.py does. Then it checks that nothing of the run is
left: no process of its prefix (the server and Wine's background programs),
none of its session and not its screen.

It prints a line for each step. Takes some minutes: ./run installs what is
missing, builds the wizard and makes its prefix afresh. Ctrl+C, Ctrl+\\, a
closed terminal or TERM ends ./run as kill does, waits for it and checks that
nothing is left; one that comes while ./run is being started waits until ./run
has started. When a page does not show, what the whole screen showed is kept in
build/last-shot-N.ppm.

It deletes no diskette of an earlier run: the image build/run/floppy.img,
the files behind drive A: (build/run/floppy.files) and the folders of files
that did not fit (build/run/floppy.files.not-in-image and those numbered
after it) are moved, under their own names, to a folder of their own,
build/run.kept (build/run.kept.2 and on when that name is taken), which it
names, and ./run starts with a blank diskette. Nothing is moved when there
is none."""
import argparse
import contextlib
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(ROOT, "tests", "wizard"))
import boot_test  # noqa: E402
from drive_program import (INFORMATION_COLOUR, LATER_EXTERIOR, DriveError, Program, Stopped, Stopping,  # noqa: E402
                           box, processes, wait_for, welcome)

RUN = os.path.join(ROOT, "run")
BUILD_DIRECTORY = os.path.join(ROOT, "build")
RUN_DIRECTORY = os.path.join(BUILD_DIRECTORY, "run")
PREFIX = os.path.join(RUN_DIRECTORY, "prefix")
# What marks a prefix made whole (tests/harness/environment.sh, prefix_made).
PREFIX_MARK = ".prefix-made"
# Installing, building and making the prefix come before the screen and the
# first window.
START_PATIENCE = 900
# How long the run's processes may take to end after the wizard.
END_PATIENCE = 20
# How long a stopped ./run may take to end the wizard, its server and its
# screen and to copy the files.
STOP_PATIENCE = 60
# The entries of the run directory that make up a diskette: its image, the
# folder behind drive A: and the folders ./run set aside from it.
DISKETTE = "floppy."
PREFIX_LINE = re.compile(rb"Making the Wine prefix ")
DISPLAY_LINE = re.compile(rb"The wizard is on display :(\d+)")


def step(text):
    print(text, flush=True)


def write_nowhere():
    """A closed terminal takes the driver's output with it: what the driver
    says while it ends ./run goes nowhere instead of failing its writes."""
    nowhere = os.open(os.devnull, os.O_WRONLY)
    for stream in (sys.stdout, sys.stderr):
        os.dup2(nowhere, stream.fileno())
    os.close(nowhere)


def keep_diskette():
    """Moves the diskette's entries of build/run into the first free folder
    of build/run.kept, build/run.kept.2 and on, and names them and it."""
    entries = sorted(entry for entry in os.listdir(RUN_DIRECTORY) if entry.startswith(DISKETTE))
    if not entries:
        return
    kept, number = RUN_DIRECTORY + ".kept", 1
    while True:
        try:
            os.mkdir(kept)
            break
        except FileExistsError:
            number += 1
            kept = "%s.kept.%d" % (RUN_DIRECTORY, number)
    step("moving the earlier run's %s out of the way, into %s" % (", ".join(entries), kept))
    for entry in entries:
        os.rename(os.path.join(RUN_DIRECTORY, entry), os.path.join(kept, entry))


def fresh_run_directory():
    """Empties build/run but its lock, which a ./run still going holds: then
    it is refused. The diskette of an earlier run is moved aside first
    (keep_diskette), then the prefix's mark goes: a prefix half removed by a
    stop is then one that the next ./run makes again."""
    os.makedirs(RUN_DIRECTORY, exist_ok=True)
    with open(os.path.join(RUN_DIRECTORY, "lock"), "a") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            sys.exit("drive_run.py: a ./run is running with %s; wait for it to end" % RUN_DIRECTORY)
        keep_diskette()
        with contextlib.suppress(FileNotFoundError):
            os.remove(os.path.join(PREFIX, PREFIX_MARK))
        if os.path.isdir(PREFIX):
            end_prefix()
        for entry in os.listdir(RUN_DIRECTORY):
            path = os.path.join(RUN_DIRECTORY, entry)
            if entry == "lock":
                continue
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)


def line_of(program, line, what):
    """Waits for ./run to print `line`; answers the match."""
    def printed():
        if program.process.poll() is not None:
            raise DriveError("./run ended (status %d) before it %s%s"
                             % (program.process.returncode, what, program.report()))
        return line.search(bytes(program.output))
    return wait_for("./run to say it " + what, printed, START_PATIENCE)


def recorded_screen():
    """The process of the screen ./run started and has not stopped yet, or
    None."""
    try:
        with open(os.path.join(RUN_DIRECTORY, "xvfb.pid")) as f:
            return int(f.read())
    except (OSError, ValueError):
        return None


def screen_of(program):
    """The display ./run names, and its screen's process."""
    display = ":" + line_of(program, DISPLAY_LINE, "named its screen").group(1).decode()
    return display, recorded_screen()


def left_of(program, screen):
    """The processes of the run still there: in ./run's session, of its
    prefix, or its screen."""
    own_prefix = b"WINEPREFIX=" + PREFIX.encode()
    own_session = program.session()
    return [(pid, command) for pid, session, environment, command in processes()
            if session == own_session or own_prefix in environment or pid == screen]


def end_prefix():
    subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=PREFIX), stderr=subprocess.DEVNULL)


def stop_screen(screen):
    """Ends ./run's screen when it is still there."""
    if screen is not None:
        try:
            os.kill(screen, signal.SIGTERM)
        except ProcessLookupError:
            pass


def nothing_left(program, screen):
    end_prefix()
    try:
        wait_for("the run's processes to end", lambda: not left_of(program, screen), END_PATIENCE)
    except DriveError:
        left = left_of(program, screen)
        stop_screen(screen)
        sys.exit("drive_run.py: the run left these running:\n" + "\n".join("%d %s" % entry for entry in left))
    step("nothing of the run is left running")


def give_up(program, screen):
    """A run given up on goes whole, whether ./run still runs or has ended
    and left processes behind: its session, its prefix's processes (the
    server leaves the session) and its screen (so does that). Says what it
    ended."""
    left = left_of(program, screen)
    program.kill()
    end_prefix()
    stop_screen(screen)
    if left:
        print("drive_run.py: gave up on the run and ended what was left of it:\n"
              + "\n".join("%d %s" % entry for entry in left), file=sys.stderr, flush=True)
    else:
        print("drive_run.py: gave up on the run; nothing of it was left running", file=sys.stderr, flush=True)


def end_stopped(program, screen):
    """Ends ./run's process group with TERM, as kill does: ./run ends the
    wizard, its server and its screen and copies the files. Waits for it, and
    gives it up when it does not end."""
    if program is None:
        return
    if program.process.poll() is None:
        os.killpg(program.process.pid, signal.SIGTERM)
        try:
            program.process.wait(timeout=STOP_PATIENCE)
        except subprocess.TimeoutExpired:
            give_up(program, screen)
    nothing_left(program, screen)


def drive(program):
    """Drives the round to the end of ./run; answers its screen's process."""
    step("./run installs what is missing and builds the wizard (minutes on a first build)")
    line_of(program, PREFIX_LINE, "makes the Wine prefix")
    step("./run makes the Wine prefix (a minute)")
    display, screen = screen_of(program)
    os.environ["DISPLAY"] = display
    step("the wizard is on display %s" % display)
    window = welcome(program, patience=START_PATIENCE)
    step("the welcome page shows; Alt+N")
    program.key(window, "alt+n")
    program.page("the insert-diskette page", LATER_EXTERIOR)
    step("the insert-diskette page shows; Alt+P writes the diskette")
    program.key(window, "alt+p")
    program.key(box(program, INFORMATION_COLOUR, "the congratulations box"), "Return")
    step("the congratulations box shows; Return")
    return screen


def main():
    argparse.ArgumentParser(prog="tools/drive_run.py", description=__doc__,
                            formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    # ./run in its own session gets no signal of the terminal: it is ended
    # only through its handle, so a stop waits until the handle is kept.
    stopping = Stopping((signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP))
    program = None
    try:
        fresh_run_directory()
        os.environ.pop("DISPLAY", None)
        with stopping.held_back():
            program = Program([RUN], BUILD_DIRECTORY)
        screen = drive(program)
        status = program.end()
        image = os.path.join(RUN_DIRECTORY, "floppy.img")
        if status != 0:
            sys.exit("drive_run.py: ./run ended with status %d%s" % (status, program.report()))
        if ("Diskette image: " + image).encode() not in program.output:
            sys.exit("drive_run.py: ./run did not name the image it wrote%s" % program.report())
        step("./run ended and wrote %s" % image)
        nothing_left(program, screen)
        step("booting %s in an emulated PC" % image)
        boot_test.boot_to_stand_in(boot_test.qemu("file=%s,if=floppy,format=raw" % image, "a",
                                                  *boot_test.debug_exit()), boot_test.data_start(image))
        step("%s boots to the stand-in" % image)
    except DriveError as error:
        stopping.ignore()
        print("drive_run.py: " + str(error), file=sys.stderr, flush=True)
        give_up(program, recorded_screen())
        sys.exit(1)
    except Stopped as stopped:
        if stopped.status == 128 + signal.SIGHUP:
            write_nowhere()
        print("drive_run.py: stopped; ending ./run and waiting for it", file=sys.stderr, flush=True)
        end_stopped(program, recorded_screen())
        sys.exit(stopped.status)


if __name__ == "__main__":
    main()
