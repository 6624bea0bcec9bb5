#!/usr/bin/env python3
"""Starts ./run with a fresh run directory (build/run: its Wine prefix and its
diskette image go first), drives the wizard through the welcome page, Proceed
and OK on the harness's virtual screen, and boots the diskette image ./run
leaves, build/run/floppy.img, in an emulated PC to the boot driver's
stand-in, as tests/wizard/boot_test.py does.

    tools/drive_run.py

Takes some minutes: ./run installs what is missing, builds the wizard and
makes its prefix afresh."""
import os
import shutil
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(ROOT, "tests", "wizard"))
import boot_test  # noqa: E402
from drive_program import INFORMATION_COLOUR, LATER_EXTERIOR, DriveError, Program, box, welcome  # noqa: E402

# Making the prefix and building come before the first window.
START_PATIENCE = 900


def main():
    harness = os.path.join(ROOT, "build", "harness")
    subprocess.run([os.path.join(ROOT, "tests", "harness", "start.sh"), harness], stderr=subprocess.DEVNULL)
    with open(os.path.join(harness, "display")) as f:
        os.environ["DISPLAY"] = ":" + f.read().strip()
    run_directory = os.path.join(ROOT, "build", "run")
    prefix = os.path.join(run_directory, "prefix")
    if os.path.isdir(prefix):
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix), stderr=subprocess.DEVNULL)
    shutil.rmtree(run_directory, ignore_errors=True)

    program = Program([os.path.join(ROOT, "run")], ROOT)
    try:
        window = welcome(program, patience=START_PATIENCE)
        program.key(window, "alt+n")
        program.page("the insert-diskette page", LATER_EXTERIOR)
        program.key(window, "alt+p")
        program.key(box(program, INFORMATION_COLOUR, "the congratulations box"), "Return")
        status = program.end()
    except DriveError as error:
        program.kill()
        sys.exit("drive_run.py: " + str(error))
    if status != 0:
        sys.exit("drive_run.py: ./run ended with status %d%s" % (status, program.report()))
    image = os.path.join(run_directory, "floppy.img")
    boot_test.boot_to_stand_in(boot_test.qemu("file=%s,if=floppy,format=raw" % image, "a", *boot_test.debug_exit()),
                               boot_test.data_start(image))
    print("%s boots to the stand-in" % image)


if __name__ == "__main__":
    main()
