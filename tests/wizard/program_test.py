#!/usr/bin/env python3
"""Runs the real wizard, zntbld.exe, under Wine on the harness's screen and
drives it as a user does, with keys and clicks (tools/drive_program.py):

    program_test.py CASE HARNESS_SCRIPTS HARNESS_DIR PROGRAM_DIR TEMPLATE ARCHIVE WORK_DIR

Each case runs in a Wine prefix of its own with its own drives (run-test.sh
sets them up), in the working directory WORK_DIR, where loose data files
take precedence over the program's archive. The routes through the wizard:

    no_drive      no removable drive: Next, Finish; nothing written
    b_only        B: only: Next, Proceed, OK; B: boots
    a_and_b       A: and B:: Next, click B:, Next, Proceed, OK; B: boots, A:
                  is untouched
    cd_reboot     started from CD-ROM drive D:, with A:: Next (the CD entry
                  checked), Alt+E, Alt+R (Alt let go before the letter), Next,
                  Reboot; one restart request, flags 0x6, in a build of the
                  wizard that prints the request
    cd_diskette   started from D:, with A:: Next, click the diskette entry,
                  Alt+R, Alt+E (Alt let go first), Next, Proceed, OK; A: boots
    read_only     a write-protected A:: Next, Proceed, No on the failure box;
                  no success box
    refused_sectors  A: a FAT32 volume, or formatted, then without its boot
                  signature, with no sectors a track, with no heads: Next,
                  Proceed, OK on the failure box; no success box, the image as
                  it was and no file on it
    hostile       A: only: Tab shows Next's focus box, whose gaps show the
                  button's face; while the welcome page shows, another program
                  (hostile_windows) sends every window of the wizard
                  creation messages naming made-up objects, the system's
                  own messages (end, focus, capture, cancel, size, place)
                  with made-up figures, and forged drag messages; the
                  wizard still answers, relays nothing and looks as before;
                  then Alt+N where the focus is, Proceed, OK; A: boots
    own_screen    no drive, on a screen where Wine leaves the windows to no
                  window manager and draws their frames itself, as on
                  ./run's own: before any key, the wizard's caption has the
                  active window's colour; Alt+C ends it

and how the program ends on bad input:

    catalogue_873     a loose zntbld.msg of 873 texts: status 255, "ABNORMAL
                      TERMINATION", no window
    maxcolors_missing "-maxcolors" alone: the warning box, then status 1
    maxcolors_two     "-maxcolors 2": the warning box, then status 1
    no_display        no X display: status 1
    loose_welcome     a loose welcome.png of another colour is shown; Cancel: 0
    truncated_banner  a loose banner.png cut short: the wizard opens; Cancel: 0
    no_pictures       a zntbld.dat without the pictures: the wizard opens;
                      Cancel: 0
    huge_welcome      a loose welcome.png of 30000 x 30000 pixels, small on
                      disk: the wizard opens as without the picture, its
                      memory near that of a start without it; Cancel: 0
    foreign_folder    a copy started in a folder named with Cyrillic and CJK
                      letters, which code page 1252 cannot spell, as its
                      current directory: the wizard opens with its pictures;
                      Cancel: 0
    random_archive    50 starts beside a zntbld.dat of random bytes and a loose
                      zntbld.msg, by turns on the screen (the wizard opens
                      without pictures; Cancel: 0) and without a display (1);
                      it prints its seed first, and ZN_RANDOM_SEED set to it
                      replays the same bytes

and that the README shows the program as it is:

    readme_pictures   the README shows exactly the pictures
                      tools/make_screenshots.py makes, and those it makes now
                      are those in docs/screenshots/, pixel for pixel; when
                      they are not, the failure names first what differs in
                      the environment they were made in (Wine's version, the
                      faces)
    readme_pictures_comparison  that comparison over copies of
                      docs/screenshots/: a single pixel put out by one fails
                      it, another environment alone does not

A diskette the wizard wrote must hold the archive's five files and the boot
sector patched from the template, and boot in an emulated PC to the boot
driver's stand-in (boot_test.py)."""
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boot_test  # noqa: E402
import draw_pictures  # noqa: E402
import make_screenshots  # noqa: E402
from drive_program import (BOX_PICTURE, ERROR_COLOUR, EXTERIOR_COLOUR, FAILURE_BOX_TITLE,  # noqa: E402
                           INFORMATION_COLOUR, LATER_EXTERIOR, SYSTEM_BOX_TITLE, TITLE, WELCOME, DriveError, Harness,
                           Shot, box, choose_second_radio, interior, process_session, settled, wait_for, welcome,
                           xdotool)

