#!/usr/bin/env python3
"""Draws the program's pictures: the bitmap theme's set, the message boxes'
two pictures, the follow box's cursor, the text view's two dialog pictures
and the wizard's pictures for the data archive.

    draw_pictures.py DIRECTORY NAME...

writes each named picture (a file name below) into DIRECTORY. Pictures are
8-bit RGBA PNG files, or 32-bit BMP files (blue, green, red, alpha; rows
bottom-up) where the theme reads BMP, or GIF87a files whose colour 0 is grey
192 where the transparent pixels lie (the text view's pictures).

A theme picture is a column of frames of equal height, one per state. Each
frame has uniform middle rows and columns, since the theme stretches a frame
by repeating its middle lines, and every state has its own middle colour, so
that what was drawn tells which frame it came from. Pixels the theme reads
as edge colours are opaque.

Each wizard picture carries its own marker colour in the 8 x 8 square whose
top-left corner is (4, 4), so that a page can be told by what it shows."""
import math
import os
import struct
import sys
import zlib

TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    def __init__(self, width, height, fill=TRANSPARENT):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(colour)

    def get(self, x, y):
        return tuple(self.pixels[y * self.width + x])

    def fill(self, x, y, w, h, colour):
        for row in range(y, y + h):
            for column in range(x, x + w):
                self.put(column, row, colour)

    def cover(self, x, y, colour, amount):
        """Lays `colour` over the pixel with coverage 0..1."""
        if not (0 <= x < self.width and 0 <= y < self.height) or amount <= 0:
            return
        under = self.get(x, y)
        a = colour[3] / 255.0 * min(amount, 1.0)
        ua = under[3] / 255.0
        out_a = a + ua * (1 - a)
        if out_a <= 0:
            return
        mixed = [round((colour[i] * a + under[i] * ua * (1 - a)) / out_a) for i in range(3)]
        self.put(x, y, mixed + [round(out_a * 255)])

    def shape(self, inside, colour, x0=0, y0=0, x1=None, y1=None):
        """Covers every pixel by how much of it `inside(x, y)` holds, sampled
        4 x 4 within the pixel."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                self.cover(x, y, colour, hits / 16.0)

    def disc(self, cx, cy, radius, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2, colour)

    def ring(self, cx, cy, outer, inner, colour):
        self.shape(lambda x, y: inner ** 2 < (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.shape(inside, colour)

    def thick_line(self, ax, ay, bx, by, width, colour):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
        self.shape(inside, colour)

    def paste(self, other, x, y):
        for row in range(other.height):
            for column in range(other.width):
                self.put(x + column, y + row, other.get(column, row))

    def marker(self, colour):
        self.fill(4, 4, 8, 8, colour + (255,))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def opaque(colour):
    return tuple(colour[:3]) + (255,)


def png_bytes(canvas):
    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)
        for x in range(canvas.width):
            raw.extend(canvas.get(x, y))
    return png_file(canvas.width, canvas.height, PNG_RGBA, bytes(raw))


# The PNG colour types written here: 8 bits a sample, no palette.
PNG_RGB = 2
PNG_RGBA = 6


def png_file(width, height, colour_type, rows):
    """A PNG file of nothing but its pixels: `rows` are the unfiltered rows,
    each led by its filter byte 0. The same pixels give the same bytes."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9))
            + chunk(b'IEND', b''))


def bmp_bytes(canvas):
    rows = bytearray()
    for y in reversed(range(canvas.height)):
        for x in range(canvas.width):
            r, g, b, a = canvas.get(x, y)
            rows.extend((b, g, r, a))
    info = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + info + bytes(rows)


GIF_BACKGROUND = (192, 192, 192)


