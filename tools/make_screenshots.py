#!/usr/bin/env python3
"""Makes the README's screenshots from the real program: the six pages of the
wizard and the congratulations box, each as shown on the harness's virtual
screen, written as PNG files into docs/screenshots/.

    tools/make_screenshots.py [BUILD_DIR]

BUILD_DIR (build by default) must hold a finished build. The program is run
three times, each in a Wine prefix of its own under BUILD_DIR/harness: from a
CD-ROM drive with diskette drives A: and B: (the welcome, boot-device, drive
and insert-diskette pages and, after a real build onto an image, the
congratulations box), from the CD with the restart printed instead of sent
(the reboot page), and without a diskette drive (the no-floppy page)."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive_program import (INFORMATION_COLOUR, LATER_EXTERIOR, DriveError, Harness, box,  # noqa: E402
                           choose_second_radio, interior, welcome)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOTS = os.path.join(ROOT, "docs", "screenshots")


def capture(window, name):
    subprocess.run(["import", "-window", str(window), os.path.join(SHOTS, name)], check=True)
    print("made docs/screenshots/" + name)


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


def build_route(harness, work):
    program = harness.start("screenshots-build", work, diskettes(work, "A", "B") + harness.cdrom_start())
    window = welcome(program)
    capture(window, "page-0-welcome.png")
    program.key(window, "alt+n")
    program.page("the boot-device page", interior(2))
    capture(window, "page-4-boot-device.png")
    choose_second_radio(program, window, "the boot-device page")
    program.key(window, "alt+n")
    program.page("the drive page", interior(2))
    capture(window, "page-2-drive.png")
    program.key(window, "alt+n")
    program.page("the insert-diskette page", LATER_EXTERIOR)
    capture(window, "page-3-insert-diskette.png")
    program.key(window, "alt+p")
    congratulations = box(program, INFORMATION_COLOUR, "the congratulations box")
    capture(congratulations, "congratulations.png")
    program.key(congratulations, "Return")
    ended(program)


def restart_route(harness, work):
    program = harness.start("screenshots-restart", work, diskettes(work, "A") + harness.cdrom_start(),
                            program="zntbld_recording_restart")
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the boot-device page", interior(2))
    program.key(window, "alt+n")
    program.page("the reboot page", LATER_EXTERIOR)
    capture(window, "page-5-reboot.png")
    program.key(window, "alt+c")
    ended(program)


def no_floppy_route(harness, work):
    program = harness.start("screenshots-plain", work)
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the no-floppy page", LATER_EXTERIOR)
    capture(window, "page-1-no-floppy.png")
    program.key(window, "alt+f")
    ended(program)


def main(argv):
    build = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(ROOT, "build"))
    harness_dir = os.path.join(build, "harness")
    # The screen and the base prefix, unless a test run left them up (then
    # start.sh answers that the prefix's server runs already).
    subprocess.run([os.path.join(ROOT, "tests", "harness", "start.sh"), harness_dir], stderr=subprocess.DEVNULL)
    work = os.path.join(build, "screenshots")
    os.makedirs(work, exist_ok=True)
    os.makedirs(SHOTS, exist_ok=True)
    harness = Harness(os.path.join(ROOT, "tests", "harness"), harness_dir, os.path.join(build, "bin"))
    try:
        for route, prefix in ((build_route, "screenshots-build"), (restart_route, "screenshots-restart"),
                              (no_floppy_route, "screenshots-plain")):
            route(harness, work)
            harness.remove_prefix(prefix)
    except DriveError as error:
        sys.exit("make_screenshots.py: " + str(error))
    finally:
        harness.kill_all()


if __name__ == "__main__":
    main(sys.argv)
