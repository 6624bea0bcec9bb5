#!/usr/bin/env python3
"""Makes the README's screenshots from the real program: the six pages of the
wizard and the congratulations box, each as shown on the harness's virtual
screen, written as PNG files into docs/screenshots/ or the folder --into names.

    tools/make_screenshots.py [--into FOLDER] [BUILD_DIR]

BUILD_DIR (build by default) is a build folder: when it is a CMake build, the
tool first builds in it the two programs it runs, the wizard (zntbld) and the
wizard that prints the restart instead of sending it
(zntbld_recording_restart), which takes a moment when they are up to date;
a build that fails ends it at once. A folder that is no CMake build must hold
both in its bin/. The program is run three times, each in a Wine prefix of
its own under BUILD_DIR/harness: from a CD-ROM drive with diskette drives A:
and B: (the welcome, boot-device, drive and insert-diskette pages and, after
a real build onto an image, the congratulations box), from the CD with the
restart printed instead of sent (the reboot page), and without a diskette
drive (the no-floppy page).

The same pixels come out on every run: each window is shot with the
keyboard's focus given to it and the pointer away from it, once two shots in
a row agree. The end-to-end tests make the pictures the same way and compare
them with docs/screenshots/.

Beside the pictures, environment.txt records what else draws them: Wine's
version and a digest of the faces in the prefix's font folder, one
"name: value" a line.

It ends what it started, whether it finishes, fails or is stopped by Ctrl+C,
Ctrl+\\, TERM or HUP: the programs and the servers of its three prefixes
and, unless a test run had them up already, the harness's screen and the base
prefix's server with Wine's programs that run with it (tests/harness/stop.sh).
A signal that comes while it ends them, a second Ctrl+C say, does not cut
that short."""
import argparse
import hashlib
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_program import (INFORMATION_COLOUR, LATER_EXTERIOR, DriveError, Harness, Stopped, Stopping,  # noqa: E402
                           box, choose_second_radio, interior, settled, welcome, xdotool)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOTS = os.path.join(ROOT, "docs", "screenshots")
PICTURES = ["page-0-welcome.png", "page-1-no-floppy.png", "page-2-drive.png", "page-3-insert-diskette.png",
            "page-4-boot-device.png", "page-5-reboot.png", "congratulations.png"]
# The programs the three runs start, each a target of the build installed
# as bin/NAME.exe.
PROGRAMS = ["zntbld", "zntbld_recording_restart"]
# The prefixes of the three runs.
PREFIXES = ["screenshots-build", "screenshots-restart", "screenshots-plain"]
ENVIRONMENT = "environment.txt"
HARNESS_SCRIPTS = os.path.join(ROOT, "tests", "harness")


class Camera:
    """Shoots windows into a folder."""

    def __init__(self, program, into):
        self.program, self.into = program, into

    def capture(self, window, name):
        # The screen's top left corner lies outside every window the wizard
        # shows, which then draws nothing under the pointer.
        xdotool("mousemove", 0, 0)
        self.program.focus(window)
        settled(window, name).save_png(os.path.join(self.into, name))


def diskettes(work, *letters):
    options = []
    for letter in letters:
        image = os.path.join(work, letter.lower() + ".img")
        shutil.rmtree(image + ".files", ignore_errors=True)
        if os.path.exists(image):
            os.remove(image)
        subprocess.run(["mkfs.fat", "-C", image, "1440"], check=True, stdout=subprocess.DEVNULL)
        options += ["--floppy", "%s=%s" % (letter, image)]
    return options


def ended(program):
    status = program.end()
    if status != 0:
        raise DriveError("the program ended with status %d%s" % (status, program.report()))


def build_route(harness, work, into):
    program = harness.start(PREFIXES[0], work, diskettes(work, "A", "B") + harness.cdrom_start())
    camera = Camera(program, into)
    window = welcome(program)
    camera.capture(window, "page-0-welcome.png")
    program.key(window, "alt+n")
    program.page("the boot-device page", interior(2))
    camera.capture(window, "page-4-boot-device.png")
    choose_second_radio(program, window, "the boot-device page")
    program.key(window, "alt+n")
    program.page("the drive page", interior(2))
    camera.capture(window, "page-2-drive.png")
    program.key(window, "alt+n")
    program.page("the insert-diskette page", LATER_EXTERIOR)
    camera.capture(window, "page-3-insert-diskette.png")
    program.key(window, "alt+p")
    congratulations = box(program, INFORMATION_COLOUR, "the congratulations box")
    camera.capture(congratulations, "congratulations.png")
    program.key(congratulations, "Return")
    ended(program)


def restart_route(harness, work, into):
    program = harness.start(PREFIXES[1], work, diskettes(work, "A") + harness.cdrom_start(), program=PROGRAMS[1])
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the boot-device page", interior(2))
    program.key(window, "alt+n")
    program.page("the reboot page", LATER_EXTERIOR)
    Camera(program, into).capture(window, "page-5-reboot.png")
    program.key(window, "alt+c")
    ended(program)


def no_floppy_route(harness, work, into):
    program = harness.start(PREFIXES[2], work)
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the no-floppy page", LATER_EXTERIOR)
    Camera(program, into).capture(window, "page-1-no-floppy.png")
    program.key(window, "alt+f")
    ended(program)