PICTURES = ["banner.png", "smallico.png", "welcome.png", "vantrel.png", "vantrel_logo.png"]
DRIVE_OPTIONS = {"--floppy", "--cdrom", "--empty-floppy", "--fixed"}
RESTART_LINE = b"restart requested, flags 0x"
# The top edge of the Next button's focus box is longer than this.
FOCUS_BOX_EDGE = 15


def fail(text):
    sys.exit("FAIL: " + text)


class Run:
    """The paths one case works with and the program runs it starts."""

    def __init__(self, case, harness, template, archive, work):
        self.case, self.harness = case, harness
        self.template, self.archive, self.work = template, archive, work

    def start(self, options=(), arguments=(), program="zntbld"):
        return self.harness.start("program-" + self.prefix(options), self.work, options, arguments, program)

    def prefix(self, options):
        """Runs with drives have a prefix of their own; the others share
        one, whose set-up run-test.sh makes afresh on every run."""
        return self.case if set(options) & DRIVE_OPTIONS else "plain"

    def diskette(self, letter, directory=None):
        """A freshly formatted 1.44 MB diskette for drive `letter`, with no
        files written beside it yet; answers the run-test.sh option."""
        image = self.image(letter, directory)
        shutil.rmtree(image + ".files", ignore_errors=True)
        if os.path.exists(image):
            os.remove(image)
        subprocess.run(["mkfs.fat", "-C", image, "1440"], check=True, stdout=subprocess.DEVNULL)
        shutil.copyfile(image, image + ".before")
        return ["--floppy", "%s=%s" % (letter, image)]

    def image(self, letter, directory=None):
        return os.path.join(directory or self.work, letter.lower() + ".img")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def untouched(image):
    """Nothing was written to the drive: its sectors are as formatted and no
    file was made on it."""
    if read(image) != read(image + ".before"):
        fail("%s was written to" % image)
    files = image + ".files"
    if os.path.isdir(files) and os.listdir(files):
        fail("files were made on %s: %s" % (image, os.listdir(files)))


def check_built(run, image):
    """The diskette holds the archive's five files byte for byte and the boot
    sector patched from the template over the volume's own parameter block
    and signature, and it boots to the stand-in."""
    written = image + ".files"
    extracted = os.path.join(run.work, "members")
    os.makedirs(extracted, exist_ok=True)
    members = boot_test.extract_files(run.archive, extracted)
    names = sorted(name.lower() for name in os.listdir(written))
    if names != sorted(boot_test.DISKETTE_FILES):
        fail("the diskette holds %s" % names)
    for name in boot_test.DISKETTE_FILES:
        if subprocess.run(["cmp", "-s", members[name], os.path.join(written, name)]).returncode != 0:
            fail("%s differs from the archive's member" % name)
    sector, before, template = read(image)[:512], read(image + ".before")[:512], read(run.template)
    if sector[0:3] != template[0:3] or sector[0x3E:0x1FE] != template[0x3E:0x1FE]:
        fail("the boot sector does not carry the template's code")
    if sector[3:0x3E] != before[3:0x3E] or sector[0x1FE:] != before[0x1FE:]:
        fail("the boot sector lost the volume's parameter block or signature")
    booted = os.path.join(run.work, "booted.img")
    boot_test.boot_built(image, written, booted)
    # The files copied into the image read back the same through mtools.
    for name in boot_test.DISKETTE_FILES:
        copy = os.path.join(run.work, "read-back")
        subprocess.run(["mcopy", "-o", "-i", booted, "::" + name, copy], check=True)
        if read(copy) != read(members[name]):
            fail("%s reads back changed from the image" % name)
        os.remove(copy)
    os.remove(booted)


