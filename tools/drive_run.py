#!/usr/bin/env python3
"""Starts ./run with a fresh run directory (build/run: its Wine prefix and its
diskette image go first) and without a display, so that ./run makes a virtual
screen of its own; finds that screen from the line ./run prints, drives the
wizard through the welcome page, Proceed and OK, and boots the diskette image
./run leaves, build/run/floppy.img, in an emulated PC to the boot driver's
stand-in, as tests/wizard/boot_test.py does. Then it checks that nothing of
the run is left: no process of its prefix (the server and Wine's background
programs), none of its session and not its screen.

    tools/drive_run.py

Takes some minutes: ./run installs what is missing, builds the wizard and
makes its prefix afresh."""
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
from drive_program import (INFORMATION_COLOUR, LATER_EXTERIOR, DriveError, Program, box, process_session,  # noqa: E402
                           wait_for, welcome)

RUN_DIRECTORY = os.path.join(ROOT, "build", "run")
PREFIX = os.path.join(RUN_DIRECTORY, "prefix")
# Installing, building and making the prefix come before the screen and the
# first window.
START_PATIENCE = 900
# How long the run's processes may take to end after the wizard.
END_PATIENCE = 20
DISPLAY_LINE = re.compile(rb"The wizard is on display :(\d+)")


def fresh_run_directory():
    """Empties build/run but its lock, which a ./run still going holds: then
    it is refused."""
    os.makedirs(RUN_DIRECTORY, exist_ok=True)
    with open(os.path.join(RUN_DIRECTORY, "lock"), "a") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            sys.exit("drive_run.py: a ./run is running with %s; wait for it to end" % RUN_DIRECTORY)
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


def screen_of(program):
    """The display ./run names, and its screen's process."""
    def named():
        if program.process.poll() is not None:
            raise DriveError("./run ended (status %d) before it named its screen%s"
                             % (program.process.returncode, program.report()))
        return DISPLAY_LINE.search(bytes(program.output))
    display = ":" + wait_for("./run to name its screen", named, START_PATIENCE).group(1).decode()
    with open(os.path.join(RUN_DIRECTORY, "xvfb.pid")) as f:
        return display, int(f.read())


def processes():
    """Each process as (pid, session, environment, command line)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            session = process_session(entry)
            with open("/proc/%s/environ" % entry, "rb") as f:
                environment = f.read().split(b"\0")
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, ValueError, IndexError):
            continue
        found.append((int(entry), session, environment, command))
    return found


def left_of(program, screen):
    """The processes of the run still there: in ./run's session, of its
    prefix, or its screen."""
    own_prefix = b"WINEPREFIX=" + PREFIX.encode()
    return [(pid, command) for pid, session, environment, command in processes()
            if session == program.process.pid or own_prefix in environment or pid == screen]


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
    print("nothing of the run is left running")


def main():
    fresh_run_directory()
    os.environ.pop("DISPLAY", None)
    program = Program([os.path.join(ROOT, "run")], ROOT)
    screen = None
    try:
        display, screen = screen_of(program)
        os.environ["DISPLAY"] = display
        window = welcome(program, patience=START_PATIENCE)
        program.key(window, "alt+n")
        program.page("the insert-diskette page", LATER_EXTERIOR)
        program.key(window, "alt+p")
        program.key(box(program, INFORMATION_COLOUR, "the congratulations box"), "Return")
        status = program.end()
    except DriveError as error:
        # A run given up on goes whole: its session, its prefix's processes
        # (the server leaves the session) and its screen (so does that).
        program.kill()
        end_prefix()
        stop_screen(screen)
        sys.exit("drive_run.py: " + str(error))
    image = os.path.join(RUN_DIRECTORY, "floppy.img")
    if status != 0:
        sys.exit("drive_run.py: ./run ended with status %d%s" % (status, program.report()))
    if ("Diskette image: " + image).encode() not in program.output:
        sys.exit("drive_run.py: ./run did not name the image it wrote%s" % program.report())
    print("./run showed the wizard on display %s" % display)
    nothing_left(program, screen)
    boot_test.boot_to_stand_in(boot_test.qemu("file=%s,if=floppy,format=raw" % image, "a", *boot_test.debug_exit()),
                               boot_test.data_start(image))
    print("%s boots to the stand-in" % image)


if __name__ == "__main__":
    main()