def environment_of(prefix):
    """Wine's version and a digest of the names and bytes of the faces in the
    font folder of the prefix at path `prefix`, as {name: value}."""
    version = subprocess.run(["wine", "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             check=True).stdout.strip()
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    digest = hashlib.sha256()
    for name in sorted(os.listdir(fonts)):
        with open(os.path.join(fonts, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    return {"Wine": version, "faces": "sha256 " + digest.hexdigest()}


def write_environment(folder, environment):
    with open(os.path.join(folder, ENVIRONMENT), "w") as f:
        f.writelines("%s: %s\n" % entry for entry in environment.items())


def read_environment(folder):
    """The environment recorded in `folder`, as {name: value}; empty when
    none was."""
    try:
        with open(os.path.join(folder, ENVIRONMENT)) as f:
            return dict(line.rstrip("\n").split(": ", 1) for line in f if ": " in line)
    except FileNotFoundError:
        return {}


def make_pictures(harness, work, into):
    """Runs the three routes through the program in `work`, each in its own
    prefix, removed after it, and writes PICTURES into `into`, with the
    environment of the first prefix. Raises DriveError when the program does
    not do what a route expects."""
    os.makedirs(work, exist_ok=True)
    os.makedirs(into, exist_ok=True)
    for route, prefix in zip((build_route, restart_route, no_floppy_route), PREFIXES):
        route(harness, work, into)
        if prefix == PREFIXES[0]:
            write_environment(into, environment_of(os.path.join(harness.directory, "prefix-" + prefix)))
        harness.remove_prefix(prefix)


def end_routes(harness):
    """Ends every run of the program still going. A route given up on keeps
    its prefix to be looked at, but not the server and Wine's programs that
    run-test.sh started in it."""
    harness.kill_all()
    for prefix in PREFIXES:
        harness.end_prefix(prefix)


def screen_process(harness_dir):
    """The process number start.sh recorded for the harness's screen, or
    None."""
    try:
        with open(os.path.join(harness_dir, "xvfb.pid")) as f:
            return f.read().strip()
    except OSError:
        return None


def build_programs(build):
    """Builds PROGRAMS in BUILD when it is a CMake build, saying so; a build
    that a stop cuts short ends whole. Raises DriveError when the build
    fails, or when BUILD's bin/ lacks a program all the same."""
    targets = " ".join(PROGRAMS)
    made = os.path.exists(os.path.join(build, "CMakeCache.txt"))
    if made:
        print("make_screenshots.py: building %s in %s" % (targets, build), flush=True)
        # In a session of its own, so that a stop ends the build's make and
        # compilers with it.
        building = subprocess.Popen(["cmake", "--build", build, "-j%d" % os.cpu_count(), "--target", *PROGRAMS],
                                    start_new_session=True)
        try:
            status = building.wait()
        finally:
            if building.returncode is None:
                os.killpg(building.pid, signal.SIGTERM)
                building.wait()
        if status != 0:
            raise DriveError("the build of %s in %s failed (cmake --build ended with status %d)"
                             % (targets, build, status))
    missing = [name + ".exe" for name in PROGRAMS if not os.path.exists(os.path.join(build, "bin", name + ".exe"))]
    if not missing:
        return
    if made:
        raise DriveError("%s lacks %s after the build: the build installs a program there only when it links it,"
                         " which it does again after cmake --build %s --target clean"
                         % (os.path.join(build, "bin"), ", ".join(missing), build))
    raise DriveError("%s is no CMake build, where the tool would build what it runs, and its bin/ lacks %s:"
                     " name the project's build folder, or build %s first" % (build, ", ".join(missing), targets))


def make_all(stopping, build, into):
    """Builds the programs, sets up the harness in BUILD/harness and makes
    the pictures; ends the harness again when it was this run that started
    it, however the run ends."""
    build_programs(build)
    harness_dir = os.path.join(build, "harness")
    screen_before = screen_process(harness_dir)
    harness = None
    try:
        # start.sh starts the screen and the base prefix, unless a test run
        # left them up (then it answers that the prefix's server runs
        # already). A stop waits for it, in a session of its own, so that
        # what it started is recorded when the stop ends it, and the base
        # prefix is not left half made.
        with stopping.held_back():
            subprocess.run([os.path.join(HARNESS_SCRIPTS, "start.sh"), harness_dir], stderr=subprocess.DEVNULL,
                           start_new_session=True)
        harness = Harness(HARNESS_SCRIPTS, harness_dir, os.path.join(build, "bin"))
        make_pictures(harness, os.path.join(build, "screenshots"), into)
    finally:
        # What the run started ends whole whatever signal comes meanwhile
        # (a second Ctrl+C, say); stop.sh runs in a session of its own,
        # where the terminal's signals do not reach it.
        with stopping.held_back():
            if harness is not None:
                end_routes(harness)
            if screen_process(harness_dir) != screen_before:
                subprocess.run([os.path.join(HARNESS_SCRIPTS, "stop.sh"), harness_dir], start_new_session=True)


def main():
    parser = argparse.ArgumentParser(description="Makes the README's screenshots from the real program.")
    parser.add_argument("--into", default=SHOTS, help="the folder for the pictures (docs/screenshots/)")
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"), help="the build folder (build)")
    arguments = parser.parse_args()
    stopping = Stopping((signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP))
    try:
        make_all(stopping, os.path.abspath(arguments.build), arguments.into)
    except DriveError as error:
        sys.exit("make_screenshots.py: " + str(error))
    except Stopped as stopped:
        print("make_screenshots.py: stopped; what it started has ended", file=sys.stderr)
        sys.exit(stopped.status)
    for name in PICTURES + [ENVIRONMENT]:
        print("made " + os.path.join(arguments.into, name))


if __name__ == "__main__":
    main()