# What Wine writes on the standard error stream when a program faults. Its
# debugger then writes its dump to the standard output, and the program may
# end with any status, 0 among them.
FAULT_LINE = b"wine: Unhandled "


def ends_with(program, status):
    got = program.end()
    if FAULT_LINE in program.errors:
        fail("the program faulted, then ended with status %d\nstderr: %r\nstdout: %r"
             % (got, bytes(program.errors[-2000:]), bytes(program.output[:3000])))
    if got != status:
        fail("the program ended with status %d, not %d%s" % (got, status, program.report()))


def build_and_confirm(program, window):
    """Proceed on the insert-diskette page, then OK on the congratulations."""
    program.page("the insert-diskette page", LATER_EXTERIOR)
    program.key(window, "alt+p")
    program.key(box(program, INFORMATION_COLOUR, "the congratulations box"), "Return")
    ends_with(program, 0)


def no_drive(run):
    program = run.start()
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the no-floppy page", LATER_EXTERIOR)
    program.key(window, "alt+f")
    ends_with(program, 0)
    written = [name for name in boot_test.DISKETTE_FILES if os.path.exists(os.path.join(run.work, name))]
    if written:
        fail("files were written: %s" % written)


def b_only(run):
    program = run.start(run.diskette("B"))
    window = welcome(program)
    program.key(window, "alt+n")
    build_and_confirm(program, window)
    check_built(run, run.image("B"))


def choose_second_and_build(run, options, what, built, then=lambda program, window: None):
    """Next, the second entry of the page that follows (the first is checked
    at first), `then`, Next, then the build onto drive `built`."""
    program = run.start(options)
    window = welcome(program)
    program.key(window, "alt+n")
    program.page(what + " with its first entry checked", interior(2))
    choose_second_radio(program, window, what)
    then(program, window)
    program.key(window, "alt+n")
    build_and_confirm(program, window)
    check_built(run, run.image(built))


def a_and_b(run):
    choose_second_and_build(run, run.diskette("A") + run.diskette("B"), "the drive page", "B")
    untouched(run.image("A"))


# The boot-device page's entries by their hot keys: which one is checked,
# top to bottom, after each.
BOOT_DEVICE_HOT_KEYS = {"r": ("the CD entry", [True, False]), "e": ("the diskette entry", [False, True])}


def check_by_hot_key(program, window, letter):
    """Alt and the letter of a boot-device entry, Alt let go first; waits
    for that entry alone to show checked."""
    what, checked = BOOT_DEVICE_HOT_KEYS[letter]
    program.hot_key_alt_first(window, letter)
    program.page("the boot-device page with %s alone checked after Alt+%s" % (what, letter.upper()),
                 lambda kind, shown, shot: [r[2] for r in shot.radios()] == checked)


def cd_reboot(run):
    program = run.start(run.diskette("A") + run.harness.cdrom_start(), program="zntbld_recording_restart")
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the boot-device page with the CD entry checked", interior(2))
    check_by_hot_key(program, window, "e")
    check_by_hot_key(program, window, "r")
    program.key(window, "alt+n")
    program.page("the reboot page", LATER_EXTERIOR)
    program.key(window, "alt+r")
    ends_with(program, 0)
    requests = [line for line in bytes(program.output).splitlines() if line.startswith(RESTART_LINE)]
    if requests != [RESTART_LINE + b"6"]:
        fail("the restart requests were %r" % requests)
    untouched(run.image("A"))


def cd_diskette(run):
    def by_hot_keys(program, window):
        check_by_hot_key(program, window, "r")
        check_by_hot_key(program, window, "e")
    choose_second_and_build(run, run.diskette("A") + run.harness.cdrom_start(), "the boot-device page", "A",
                            by_hot_keys)