def lzw_codes(indices, min_size):
    """The GIF variant of LZW: codes with their widths, a clear code first
    and whenever the table is full, an end code last."""
    clear = 1 << min_size
    end = clear + 1

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, min_size + 1
    table, next_code, size = fresh()
    codes = [(clear, size)]
    run = ()
    for index in indices:
        longer = run + (index,)
        if longer in table:
            run = longer
            continue
        codes.append((table[run], size))
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The reader widens its codes one code later than the table grows.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            codes.append((clear, size))
            table, next_code, size = fresh()
        run = (index,)
    if run:
        codes.append((table[run], size))
    codes.append((end, size))
    return codes


def gif_bytes(canvas):
    """A GIF87a file of the canvas: its transparent pixels in colour 0, grey
    192; every other pixel opaque in its own colour (at most 255 others)."""
    colours = [GIF_BACKGROUND]
    index = {GIF_BACKGROUND: 0}
    pixels = []
    for pixel in canvas.pixels:
        colour = tuple(pixel[:3]) if pixel[3] else GIF_BACKGROUND
        if colour not in index:
            index[colour] = len(colours)
            colours.append(colour)
        pixels.append(index[colour])
    if len(colours) > 256:
        sys.exit('draw_pictures.py: a GIF picture of more than 256 colours')
    bits = max(1, (len(colours) - 1).bit_length())
    palette = b''.join(bytes(colour) for colour in colours) + b'\0' * (3 * ((1 << bits) - len(colours)))
    screen = struct.pack('<6sHHBBB', b'GIF87a', canvas.width, canvas.height, 0x80 | (bits - 1) << 4 | (bits - 1),
                         0, 0)
    image = b',' + struct.pack('<HHHHB', 0, 0, canvas.width, canvas.height, 0)
    min_size = max(2, bits)
    packed = bytearray()
    accumulator = 0
    filled = 0
    for code, size in lzw_codes(pixels, min_size):
        accumulator |= code << filled
        filled += size
        while filled >= 8:
            packed.append(accumulator & 0xFF)
            accumulator >>= 8
            filled -= 8
    if filled:
        packed.append(accumulator & 0xFF)
    blocks = b''.join(bytes([len(packed[i:i + 255])]) + bytes(packed[i:i + 255]) for i in range(0, len(packed), 255))
    return screen + palette + image + bytes([min_size]) + blocks + b'\0;'


def goto_line_picture():
    """Lines of text with an arrow pointing at one of them."""
    canvas = Canvas(32, 32)
    canvas.fill(4, 2, 24, 28, (0xFF, 0xFF, 0xFF, 0xFF))
    for y in range(6, 28, 4):
        canvas.fill(8, y, 16 if y != 14 else 12, 2, (0x40, 0x40, 0x40, 0xFF))
    canvas.fill(0, 14, 6, 2, (0xC0, 0x00, 0x00, 0xFF))
    for step in range(4):
        canvas.fill(6 + step, 11 + step, 1, 8 - 2 * step, (0xC0, 0x00, 0x00, 0xFF))
    return canvas


def search_picture():
    """A magnifying glass over a page."""
    canvas = Canvas(32, 32)
    canvas.fill(2, 2, 20, 26, (0xFF, 0xFF, 0xFF, 0xFF))
    for y in range(6, 26, 4):
        canvas.fill(5, y, 14, 1, (0x40, 0x40, 0x40, 0xFF))
    for y in range(32):
        for x in range(32):
            distance = math.hypot(x - 17.5, y - 14.5)
            if 5.5 <= distance < 8:
                canvas.put(x, y, (0x20, 0x20, 0x80, 0xFF))
    for step in range(8):
        canvas.fill(22 + step, 20 + step, 3, 3, (0x60, 0x40, 0x20, 0xFF))
    return canvas


def frames(width, height, count, draw):
    """A column of `count` frames, frame k drawn by draw(canvas, k)."""
    canvas = Canvas(width, height * count)
    for k in range(count):
        frame = Canvas(width, height)
        draw(frame, k)
        canvas.paste(frame, 0, k * height)
    return canvas


