"""Drives the wizard under Wine on an X screen as a user does: starts the
program through the harness's run-test.sh, finds its windows with xdotool,
reads what they show from the X server (Xlib's XGetImage, see Shot.of), and
presses keys and clicks with xdotool. Points are found from the windows on the
screen, never fixed.

A page is told by what it shows: the page colour round an exterior page's
pictures or an interior page's white header, and the marker colour each of the
wizard's pictures carries (tools/draw_pictures.py)."""
import collections
import contextlib
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_pictures  # noqa: E402

TITLE = "Vantrel Zentrawipe"
# Wine's caption of a system message box given no caption of its own.
SYSTEM_BOX_TITLE = "Error"
# The caption of the build's failure boxes.
FAILURE_BOX_TITLE = "Error"
# The picture column of an exterior page has the page colour round the
# banner: more pixels of it than the small icon's disc on an interior page.
EXTERIOR_COLOUR = (0x99, 0x00, 0x00)
EXTERIOR_COLUMN = 5000
# An interior page's white header is wider than the dialog and 40 pixels high
# at least.
INTERIOR_HEADER = 20000
WHITE = (0xFF, 0xFF, 0xFF)
MARKERS = draw_pictures.MARKERS
# The radio buttons' circle, and the dot of a checked one in its states.
RADIO_BORDER = draw_pictures.INDICATOR_STATES[0][0]
RADIO_DOTS = {state[2] for state in draw_pictures.INDICATOR_STATES[:3]}
ERROR_COLOUR = draw_pictures.ERROR_COLOUR
INFORMATION_COLOUR = draw_pictures.INFORMATION_COLOUR

# A picture's disc in a message box covers this many pixels and more.
BOX_PICTURE = 1000
# How long the program may take to show what a step waits for: a first
# ShowWindow under Xvfb without a window manager takes Wine seconds.
PATIENCE = 60.0
# How long one xdotool command may take.
COMMAND_PATIENCE = 10.0
# How long a program's output may stay open after the program ended: past
# that, a process it left behind holds it.
OUTPUT_PATIENCE = 10.0


class DriveError(Exception):
    pass


class Stopped(Exception):
    """A signal that stops a driver: the status is the signal's, as a shell
    gives it."""

    def __init__(self, signal_number):
        super().__init__()
        self.status = 128 + signal_number


class Stopping:
    """Turns the first of the signals named into Stopped; from then on they
    are ignored, as the driver is ending already, and so are they by what it
    starts. In a held_back() block a signal is held back until the block is
    done, so that what the block starts is known when the driver ends it,
    and what the block ends ends whole."""

    def __init__(self, signals):
        self.signals = signals
        self.holding = False
        self.held = None
        for signal_number in signals:
            signal.signal(signal_number, self._stop)

    def _stop(self, signal_number, frame):
        self.held = self.held or signal_number
        if not self.holding:
            self._raise()

    def _raise(self):
        if self.held is not None:
            signal_number, self.held = self.held, None
            self.ignore()
            raise Stopped(signal_number)

    @contextlib.contextmanager
    def held_back(self):
        """Holds back the signals that come in the block; the first of them
        stops the driver once the block is done."""
        self.holding = True
        try:
            yield
        finally:
            self.holding = False
        self._raise()

    def ignore(self):
        """From now on no signal cuts short what ends the driver's work."""
        for signal_number in self.signals:
            signal.signal(signal_number, signal.SIG_IGN)


def xdotool(*arguments):
    try:
        done = subprocess.run(["xdotool", *map(str, arguments)], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, timeout=COMMAND_PATIENCE)
    except subprocess.TimeoutExpired:
        raise DriveError("xdotool %s did not answer" % " ".join(map(str, arguments)))
    return done.returncode, done.stdout


def process_session(pid):
    """The session of process `pid`, from the fields of /proc/PID/stat after
    the command's closing parenthesis: state, parent, process group, session.
    Raises OSError, ValueError or IndexError for a process that has gone."""
    with open("/proc/%s/stat" % pid) as f:
        return int(f.read().rsplit(")", 1)[1].split()[3])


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


def wait_for(what, probe, patience=PATIENCE):
    """Polls `probe` until it answers something true and returns that."""
    deadline = time.monotonic() + patience
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise DriveError("waited %.0f s for %s" % (patience, what))
        time.sleep(0.1)


class XWindowAttributes(ctypes.Structure):
    """Xlib's XWindowAttributes."""
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormaps", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, up to the colour masks."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
MSB_FIRST = 1