def read_only(run):
    protected = os.path.join(run.work, "ro")
    os.makedirs(protected, exist_ok=True)
    program = run.start(["--read-only", protected] + run.diskette("A", protected))
    window = welcome(program)
    program.key(window, "alt+n")
    program.page("the insert-diskette page", LATER_EXTERIOR)
    program.key(window, "alt+p")
    program.key(box(program, ERROR_COLOUR, "the failure box", FAILURE_BOX_TITLE), "alt+n")
    ends_without_success(program)


def ends_without_success(program):
    def ended_without_success():
        for shown in program.windows():
            shot = Shot.of(shown)
            if shot is not None and shot.count(INFORMATION_COLOUR) > BOX_PICTURE:
                fail("a success box came up after a failed build")
        return program.poll() is not None
    wait_for("the end of the program", ended_without_success)
    ends_with(program, 0)


# Volumes whose boot sector the patched code could not start from: a FAT32
# one as mkfs.fat makes it (on a removable stick) and formatted diskettes, by
# the bytes changed in them.
REFUSED_SECTORS = {
    "a FAT32 volume": (["-F", "32"], 40000, {}),
    "a diskette with no boot signature": ([], 1440, {0x1FE: 0, 0x1FF: 0}),
    "a diskette with no sectors a track": ([], 1440, {0x18: 0, 0x19: 0}),
    "a diskette with no heads": ([], 1440, {0x1A: 0, 0x1B: 0}),
}


def refused_sectors(run):
    """The drive is refused before anything is copied, with the sector's
    failure box (its sole button OK); the image, sector 0 among its bytes,
    stays as it was, and no file is made on it."""
    for what, (format_options, kilobytes, changes) in REFUSED_SECTORS.items():
        options = run.diskette("A")
        image = run.image("A")
        os.remove(image)
        subprocess.run(["mkfs.fat", *format_options, "-C", image, str(kilobytes)], check=True,
                       stdout=subprocess.DEVNULL)
        with open(image, "r+b") as f:
            for offset, value in changes.items():
                f.seek(offset)
                f.write(bytes([value]))
        shutil.copyfile(image, image + ".before")
        program = run.start(options)
        window = welcome(program)
        program.key(window, "alt+n")
        program.page("the insert-diskette page", LATER_EXTERIOR)
        program.key(window, "alt+p")
        failure = box(program, ERROR_COLOUR, "the failure box for " + what, FAILURE_BOX_TITLE)
        program.key(failure, "Return")
        ends_without_success(program)
        untouched(image)


def dotted_row(shot):
    """The longest run of one row whose pixels alternate between two
    colours, as (y, x0, x1) with x1 excluded: the edge of a dotted focus box,
    with the face showing between its dots."""
    best = (0, 0, 0)
    for y in range(shot.height):
        row = [shot.pixel(x, y) for x in range(shot.width)]
        start = 0
        for x in range(1, shot.width + 1):
            if x < shot.width and row[x] != row[x - 1] and (x - start < 2 or row[x] == row[x - 2]):
                continue
            if x - start > best[2] - best[1]:
                best = (y, start, x)
            start = x - 1 if x < shot.width and row[x] != row[x - 1] else x
    return best


def focus_box_shows_the_face(shot):
    """Between the dots of the focused button's box the face shows as it
    does beside the box: the pixels on either side of the dotted row have one
    of its two colours."""
    y, x0, x1 = dotted_row(shot)
    if x1 - x0 < FOCUS_BOX_EDGE:
        fail("the welcome page shows no dotted focus box")
    colours = {shot.pixel(x0, y), shot.pixel(x0 + 1, y)}
    beside = {shot.pixel(x0 - 1, y), shot.pixel(x1, y)}
    if not beside <= colours:
        fail("the focus box's gaps at row %d, %d to %d, show %s, not the face beside it, %s"
             % (y, x0, x1, sorted(colours), sorted(beside)))