def rounded_face(frame, border, face, ring=None, top=None, bottom=None, radius=3, outside=TRANSPARENT):
    """A face with a one-pixel border and rounded corners (the corners
    outside take `outside`), an optional two-pixel inner ring, the top rows
    shading from `top` and the bottom rows to `bottom`. The middle rows and
    columns are all `face`."""
    w, h = frame.width, frame.height
    frame.fill(0, 0, w, h, outside)
    inner = Canvas(w, h)
    inner.fill(0, 0, w, h, opaque(face))
    shade = min(4, (h - 2) // 3)
    for i in range(shade):
        if top:
            inner.fill(0, 1 + i, w, 1, opaque(mix(top, face, i / shade)))
        if bottom:
            inner.fill(0, h - 2 - i, w, 1, opaque(mix(bottom, face, i / shade)))
    if ring:
        for i in (1, 2):
            for x in range(i, w - i):
                inner.put(x, i, opaque(ring))
                inner.put(x, h - 1 - i, opaque(ring))
            for y in range(i, h - i):
                inner.put(i, y, opaque(ring))
                inner.put(w - 1 - i, y, opaque(ring))
    for x in range(w):
        inner.put(x, 0, opaque(border))
        inner.put(x, h - 1, opaque(border))
    for y in range(h):
        inner.put(0, y, opaque(border))
        inner.put(w - 1, y, opaque(border))
    for y in range(h):
        for x in range(w):
            # Distance into the corner's rounding, when the pixel lies in one.
            cx = radius - 0.5 if x < radius else (w - radius - 0.5 if x >= w - radius else None)
            cy = radius - 0.5 if y < radius else (h - radius - 0.5 if y >= h - radius else None)
            colour = inner.get(x, y)
            if cx is not None and cy is not None:
                distance = math.hypot(x - cx, y - cy)
                if distance > radius - 0.5:
                    colour = opaque(border) if distance <= radius + 0.2 else None
            if colour is None:
                continue
            frame.put(x, y, colour)


# The theme's pictures.

BUTTON_STATES = [
    # border, face, ring, top, bottom: normal, hot, pressed, disabled, default
    ((0x00, 0x3C, 0x74), (0xF4, 0xF4, 0xEE), None, (0xFF, 0xFF, 0xFF), (0xD6, 0xD0, 0xC5)),
    ((0x00, 0x3C, 0x74), (0xF8, 0xF8, 0xF2), (0xF8, 0xB3, 0x30), (0xFF, 0xFF, 0xFF), (0xD8, 0xD2, 0xC8)),
    ((0x00, 0x3C, 0x74), (0xE2, 0xE0, 0xD6), None, (0xCD, 0xCA, 0xC3), (0xF0, 0xF0, 0xEA)),
    ((0xC9, 0xC7, 0xBA), (0xF5, 0xF4, 0xEA), None, None, None),
    ((0x00, 0x3C, 0x74), (0xF2, 0xF2, 0xEC), (0x7D, 0xA2, 0xCE), (0xFF, 0xFF, 0xFF), (0xD6, 0xD0, 0xC5)),
]


def button_face():
    def draw(frame, k):
        border, face, ring, top, bottom = BUTTON_STATES[k]
        rounded_face(frame, border, face, ring, top, bottom)
    return frames(20, 23, 5, draw)


INDICATOR_STATES = [
    # border, face, mark: normal, hot, pressed, disabled
    ((0x1C, 0x51, 0x81), (0xF4, 0xF4, 0xF0), (0x21, 0xA1, 0x21)),
    ((0x1C, 0x51, 0x81), (0xFD, 0xE0, 0xA8), (0x21, 0xA1, 0x21)),
    ((0x1C, 0x51, 0x81), (0xB0, 0xB0, 0xA7), (0x1A, 0x80, 0x1A)),
    ((0xCA, 0xC8, 0xBB), (0xFF, 0xFF, 0xFF), (0xCA, 0xC8, 0xBB)),
]


def check_indicator():
    """Frames 0-3 unchecked, 4-7 checked, 8-11 the third state, each in the
    four states; the box is 13 x 13 at (1, 1)."""
    def draw(frame, k):
        border, face, mark = INDICATOR_STATES[k % 4]
        frame.fill(1, 1, 13, 13, opaque(border))
        frame.fill(2, 2, 11, 11, opaque(face))
        if 4 <= k < 8:
            frame.thick_line(4.5, 7.5, 6.8, 10.0, 2.2, opaque(mark))
            frame.thick_line(6.8, 10.0, 11.0, 4.8, 2.2, opaque(mark))
        elif k >= 8:
            frame.fill(5, 5, 5, 5, opaque(mark))
    return frames(16, 16, 12, draw)


def radio_indicator():
    """Frames 0-3 unchecked, 4-7 checked; the circle is centred on (7, 7)."""
    def draw(frame, k):
        border, face, mark = INDICATOR_STATES[k % 4]
        frame.disc(7.5, 7.5, 6.5, opaque(border))
        frame.disc(7.5, 7.5, 5.5, opaque(face))
        if k >= 4:
            frame.disc(7.5, 7.5, 2.6, opaque(mark))
    return frames(16, 16, 8, draw)


GLYPH_COLOURS = [(0x4D, 0x61, 0x85), (0x31, 0x4A, 0x7A), (0x21, 0x2E, 0x55), (0xB4, 0xBE, 0xD2)]


def arrow_glyphs():
    """Up 0-3, down 4-7, left 8-11, right 12-15, a triangle in each state."""
    shapes = {
        0: [(1.5, 7.0), (5.0, 3.0), (8.5, 7.0)],
        1: [(1.5, 3.0), (5.0, 7.0), (8.5, 3.0)],
        2: [(7.0, 1.5), (3.0, 5.0), (7.0, 8.5)],
        3: [(3.0, 1.5), (7.0, 5.0), (3.0, 8.5)],
    }

    def draw(frame, k):
        frame.polygon(shapes[k // 4], opaque(GLYPH_COLOURS[k % 4]))
    return frames(10, 10, 16, draw)


SCROLL_STATES = [
    # border, face, top: normal, hot, pressed, disabled
    ((0x9A, 0xB1, 0xE6), (0xC8, 0xD6, 0xFB), (0xE6, 0xEE, 0xFF)),
    ((0x9A, 0xB1, 0xE6), (0xDA, 0xE6, 0xFF), (0xF2, 0xF6, 0xFF)),
    ((0x7A, 0x91, 0xD0), (0xA9, 0xC0, 0xF4), (0x94, 0xAB, 0xE0)),
    ((0xD8, 0xD6, 0xCC), (0xEE, 0xED, 0xE5), None),
]

TROUGH_FACES = [(0xF3, 0xF1, 0xEC), (0xF7, 0xF6, 0xF2), (0xBB, 0xB8, 0xAE), (0xFA, 0xFA, 0xF8)]
TROUGH_EDGE = (0xEE, 0xED, 0xE5)


def arrow_face():
    """Frames 0-3 in the four states; the unused frames 4-15 repeat frame 0."""
    def draw(frame, k):
        border, face, top = SCROLL_STATES[k if k < 4 else 0]
        rounded_face(frame, border, face, None, top, None, radius=2, outside=opaque(TROUGH_EDGE))
    return frames(17, 17, 16, draw)


def trough(vertical):
    """Lighter towards its long middle line, and the same along its length."""
    def draw(frame, k):
        face = TROUGH_FACES[k]
        for i in range(17):
            t = abs(i - 8) / 8.0
            colour = opaque(mix(face, TROUGH_EDGE, t * t))
            if vertical:
                frame.fill(i, 0, 1, 17, colour)
            else:
                frame.fill(0, i, 17, 1, colour)
    return frames(17, 17, 4, draw)


def thumb(width, height):
    def draw(frame, k):
        border, face, top = SCROLL_STATES[k]
        rounded_face(frame, border, face, None, top, None, radius=2, outside=opaque(TROUGH_FACES[0]))
    return frames(width, height, 4, draw)


GRIP_COLOURS = [(0xEE, 0xF4, 0xFE), (0xFF, 0xFF, 0xFF), (0x8C, 0xA6, 0xE0), (0xD0, 0xD0, 0xC8)]


def grip(vertical):
    """Four short lines in each state's own colour on every other line of
    the frame, so that any rows of a frame show which state it is."""
    def draw(frame, k):
        colour = opaque(GRIP_COLOURS[k])
        for i in range(0, 8, 2):
            if vertical:
                frame.fill(1, i, 6, 1, colour)
            else:
                frame.fill(i, 1, 1, 6, colour)
    return frames(8, 8, 4, draw)


TRACK_FACE = (0xF7, 0xF7, 0xF4)


def progress_track():
    frame = Canvas(9, 19)
    rounded_face(frame, (0x68, 0x68, 0x68), TRACK_FACE, None, (0xE6, 0xE6, 0xE2), None, radius=3)
    return frame


def progress_segment():
    """A green block with a column of the track's colour on both sides, so
    that neighbouring segments stand apart."""
    frame = Canvas(10, 12)
    frame.fill(0, 0, 10, 12, opaque(TRACK_FACE))
    light, dark = (0xA8, 0xE8, 0x9E), (0x2E, 0xB0, 0x2A)
    for y in range(12):
        t = abs(y - 6) / 6.0
        frame.fill(1, y, 8, 1, opaque(mix(dark, light, 1 - t)) if y != 6 else opaque((0x52, 0xC8, 0x4A)))
    return frame


HEADER_FACES = [(0xEB, 0xEA, 0xDB), (0xF3, 0xF2, 0xE7), (0xDE, 0xDF, 0xD8), (0xF0, 0xF0, 0xEA), (0xF4, 0xF3, 0xEE)]


def header_item():
    """Frames 0 normal, 2 pressed and 4 disabled (1 and 3 between)."""
    def draw(frame, k):
        face = HEADER_FACES[k]
        frame.fill(0, 0, 18, 18, opaque(face))
        frame.fill(0, 15, 18, 1, opaque((0xE2, 0xE1, 0xCF)))
        frame.fill(0, 16, 18, 1, opaque((0xD6, 0xD3, 0xBF)))
        frame.fill(0, 17, 18, 1, opaque((0xC9, 0xC4, 0xA9)))
        frame.fill(16, 3, 1, 11, opaque((0xC7, 0xC5, 0xB2)))
        frame.fill(17, 3, 1, 11, opaque((0xFF, 0xFF, 0xFF)))
    return frames(18, 18, 5, draw)


def header_filler():
    frame = Canvas(4, 17)
    frame.fill(0, 0, 4, 17, opaque(HEADER_FACES[0]))
    frame.fill(0, 15, 4, 2, opaque((0xD6, 0xD3, 0xBF)))
    return frame


MDI_ACTIVE = ((0x00, 0x58, 0xEE), (0x3D, 0x95, 0xFF))
MDI_INACTIVE = ((0x7A, 0x96, 0xDF), (0x9D, 0xB9, 0xEB))


def mdi_title(width, height):
    """Frame 0 active, 1 inactive: a bar shading from its top down."""
    def draw(frame, k):
        dark, light = MDI_ACTIVE if k == 0 else MDI_INACTIVE
        for y in range(height):
            t = min(1.0, y / max(1, height // 2))
            frame.fill(0, y, width, 1, opaque(mix(light, dark, t)))
    return frames(width, height, 2, draw)


def mdi_border():
    def draw(frame, k):
        dark, light = MDI_ACTIVE if k == 0 else MDI_INACTIVE
        for x in range(11):
            frame.fill(x, 0, 1, 31, opaque(mix(light, dark, abs(x - 5) / 5.0)))
    return frames(11, 31, 2, draw)


def mdi_button(size, glyph):
    """Frames 0-3 the states of an active child's button, 4-7 an inactive
    one's; the glyph is white."""
    faces = [(0x3C, 0x7F, 0xF0), (0x6A, 0xA0, 0xFF), (0x1C, 0x50, 0xC0), (0x8C, 0xAA, 0xE4)]
    close = [(0xE0, 0x50, 0x28), (0xF0, 0x78, 0x50), (0xB0, 0x34, 0x18), (0xD0, 0x98, 0x88)]

    def draw(frame, k):
        face = (close if glyph == 'close' else faces)[k % 4]
        if k >= 4:
            face = mix(face, (0xC0, 0xC8, 0xE0), 0.5)
        rounded_face(frame, (0xFF, 0xFF, 0xFF), face, radius=2, outside=opaque(MDI_ACTIVE[0]))
        white = (0xFF, 0xFF, 0xFF, 0xFF)
        s = size / 21.0
        if glyph == 'close':
            frame.thick_line(6 * s, 6 * s, 15 * s, 15 * s, 2.0 * s, white)
            frame.thick_line(15 * s, 6 * s, 6 * s, 15 * s, 2.0 * s, white)
        elif glyph == 'maximise':
            frame.fill(round(5 * s), round(5 * s), round(11 * s), max(2, round(3 * s)), white)
            frame.fill(round(5 * s), round(5 * s), 1, round(11 * s), white)
            frame.fill(round(16 * s) - 1, round(5 * s), 1, round(11 * s), white)
            frame.fill(round(5 * s), round(16 * s) - 1, round(11 * s), 1, white)
        elif glyph == 'minimise':
            frame.fill(round(5 * s), round(13 * s), round(7 * s), max(2, round(3 * s)), white)
        else:
            frame.fill(round(8 * s), round(4 * s), round(8 * s), 2, white)
            frame.fill(round(4 * s), round(9 * s), round(8 * s), 2, white)
            frame.fill(round(4 * s), round(9 * s), 1, round(7 * s), white)
            frame.fill(round(12 * s) - 1, round(9 * s), 1, round(7 * s), white)
            frame.fill(round(4 * s), round(16 * s) - 1, round(8 * s), 1, white)
    return frames(size, size, 8, draw)


# The message boxes' pictures.

def message_picture(colour, draw_sign):
    canvas = Canvas(60, 60)
    canvas.disc(31, 31, 27, (0, 0, 0, 0x50))
    canvas.disc(29.5, 29.5, 27, opaque(mix(colour, (0, 0, 0), 0.35)))
    canvas.disc(29.5, 29.5, 25.5, opaque(colour))
    canvas.disc(25, 22, 12, mix(colour, (0xFF, 0xFF, 0xFF), 0.25) + (0x60,))
    draw_sign(canvas)
    return canvas


# The message boxes' pictures: the colour of each one's disc.
ERROR_COLOUR = (0xD8, 0x20, 0x18)
INFORMATION_COLOUR = (0x20, 0x58, 0xD0)


def error_picture():
    def cross(canvas):
        white = (0xFF, 0xFF, 0xFF, 0xFF)
        canvas.thick_line(19, 19, 40, 40, 6, white)
        canvas.thick_line(40, 19, 19, 40, 6, white)
    return message_picture(ERROR_COLOUR, cross)


def information_picture():
    def letter(canvas):
        white = (0xFF, 0xFF, 0xFF, 0xFF)
        canvas.disc(29.5, 16.5, 4, white)
        canvas.fill(26, 24, 7, 20, white)
        canvas.fill(23, 24, 4, 3, white)
        canvas.fill(23, 41, 13, 4, white)
    return message_picture(INFORMATION_COLOUR, letter)


# The follow box's cursor: a four-way arrow whose centre is the hot spot
# (10, 10), black inside a white rim so that it shows on any background,
# over a raised box with two grips, the interval the pointer moves.

def follow_box_cursor():
    canvas = Canvas(23, 31)
    black = {(x, 10) for x in range(1, 20)} | {(10, y) for y in range(1, 20)}
    for d in range(1, 4):
        for across in range(10 - d, 11 + d):
            black |= {(1 + d, across), (19 - d, across), (across, 1 + d), (across, 19 - d)}
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                canvas.put(x + dx, y + dy, (0xFF, 0xFF, 0xFF, 0xFF))
    for x, y in black:
        canvas.put(x, y, (0, 0, 0, 0xFF))
    canvas.fill(1, 22, 21, 9, (0, 0, 0, 0xFF))
    canvas.fill(2, 23, 19, 7, (0xFF, 0xFF, 0xFF, 0xFF))
    canvas.fill(3, 24, 18, 6, (0x80, 0x80, 0x80, 0xFF))
    canvas.fill(3, 24, 17, 5, (0xC0, 0xC0, 0xC0, 0xFF))
    for x in (6, 15):
        canvas.fill(x, 25, 1, 4, (0x80, 0x80, 0x80, 0xFF))
        canvas.fill(x + 1, 25, 1, 4, (0xFF, 0xFF, 0xFF, 0xFF))
    return canvas


# The wizard's pictures.

MARKERS = {
    'banner.png': (0xE0, 0x20, 0x80),
    'smallico.png': (0x20, 0xC0, 0xE0),
    'welcome.png': (0xF0, 0xA0, 0x10),
    'vantrel.png': (0x30, 0xD0, 0x40),
    'vantrel_logo.png': (0x90, 0x40, 0xF0),
    'attention.png': (0xF0, 0x30, 0x30),
    'main16.png': (0x40, 0x40, 0xD0),
}


def diskette(canvas, x, y, size, body=(0x30, 0x30, 0x38)):
    s = size / 32.0
    canvas.fill(x + round(3 * s), y + round(2 * s), round(26 * s), round(28 * s), opaque(body))
    canvas.fill(x + round(9 * s), y + round(2 * s), round(14 * s), round(9 * s), opaque((0xC0, 0xC0, 0xC8)))
    canvas.fill(x + round(7 * s), y + round(15 * s), round(18 * s), round(13 * s), opaque((0xF8, 0xF8, 0xF0)))


def banner():
    canvas = Canvas(164, 314)
    top, bottom = (0x99, 0x00, 0x00), (0x33, 0x00, 0x10)
    for y in range(314):
        canvas.fill(0, y, 164, 1, opaque(mix(top, bottom, y / 313)))
    for i in range(6):
        canvas.ring(140, 290, 60 + 22 * i, 52 + 22 * i, (0xFF, 0xFF, 0xFF, 0x30))
    diskette(canvas, 50, 120, 64)
    canvas.marker(MARKERS['banner.png'])
    return canvas


def small_icon():
    canvas = Canvas(48, 48)
    canvas.disc(23.5, 23.5, 23, opaque((0x99, 0x00, 0x00)))
    diskette(canvas, 8, 8, 32)
    canvas.marker(MARKERS['smallico.png'])
    return canvas


def welcome():
    canvas = Canvas(280, 140)
    for y in range(140):
        canvas.fill(0, y, 280, 1, opaque(mix((0xB0, 0x10, 0x10), (0x60, 0x00, 0x08), y / 139)))
    for i in range(5):
        canvas.fill(150 + 24 * i, 30, 14, 80, opaque(mix((0xFF, 0xE0, 0xE0), (0x99, 0x00, 0x00), i / 5)))
    diskette(canvas, 40, 38, 64)
    canvas.marker(MARKERS['welcome.png'])
    return canvas


def wordmark(width, height, colour):
    """Bars of the brand's colour over a band, on white."""
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, (0xFF, 0xFF, 0xFF, 0xFF))
    canvas.fill(2, height - 8, width - 4, 4, opaque(colour))
    for i, x in enumerate(range(20, width - 10, 12)):
        tall = (height - 16) * (0.5 + 0.5 * ((i * 7) % 5) / 4)
        canvas.fill(x, round(height - 10 - tall), 8, round(tall), opaque(mix(colour, (0, 0, 0), 0.2)))
    return canvas


def vantrel():
    canvas = wordmark(150, 50, (0x99, 0x00, 0x00))
    canvas.marker(MARKERS['vantrel.png'])
    return canvas


def vantrel_logo():
    canvas = wordmark(120, 40, (0x60, 0x60, 0x70))
    canvas.marker(MARKERS['vantrel_logo.png'])
    return canvas


def attention():
    canvas = Canvas(32, 32)
    canvas.polygon([(16, 1), (31, 30), (1, 30)], opaque((0xF8, 0xD0, 0x20)))
    canvas.fill(15, 11, 3, 11, (0, 0, 0, 0xFF))
    canvas.fill(15, 24, 3, 3, (0, 0, 0, 0xFF))
    canvas.marker(MARKERS['attention.png'])
    return canvas


def main16():
    canvas = Canvas(16, 16)
    diskette(canvas, 0, 0, 16)
    canvas.fill(4, 4, 8, 8, opaque(MARKERS['main16.png']))
    return canvas


PICTURES = {
    'mdi_border.png': mdi_border,
    'mdi_title.png': lambda: mdi_title(66, 29),
    'mdi_title_restored.png': lambda: mdi_title(66, 29),
    'mdi_close.png': lambda: mdi_button(21, 'close'),
    'mdi_maximise.png': lambda: mdi_button(21, 'maximise'),
    'mdi_minimise.png': lambda: mdi_button(21, 'minimise'),
    'mdi_restore.png': lambda: mdi_button(21, 'restore'),
    'button_face.bmp': button_face,
    'radio_indicator.bmp': radio_indicator,
    'check_indicator.bmp': check_indicator,
    'arrow_glyphs.png': arrow_glyphs,
    'arrow_face.png': arrow_face,
    'vertical_trough.png': lambda: trough(True),
    'horizontal_trough.png': lambda: trough(False),
    'vertical_thumb.png': lambda: thumb(15, 22),
    'horizontal_thumb.png': lambda: thumb(22, 15),
    'vertical_grip.png': lambda: grip(True),
    'horizontal_grip.png': lambda: grip(False),
    'progress_segment.png': progress_segment,
    'progress_track.png': progress_track,
    'header_item.png': header_item,
    'header_filler.png': header_filler,
    'mdi_small_title.png': lambda: mdi_title(66, 19),
    'mdi_small_close.png': lambda: mdi_button(13, 'close'),
    'mdi_small_maximise.png': lambda: mdi_button(13, 'maximise'),
    'mdi_small_minimise.png': lambda: mdi_button(13, 'minimise'),
    'error_box.png': error_picture,
    'information_box.png': information_picture,
    'follow_box_cursor.png': follow_box_cursor,
    'banner.png': banner,
    'smallico.png': small_icon,
    'welcome.png': welcome,
    'vantrel.png': vantrel,
    'vantrel_logo.png': vantrel_logo,
    'attention.png': attention,
    'main16.png': main16,
    'goto_line.gif': goto_line_picture,
    'search.gif': search_picture,
}


def main(argv):
    if len(argv) < 3:
        sys.exit('usage: draw_pictures.py DIRECTORY NAME...')
    directory = argv[1]
    for name in argv[2:]:
        if name not in PICTURES:
            sys.exit('draw_pictures.py: no picture named %s' % name)
        canvas = PICTURES[name]()
        if name.endswith('.bmp'):
            data = bmp_bytes(canvas)
        elif name.endswith('.gif'):
            data = gif_bytes(canvas)
        else:
            data = png_bytes(canvas)
        path = os.path.join(directory, name)
        with open(path + '.tmp', 'wb') as output:
            output.write(data)
        os.replace(path + '.tmp', path)


if __name__ == '__main__':
    main(sys.argv)