def xlib():
    """libX11 with the types of the calls a shot makes; an error of the X
    server (a window that has gone, say) makes the call that met it answer
    failure instead of ending the process."""
    library = ctypes.CDLL("libX11.so.6")
    library.XOpenDisplay.restype = ctypes.c_void_p
    library.XOpenDisplay.argtypes = [ctypes.c_char_p]
    library.XCloseDisplay.argtypes = [ctypes.c_void_p]
    library.XDefaultRootWindow.restype = ctypes.c_ulong
    library.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    library.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    library.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                              ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
    library.XGetImage.restype = ctypes.POINTER(XImage)
    library.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    library.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    library.XSetErrorHandler.argtypes = [X_ERROR_HANDLER]
    library.XSetErrorHandler(IGNORE_X_ERRORS)
    return library


# Kept for as long as Xlib may call it.
IGNORE_X_ERRORS = X_ERROR_HANDLER(lambda display, event: 0)
X = xlib()


def channel_bytes(image):
    """Where red, green and blue lie in a pixel of a 32-bit `image`, as byte
    offsets; None when a colour is not one whole byte of it."""
    offsets = []
    for mask in (image.red_mask, image.green_mask, image.blue_mask):
        shift = (mask & -mask).bit_length() - 1
        if not mask or mask >> shift != 0xFF or shift % 8:
            return None
        offsets.append(3 - shift // 8 if image.byte_order == MSB_FIRST else shift // 8)
    return offsets


def rgb_of(image):
    """The pixels of a ZPixmap image of 32 bits a pixel, as red, green and
    blue bytes; None for pixels of another kind (a screen of 8 bits a
    pixel, say)."""
    offsets = channel_bytes(image) if image.bits_per_pixel == 32 else None
    if offsets is None:
        return None
    rows = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    pixels = bytearray(image.width * image.height * 3)
    row_bytes = image.width * 4
    for y in range(image.height):
        row = rows[y * image.bytes_per_line:y * image.bytes_per_line + row_bytes]
        for channel, offset in enumerate(offsets):
            pixels[y * image.width * 3 + channel:(y + 1) * image.width * 3:3] = row[offset::4]
    return bytes(pixels)


def visible_part(display, window):
    """The part of a viewable window that lies on the screen, as (x, y,
    width, height) in the window's own coordinates; None when the window is
    not there, not viewable, or wholly off the screen."""
    attributes, screen = XWindowAttributes(), XWindowAttributes()
    if not X.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or attributes.map_state != IS_VIEWABLE:
        return None
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    if not (X.XGetWindowAttributes(display, attributes.root, ctypes.byref(screen))
            and X.XTranslateCoordinates(display, window, attributes.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                        ctypes.byref(child))):
        return None
    left, top = max(0, -x.value), max(0, -y.value)
    right, bottom = min(attributes.width, screen.width - x.value), min(attributes.height, screen.height - y.value)
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


class Shot:
    """The pixels of a window as the screen shows them (red, green, blue)."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels
        self.histogram = None

    @staticmethod
    def of(window):
        """A shot of the window (an X window id, or "root" for the whole
        screen) on the display that DISPLAY names, of its part on the
        screen; None when it is not there or not viewable. It asks the X
        server for the window's place and its pixels and grabs nothing: no
        program on the screen waits for the shot, and a window that has
        gone meanwhile only answers None."""
        display = X.XOpenDisplay(None)
        if not display:
            raise DriveError("cannot open display %s" % os.environ.get("DISPLAY"))
        try:
            window = X.XDefaultRootWindow(display) if window == "root" else int(window)
            part = visible_part(display, window)
            if part is None:
                return None
            image = X.XGetImage(display, window, *part, ALL_PLANES, Z_PIXMAP)
            if not image:
                return None
            try:
                pixels = rgb_of(image.contents)
                if pixels is None:
                    raise DriveError("the screen's pixels are not of 8 bits a colour in 32 bits")
                return Shot(image.contents.width, image.contents.height, pixels)
            finally:
                X.XDestroyImage(image)
        finally:
            X.XCloseDisplay(display)

    @staticmethod
    def read(path):
        """The pixels of a picture file, or None when it cannot be read."""
        done = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
        return Shot.parse(done.stdout) if done.returncode == 0 else None

    @staticmethod
    def parse(data):
        """A shot of a binary PPM's bytes, or None when they are not one."""
        if not data.startswith(b"P6"):
            return None
        # Header: "P6", width, height, maximum, each after white space.
        fields, at = [], 2
        while len(fields) < 3:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(int(data[start:at]))
        width, height, _ = fields
        return Shot(width, height, data[at + 1:at + 1 + width * height * 3])

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def count(self, colour):
        if self.histogram is None:
            self.histogram = collections.Counter(self.pixels[at:at + 3] for at in range(0, len(self.pixels), 3))
        return self.histogram[bytes(colour)]

    def shows_marker(self, name):
        # The marker is an 8 x 8 square of one colour.
        return self.count(MARKERS[name]) >= 48

    def regions(self, colour, reach=1):
        """The bounding boxes (x0, y0, x1, y1, exclusive ends) of the groups
        of `colour` pixels that lie within `reach` of one another across and
        down, top to bottom, left to right."""
        wanted = bytes(colour)
        inside = {(at // 3 % self.width, at // 3 // self.width)
                  for at in range(0, len(self.pixels), 3) if self.pixels[at:at + 3] == wanted}
        steps = [(dx, dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)]
        boxes = []
        while inside:
            stack = [inside.pop()]
            x0 = x1 = stack[0][0]
            y0 = y1 = stack[0][1]
            while stack:
                x, y = stack.pop()
                x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
                for dx, dy in steps:
                    neighbour = (x + dx, y + dy)
                    if neighbour in inside:
                        inside.remove(neighbour)
                        stack.append(neighbour)
            boxes.append((x0, y0, x1 + 1, y1 + 1))
        return sorted(boxes, key=lambda box: (box[1], box[0]))

    def radios(self):
        """The radio buttons shown, top to bottom, each (centre x, centre y,
        checked)."""
        found = []
        # The circle is drawn smooth: only its four outermost pixels have the
        # border colour unmixed, six pixels across and down from one another.
        for x0, y0, x1, y1 in self.regions(RADIO_BORDER, reach=6):
            if not (11 <= x1 - x0 <= 15 and 11 <= y1 - y0 <= 15):
                continue
            cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
            checked = any(self.pixel(cx + dx, cy + dy) in RADIO_DOTS for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            found.append((cx, cy, checked))
        return found

    def differing(self, other):
        """How many pixels differ from those of a shot of the same size."""
        return sum(self.pixels[at:at + 3] != other.pixels[at:at + 3] for at in range(0, len(self.pixels), 3))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels)

    def save_png(self, path):
        """Writes the pixels as a PNG file of nothing else: the same pixels
        give the same bytes."""
        rows = b"".join(b"\0" + self.pixels[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))
        with open(path, "wb") as f:
            f.write(draw_pictures.png_file(self.width, self.height, draw_pictures.PNG_RGB, rows))


def settled(window, what):
    """A shot of the window once two in a row show the same pixels."""
    last = [None]

    def probe():
        shot = Shot.of(window)
        same = shot is not None and last[0] is not None and shot.pixels == last[0].pixels
        last[0] = shot
        return shot if same else None
    return wait_for(what, probe)


def page_of(shot):
    """What the wizard shows: 'exterior' or 'interior' with the markers in
    view, or None while it shows neither."""
    if shot is None:
        return None
    markers = frozenset(name for name in MARKERS if shot.shows_marker(name))
    if shot.count(EXTERIOR_COLOUR) > EXTERIOR_COLUMN:
        return ("exterior", markers)
    if shot.count(WHITE) > INTERIOR_HEADER and "smallico.png" in markers:
        return ("interior", markers)
    return None


class Program:
    """One run of a program under Wine, through run-test.sh, with its output
    collected and its windows on the harness's screen.

    Wine now and then ends a program at its start, before the program's
    first line: status 1, nothing written, no window. When `retryable` names
    the program, a start that ended so runs once more, once; the first
    attempt's folder is kept beside the working directory as
    <folder>.first-attempt, and a line "retried: ..." says so on the standard
    output. Only a start given a screen may name it: without a display the
    program itself ends with status 1 and nothing written."""

    def __init__(self, command, work, retryable=None):
        self.command, self.work, self.retryable = command, work, retryable
        self.retried = False
        self.shots = 0
        self._launch()

    def _launch(self):
        self.output = bytearray()
        self.errors = bytearray()
        self.shown = False
        # A session of its own, so that a run given up on ends with all the
        # processes it started.
        self.process = subprocess.Popen(self.command, cwd=self.work, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        self.readers = [threading.Thread(target=self._collect, args=(self.process.stdout, self.output), daemon=True),
                        threading.Thread(target=self._collect, args=(self.process.stderr, self.errors), daemon=True)]
        for reader in self.readers:
            reader.start()

    @staticmethod
    def _collect(stream, into):
        for chunk in iter(lambda: stream.read1(4096), b""):
            into.extend(chunk)

    def _ended_at_start(self, status):
        """Whether the start that ended with `status` is the one Wine ended
        at its start, and not run again yet."""
        if self.retryable is None or self.retried or status != 1 or self.shown:
            return False
        # Wine's start failure leaves nothing running that holds the output.
        return self._output_closed() and not self.output and not self.errors

    def _output_closed(self):
        """Waits up to OUTPUT_PATIENCE for the readers to reach the end of
        the program's output; answers whether they did. Readers still going
        read on in the background, into the same buffers."""
        deadline = time.monotonic() + OUTPUT_PATIENCE
        for reader in self.readers:
            reader.join(max(0.0, deadline - time.monotonic()))
        return not any(reader.is_alive() for reader in self.readers)

    def _start_again(self):
        kept = os.path.normpath(self.work) + ".first-attempt"
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(self.work, kept, symlinks=True)
        print("retried: %s ended with status 1 before its first window, with nothing written, as Wine ends a "
              "program at its start; the first attempt's folder is %s" % (self.retryable, kept), flush=True)
        self.retried = True
        self._launch()

    def poll(self):
        """The program's exit status once it has ended, else None."""
        status = self.process.poll()
        if status is not None and self._ended_at_start(status):
            self._start_again()
            return None
        return status

    def windows(self, title=TITLE):
        """The visible top-level windows of that title, as X window ids."""
        status, found = xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
        shown = [int(line) for line in found.split()] if status == 0 else []
        self.shown = self.shown or bool(shown)
        return shown

    def geometry(self, window):
        _, text = xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in text.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def window_showing(self, what, test, title=TITLE, patience=PATIENCE):
        """Waits for a visible window of the title whose pixels pass `test`;
        answers (window, shot). On failure a shot of the whole screen is kept
        in the work directory: a window's own shot shows nothing of what
        covers it or stands beside it, and is black while Wine has not drawn
        it."""
        def probe():
            for window in self.windows(title):
                shot = Shot.of(window)
                if shot is not None and test(shot):
                    return window, shot
            if self.poll() is not None:
                raise DriveError("the program ended (status %d) while waiting for %s%s"
                                 % (self.process.returncode, what, self.report()))
            return None
        try:
            return wait_for(what, probe, patience)
        except DriveError as error:
            screen = Shot.of("root")
            if screen is None:
                raise
            self.shots += 1
            path = os.path.join(self.work, "last-shot-%d.ppm" % self.shots)
            screen.save(path)
            raise DriveError("%s; what the screen showed is in %s" % (error, path))

    def page(self, what, test, patience=PATIENCE):
        """Waits for the wizard to show a page that passes test(kind,
        markers, shot); answers (window, shot)."""
        def passes(shot):
            page = page_of(shot)
            return page is not None and test(page[0], page[1], shot)
        return self.window_showing(what, passes, patience=patience)

    def focus(self, window):
        # Xvfb has no window manager to give a window the keyboard.
        xdotool("windowfocus", "--sync", window)

    def key(self, window, *keys):
        self.focus(window)
        for key in keys:
            xdotool("key", "--clearmodifiers", key)

    def hot_key_alt_first(self, window, letter):
        """Alt and the letter, with Alt let go before the letter, as a quick
        hand types it."""
        self.focus(window)
        xdotool("keydown", "alt", "keydown", letter, "keyup", "alt", "keyup", letter)

    def click(self, window, x, y):
        left, top, _, _ = self.geometry(window)
        xdotool("mousemove", "--sync", left + x, top + y)
        xdotool("click", "1")

    def end(self, patience=PATIENCE):
        """Waits for the program to end; answers its exit status."""
        try:
            status = self.process.wait(timeout=patience)
            if self._ended_at_start(status):
                self._start_again()
                status = self.process.wait(timeout=patience)
        except subprocess.TimeoutExpired:
            self.kill()
            raise DriveError("the program did not end" + self.report())
        if not self._output_closed():
            raise DriveError("the program ended with status %d, but its output was still open %.0f s later: a "
                             "process it started holds it%s" % (status, OUTPUT_PATIENCE, self.report()))
        return status

    def session(self):
        """The number of the program's session (and of its process group),
        or None once nothing is left of it. Once the program has been waited
        for, its number goes to another process only when nothing is left in
        its session or its group: a process of that number is someone
        else's."""
        if self.process.poll() is not None and os.path.exists("/proc/%d" % self.process.pid):
            return None
        return self.process.pid

    def kill(self):
        """Ends the program's session, whether the program still runs or has
        ended and left processes there (one holding its output open, say)."""
        session = self.session()
        if session is None:
            return
        members = [pid for pid, in_session, _, _ in processes() if in_session == session]
        with contextlib.suppress(ProcessLookupError):
            os.killpg(session, signal.SIGKILL)
        # What left the program's process group but not its session.
        for pid in members:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        self.process.wait()

    def report(self):
        return "\nstdout: %r\nstderr: %r" % (bytes(self.output[-2000:]), bytes(self.errors[-2000:]))


# What the wizard's pages show.

def exterior(*markers, absent=()):
    """A test of an exterior page showing the markers and none of `absent`."""
    return lambda kind, shown, shot: (kind == "exterior" and all(m in shown for m in markers)
                                      and not any(m in shown for m in absent))


def interior(radios):
    """A test of an interior page with `radios` radio buttons, the first
    checked."""
    def test(kind, shown, shot):
        found = shot.radios()
        return kind == "interior" and [r[2] for r in found] == [True] + [False] * (radios - 1)
    return test


WELCOME = exterior("welcome.png", "banner.png")
# Every exterior page but the welcome page: no floppy, insert diskette, reboot.
LATER_EXTERIOR = exterior("banner.png", absent=("welcome.png",))


def welcome(program, test=WELCOME, patience=PATIENCE):
    window, _ = program.page("the welcome page", test, patience)
    return window


def choose_second_radio(program, window, what):
    """Clicks the second radio button of the page and waits for it to be the
    one checked."""
    _, shot = program.page(what, lambda kind, shown, shot: len(shot.radios()) == 2)
    x, y, _ = shot.radios()[1]
    program.click(window, x, y)
    program.page(what + " with the second entry checked",
                 lambda kind, shown, shot: [r[2] for r in shot.radios()] == [False, True])


def box(program, colour, what, title=TITLE):
    """Waits for a message box of that caption showing the picture of that
    colour; answers its window."""
    window, _ = program.window_showing(what, lambda shot: shot.count(colour) > BOX_PICTURE, title)
    return window


class Harness:
    """Starts programs through the harness's run-test.sh, whose options set
    up the Wine prefix's drives."""

    def __init__(self, scripts, directory, programs):
        self.scripts, self.directory, self.programs = map(os.path.abspath, (scripts, directory, programs))
        self.started = []
        with open(os.path.join(self.directory, "display")) as f:
            os.environ["DISPLAY"] = ":" + f.read().strip()

    def start(self, prefix, work, options=(), arguments=(), program="zntbld"):
        command = [os.path.join(self.scripts, "run-test.sh"), self.directory, "--prefix", prefix,
                   *options, os.path.join(self.programs, program + ".exe"), *arguments]
        program = Program(command, work, retryable=None if "--no-display" in options else program)
        self.started.append(program)
        return program

    def run_beside(self, prefix, work, program, arguments=(), patience=PATIENCE):
        """Runs a helper program to its end in the prefix where a program
        started by start() runs, without run-test.sh, whose set-up of a
        prefix restarts its server and so would end that program; answers
        (status, standard output)."""
        environment = dict(os.environ, WINEPREFIX=os.path.join(self.directory, "prefix-" + prefix),
                           WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        try:
            done = subprocess.run(["wine", os.path.join(self.programs, program + ".exe"), *arguments], cwd=work,
                                  env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, timeout=patience)
        except subprocess.TimeoutExpired:
            raise DriveError("%s did not end" % program)
        return done.returncode, done.stdout.decode(errors="replace")

    def kill_all(self):
        """Ends every run still going: a route given up on leaves none."""
        for program in self.started:
            program.kill()

    def cdrom_start(self):
        """run-test.sh's options that start the program from CD-ROM drive D:."""
        return ["--cdrom", "D=" + self.programs, "--start-from", "D"]

    def end_prefix(self, prefix):
        """Ends the prefix's server and every Wine program in the prefix."""
        path = os.path.join(self.directory, "prefix-" + prefix)
        if os.path.isdir(path):
            # In a session of its own, so that a Ctrl+C while a driver ends
            # what it started does not end this too.
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=path), stderr=subprocess.DEVNULL,
                           start_new_session=True)

    def remove_prefix(self, prefix):
        """Ends the prefix's server and removes it: a prefix takes most of a
        gigabyte."""
        path = os.path.join(self.directory, "prefix-" + prefix)
        if os.path.isdir(path):
            self.end_prefix(prefix)
            shutil.rmtree(path)