def hostile(run):
    options = run.diskette("A")
    program = run.start(options)
    window = welcome(program)
    # Tab shows the focus box on Next.
    program.key(window, "Tab")
    before = settled(window, "the welcome page with the focus")
    focus_box_shows_the_face(before)
    status, said = run.harness.run_beside("program-" + run.prefix(options), run.work, "hostile_windows", [TITLE])
    print(said, end="")
    if status != 0 or program.poll() is not None:
        fail("the wizard did not hold against another program's messages (helper status %d):\n%s%s"
             % (status, said, program.report()))
    # Laid out as before, the focus box where it was; Alt+N typed where the
    # focus still is, without giving it again.
    after = settled(window, "the welcome page after the other program's messages")
    if after.pixels != before.pixels:
        after.save(os.path.join(run.work, "hostile-after.ppm"))
        before.save(os.path.join(run.work, "hostile-before.ppm"))
        fail("the welcome page changed under another program's messages (hostile-before.ppm, hostile-after.ppm)")
    xdotool("key", "--clearmodifiers", "alt+n")
    build_and_confirm(program, window)
    check_built(run, run.image("A"))


# How the program ends on bad input.

# Where the wizard's shot shows its caption without a window manager: in the
# top row of the bar, which the title's letters and the caption's buttons
# leave free, halfway along. Wine's colours of the caption of the active
# window and of the others, in a prefix that keeps Wine's own.
CAPTION_ROW = 5
ACTIVE_CAPTION = (0x32, 0x96, 0xFA)
INACTIVE_CAPTION = (0x80, 0x80, 0x80)


def own_screen(run):
    program = run.start(["--unmanaged"])
    window, shot = program.page("the welcome page", WELCOME)
    caption = shot.pixel(shot.width // 2, CAPTION_ROW)
    if caption != ACTIVE_CAPTION:
        fail("the caption of the wizard, which has the keys, is %s, not the active caption's %s%s"
             % (caption, ACTIVE_CAPTION, " but the inactive one's" if caption == INACTIVE_CAPTION else ""))
    program.key(window, "alt+c")
    ends_with(program, 0)


def catalogue_873(run):
    """A catalogue of one text too few: the real one without its last text."""
    catalogue = zipfile.ZipFile(run.archive).read("zntbld.msg")
    count, size = struct.unpack_from("<II", catalogue, 0)
    offsets = struct.unpack_from("<%dI" % count, catalogue, 8)
    block = catalogue[8 + 4 * count:][:offsets[-1]]
    with open(os.path.join(run.work, "zntbld.msg"), "wb") as f:
        f.write(struct.pack("<II", count - 1, len(block)) + struct.pack("<%dI" % (count - 1), *offsets[:-1]) + block)
    program = run.start()

    def ended_without_window():
        if program.windows() or program.windows(SYSTEM_BOX_TITLE):
            fail("a window came up")
        return program.poll() is not None
    wait_for("the end of the program", ended_without_window)
    ends_with(program, 255)
    if b"ABNORMAL TERMINATION" not in program.errors:
        fail("no ABNORMAL TERMINATION on the standard error stream" + program.report())


MAXCOLORS = {
    "maxcolors_missing": (["-maxcolors"], b"FXApp:init: missing argument for -maxcolors."),
    "maxcolors_two": (["-maxcolors", "2"], b"FXApp::init: expected number of colors > 2."),
}


def maxcolors(run):
    arguments, report = MAXCOLORS[run.case]
    program = run.start(arguments=arguments)
    window, _ = program.window_showing("the warning box", lambda shot: True, title=SYSTEM_BOX_TITLE)
    if program.windows():
        fail("the wizard came up")
    program.key(window, "Return")
    ends_with(program, 1)
    if report not in program.errors:
        fail("the report %r was not written" % report + program.report())


def no_display(run):
    program = run.start(["--no-display"])
    ends_with(program, 1)


def opens_and_cancels(run, shown, absent, test=lambda shot: True):
    """The wizard opens on its welcome page, told by the page colour beside
    the pictures whose markers are `shown` and not those `absent`; Cancel
    then ends the program with status 0. Without the banner the picture
    column is narrow: the page colour is only looked for, not measured.
    Answers the seconds until the page showed and the run's peak memory
    then, in kilobytes."""
    started = time.monotonic()
    program = run.start()
    window, _ = program.window_showing(
        "the welcome page", lambda shot: (shot.count(EXTERIOR_COLOUR) > 0 and test(shot)
                                          and all(shot.shows_marker(name) for name in shown)
                                          and not any(shot.shows_marker(name) for name in absent)))
    figures = time.monotonic() - started, peak_memory(program)
    program.key(window, "alt+c")
    ends_with(program, 0)
    return figures


def peak_memory(program):
    """The largest peak resident size, in kilobytes, among the processes of
    the program's run (the session run-test.sh leads)."""
    peak = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if process_session(entry) != program.process.pid:
                continue
            with open("/proc/%s/status" % entry) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except (OSError, ValueError, IndexError):
            continue
    return peak


def loose_welcome(run):
    colour, marker = (0x10, 0xE0, 0xF0), (0x20, 0x90, 0x30)
    picture = draw_pictures.Canvas(200, 100)
    picture.fill(0, 0, 200, 100, colour + (255,))
    picture.marker(marker)
    with open(os.path.join(run.work, "welcome.png"), "wb") as f:
        f.write(draw_pictures.png_bytes(picture))
    opens_and_cancels(run, ["banner.png"], ["welcome.png"],
                      lambda shot: shot.count(colour) > 10000 and shot.count(marker) >= 48)


def truncated_banner(run):
    banner = zipfile.ZipFile(run.archive).read("banner.png")
    with open(os.path.join(run.work, "banner.png"), "wb") as f:
        f.write(banner[:len(banner) // 2])
    opens_and_cancels(run, ["welcome.png", "vantrel.png"], ["banner.png"])


def no_pictures(run):
    with zipfile.ZipFile(run.archive) as source, zipfile.ZipFile(os.path.join(run.work, "zntbld.dat"), "w") as copy:
        for member in source.infolist():
            if not member.filename.lower().endswith(".png"):
                copy.writestr(member, source.read(member))
    opens_and_cancels(run, [], PICTURES)


def huge_png(width, height):
    """A PNG of width x height white pixels, one bit each: a few hundred
    kilobytes on disk for 30000 x 30000."""
    row = b"\0" + b"\xff" * ((width + 7) // 8)
    packer = zlib.compressobj(9)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


# How far the peak memory of a start beside the huge picture may pass that
# of a start without it: the pixels it announces would take 3.6 GB.
HUGE_PICTURE_MEMORY_KB = 64 * 1024


def huge_welcome(run):
    usual_time, usual_memory = opens_and_cancels(run, ["banner.png", "welcome.png"], [])
    picture = os.path.join(run.work, "welcome.png")
    with open(picture, "wb") as f:
        f.write(huge_png(30000, 30000))
    huge_time, huge_memory = opens_and_cancels(run, ["banner.png"], ["welcome.png"])
    print("the welcome page after %.1f s, peak memory %d kB; beside a 30000 x 30000 welcome.png of %d kB "
          "after %.1f s, peak memory %d kB"
          % (usual_time, usual_memory, os.path.getsize(picture) // 1024, huge_time, huge_memory))
    if huge_memory > usual_memory + HUGE_PICTURE_MEMORY_KB:
        fail("beside the huge picture the program took %d kB, not about %d kB" % (huge_memory, usual_memory))


# A folder as a user's downloads may be named, outside code page 1252.
FOREIGN_FOLDER = "Загрузки 下载"


def foreign_folder(run):
    """The program is found, and with it its appended archive, from a folder
    whose name the ANSI calls answer with "?" for each letter."""
    folder = os.path.join(run.work, FOREIGN_FOLDER)
    os.makedirs(folder)
    program = run.harness.start("program-" + run.prefix(()), folder, ["--copy-to", folder])
    window = welcome(program)
    program.key(window, "alt+c")
    ends_with(program, 0)


# A start beside a data archive of random bytes once ended in a page fault
# that the same directory did not give again: the set-up is run many times
# over, with the catalogue loose so that the program gets as far as its
# windows, and every fourth start keeps the archive of the one before. The
# archives come from a generator whose seed the run prints first ("seed N");
# ZN_RANDOM_SEED=N replays the same archives:
#     ZN_RANDOM_SEED=N ctest --test-dir build -R program_random_archive_test
RANDOM_ARCHIVE_STARTS = 50
RANDOM_ARCHIVE_BYTES = 100000
RANDOM_SEED_VARIABLE = "ZN_RANDOM_SEED"


def random_archive(run):
    seed = int(os.environ.get(RANDOM_SEED_VARIABLE) or int.from_bytes(os.urandom(8), "little"))
    print("seed %d (%s=%d replays this run's archives)" % (seed, RANDOM_SEED_VARIABLE, seed), flush=True)
    generator = random.Random(seed)
    with open(os.path.join(run.work, "zntbld.msg"), "wb") as f:
        f.write(zipfile.ZipFile(run.archive).read("zntbld.msg"))
    archive = os.path.join(run.work, "zntbld.dat")
    started = time.monotonic()
    for start in range(RANDOM_ARCHIVE_STARTS):
        if start % 4 != 3:
            with open(archive, "wb") as f:
                f.write(generator.randbytes(RANDOM_ARCHIVE_BYTES))
        # A failing start leaves its archive in the working directory.
        print("start %d %s" % (start, "on the screen" if start % 2 == 0 else "without a display"), flush=True)
        if start % 2 == 0:
            opens_and_cancels(run, [], PICTURES)
        else:
            no_display(run)
    print("%d starts in %.0f s" % (RANDOM_ARCHIVE_STARTS, time.monotonic() - started))


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
README_PICTURES = os.path.join(ROOT, "docs", "screenshots")
README_PICTURE = re.compile(r"!\[[^\]]*\]\(docs/screenshots/([^)]+)\)")


def picture_differences(made):
    """What sets the pictures in folder `made` apart from the README's: a
    line for each picture that differs and, before those, one for each entry
    of the environment they were made in that differs. Empty when every
    picture agrees pixel for pixel, whatever the environment."""
    pictures = []
    for name in make_screenshots.PICTURES:
        now, shown = Shot.read(os.path.join(made, name)), Shot.read(os.path.join(README_PICTURES, name))
        if shown is None:
            pictures.append("%s: docs/screenshots/ has no such picture" % name)
        elif (now.width, now.height) != (shown.width, shown.height):
            pictures.append("%s: %d x %d pixels now, %d x %d in docs/screenshots/"
                            % (name, now.width, now.height, shown.width, shown.height))
        elif now.differing(shown):
            pictures.append("%s: %d pixels differ" % (name, now.differing(shown)))
    if not pictures:
        return []
    made_in = make_screenshots.read_environment(made)
    shown_in = make_screenshots.read_environment(README_PICTURES)
    environment = ["%s: %s now, %s in docs/screenshots/" % (key, made_in.get(key, "unknown"),
                                                           shown_in.get(key, "not recorded"))
                   for key in sorted(set(made_in) | set(shown_in)) if made_in.get(key) != shown_in.get(key)]
    return environment + pictures


def readme_pictures(run):
    """The README shows each of the pictures tools/make_screenshots.py makes,
    once, and no other, and they are the pages as the program draws them
    now: made afresh, each agrees pixel for pixel with its copy in
    docs/screenshots/."""
    with open(os.path.join(ROOT, "README.md")) as f:
        shown = README_PICTURE.findall(f.read())
    if sorted(shown) != sorted(make_screenshots.PICTURES):
        fail("the README shows %s, not the pictures tools/make_screenshots.py makes, %s"
             % (sorted(shown), sorted(make_screenshots.PICTURES)))
    made = os.path.join(run.work, "pictures")
    make_screenshots.make_pictures(run.harness, os.path.join(run.work, "routes"), made)
    differing = picture_differences(made)
    if differing:
        fail("the README's pictures are not the pages as the program draws them now (made afresh in %s; "
             "tools/make_screenshots.py makes them anew):\n%s" % (made, "\n".join(differing)))


# The README pictures' comparison over copies of docs/screenshots/: each row
# what is changed in the copies (pixels put out by one in a picture, entries
# of the environment) and the lines the comparison answers, with {Wine} and
# {faces} standing for the entries recorded in docs/screenshots/.
PICTURE_COMPARISONS = [
    ("the same pictures", {}, {}, []),
    ("the same pictures under another Wine", {}, {"Wine": "wine-0.1"}, []),
    ("one pixel of one picture", {"page-3-insert-diskette.png": 1}, {},
     ["page-3-insert-diskette.png: 1 pixels differ"]),
    ("one pixel of each of two pictures", {"page-0-welcome.png": 1, "congratulations.png": 1}, {},
     ["page-0-welcome.png: 1 pixels differ", "congratulations.png: 1 pixels differ"]),
    ("two pixels under another Wine with other faces", {"page-5-reboot.png": 2}, {"Wine": "wine-0.1", "faces": "none"},
     ["Wine: wine-0.1 now, {Wine} in docs/screenshots/", "faces: none now, {faces} in docs/screenshots/",
      "page-5-reboot.png: 2 pixels differ"]),
]


def readme_pictures_comparison(run):
    """The comparison readme_pictures makes tells a single pixel that
    differs, and names what differs in the environment first."""
    recorded = make_screenshots.read_environment(README_PICTURES)
    for what, pixels, environment, expected in PICTURE_COMPARISONS:
        made = os.path.join(run.work, "pictures")
        shutil.rmtree(made, ignore_errors=True)
        shutil.copytree(README_PICTURES, made)
        make_screenshots.write_environment(made, dict(recorded, **environment))
        for name, count in pixels.items():
            shot = Shot.read(os.path.join(made, name))
            changed = bytearray(shot.pixels)
            for pixel in range(count):
                changed[3 * (shot.width * (shot.height // 2) + pixel)] ^= 1
            Shot(shot.width, shot.height, bytes(changed)).save_png(os.path.join(made, name))
        answered = picture_differences(made)
        if answered != [line.format(**recorded) for line in expected]:
            fail("for %s the comparison answered %s" % (what, answered))


CASES = {
    "no_drive": no_drive,
    "b_only": b_only,
    "a_and_b": a_and_b,
    "cd_reboot": cd_reboot,
    "cd_diskette": cd_diskette,
    "read_only": read_only,
    "refused_sectors": refused_sectors,
    "hostile": hostile,
    "own_screen": own_screen,
    "catalogue_873": catalogue_873,
    "maxcolors_missing": maxcolors,
    "maxcolors_two": maxcolors,
    "no_display": no_display,
    "loose_welcome": loose_welcome,
    "truncated_banner": truncated_banner,
    "no_pictures": no_pictures,
    "huge_welcome": huge_welcome,
    "foreign_folder": foreign_folder,
    "random_archive": random_archive,
    "readme_pictures": readme_pictures,
    "readme_pictures_comparison": readme_pictures_comparison,
}


def clear(work):
    """Empties the working directory, also when a run given up on left the
    write-protected diskette's mount there, and removes the first attempt of
    a start that an older run tried again."""
    protected = os.path.join(work, "ro")
    # A bind mount of the same file system: os.path.ismount cannot tell.
    while subprocess.run(["mountpoint", "-q", protected]).returncode == 0:
        subprocess.run(["umount", "-l", protected], check=True)
    shutil.rmtree(work, ignore_errors=True)
    shutil.rmtree(os.path.normpath(work) + ".first-attempt", ignore_errors=True)
    os.makedirs(work)


def main(argv):
    if len(argv) != 8 or argv[1] not in CASES:
        sys.exit(__doc__)
    case, scripts, harness, programs, template, archive, work = argv[1:]
    clear(work)
    run = Run(case, Harness(scripts, harness, programs), template, archive, work)
    try:
        CASES[case](run)
    except DriveError as error:
        fail(str(error))
    finally:
        run.harness.kill_all()
    # A case's own prefix goes once it has passed; a failed case leaves it
    # to be looked at.
    run.harness.remove_prefix("program-" + run.case)


if __name__ == "__main__":
    main(sys.argv)
