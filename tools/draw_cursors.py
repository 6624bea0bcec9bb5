#!/usr/bin/env python3
"""Draws the application's bitmap cursors and writes them as a C++ header of
source and mask arrays:

    draw_cursors.py OUTPUT

Each cursor is drawn as a set of black pixels; its mask is those pixels
grown by one in every direction, so that a white rim keeps the shape visible
on any background. Rows are (width + 7) / 8 bytes, least significant bit
leftmost."""
import math
import os
import sys


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.black = set()

    def dot(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.black.add((x, y))

    def line(self, x1, y1, x2, y2):
        steps = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(steps + 1):
            self.dot(round(x1 + (x2 - x1) * i / steps), round(y1 + (y2 - y1) * i / steps))

    def rectangle(self, x1, y1, x2, y2):
        self.line(x1, y1, x2, y1)
        self.line(x2, y1, x2, y2)
        self.line(x2, y2, x1, y2)
        self.line(x1, y2, x1, y1)

    def arrowhead(self, tip_x, tip_y, dx, dy, length=4):
        """A filled head pointing along (dx, dy), a unit step."""
        for d in range(length):
            across = (-dy, dx)
            for s in range(-d, d + 1):
                self.dot(tip_x - dx * d + across[0] * s, tip_y - dy * d + across[1] * s)

    # The usual slanted arrow with its tail, as text art: '#' is black.
    POINTER = [
        "#",
        "##",
        "###",
        "####",
        "#####",
        "######",
        "#######",
        "####",
        "#.##",
        "...##",
        "...##",
    ]

    def pointer(self, x, y):
        """The arrow, its tip at (x, y)."""
        for row, text in enumerate(self.POINTER):
            for column, mark in enumerate(text):
                if mark == "#":
                    self.dot(x + column, y + row)

    def mask(self):
        grown = set()
        for (x, y) in self.black:
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if 0 <= x + dx < self.width and 0 <= y + dy < self.height:
                        grown.add((x + dx, y + dy))
        return grown

    def rows(self, pixels):
        stride = (self.width + 7) // 8
        data = bytearray(stride * self.height)
        for (x, y) in pixels:
            data[y * stride + x // 8] |= 1 << (x % 8)
        return bytes(data)


def split_bars(c, vertical):
    """Two bars 4 pixels apart around (11, 11), with an arrow out of each side."""
    def put(x1, y1, x2, y2):
        if vertical:
            c.line(x1, y1, x2, y2)
        else:
            c.line(y1, x1, y2, x2)

    def head(x, y, dx):
        if vertical:
            c.arrowhead(x, y, dx, 0)
        else:
            c.arrowhead(y, x, 0, dx)

    for x in (9, 13):
        put(x, 3, x, 19)
    put(2, 11, 8, 11)
    put(14, 11, 20, 11)
    head(2, 11, -1)
    head(20, 11, 1)


def hsplit(c):
    split_bars(c, True)


def vsplit(c):
    split_bars(c, False)


def xsplit(c):
    split_bars(c, True)
    split_bars(c, False)


def swatch(c):
    c.pointer(5, 5)
    c.rectangle(12, 14, 24, 26)
    c.rectangle(14, 16, 22, 24)


def page(c):
    """A page with a folded corner, under a pointer whose tip is at (3, 2)."""
    c.pointer(3, 2)
    c.line(9, 13, 19, 13)
    c.line(19, 13, 23, 17)
    c.line(23, 17, 23, 29)
    c.line(23, 29, 9, 29)
    c.line(9, 29, 9, 13)
    c.line(19, 13, 19, 17)
    c.line(19, 17, 23, 17)


def dnd_move(c):
    page(c)


def dnd_copy(c):
    page(c)
    c.line(16, 19, 16, 27)
    c.line(12, 23, 20, 23)


def dnd_link(c):
    page(c)
    c.rectangle(12, 21, 17, 26)
    c.line(15, 24, 20, 19)


def crosshair(c):
    c.line(15, 3, 15, 12)
    c.line(15, 18, 15, 27)
    c.line(3, 15, 12, 15)
    c.line(18, 15, 27, 15)


def corner(c, x, y, dx, dy):
    """A bracket of two 8-pixel arms from the corner (x, y), opening toward
    (dx, dy)."""
    c.line(x, y, x + 7 * dx, y)
    c.line(x, y, x, y + 7 * dy)
    c.line(x + dx, y + dy, x + 6 * dx, y + dy)
    c.line(x + dx, y + dy, x + dx, y + 6 * dy)


def corner_ne(c):
    corner(c, 12, 3, -1, 1)
    c.line(3, 12, 8, 7)
    c.line(8, 7, 5, 7)
    c.line(8, 7, 8, 10)


def corner_nw(c):
    corner(c, 3, 3, 1, 1)


def corner_se(c):
    corner(c, 12, 12, -1, -1)


def corner_sw(c):
    corner(c, 3, 12, 1, -1)


def rotate(c):
    """Two arcs around (9, 9), each ending in a head that turns them the same
    way round."""
    radius = 6
    for start in (20, 200):
        end = start + 140
        for step in range(0, 141, 4):
            a = math.radians(start + step)
            c.dot(round(9 + radius * math.cos(a)), round(9 - radius * math.sin(a)))
        a = math.radians(end)
        x, y = round(9 + radius * math.cos(a)), round(9 - radius * math.sin(a))
        tx, ty = -math.sin(a), -math.cos(a)
        c.arrowhead(x, y, round(tx), round(ty), 3)


# Index name in the application's stock cursor table, size, hot spot and drawing.
CURSORS = [
    ("hsplitCursor", 32, 32, 11, 11, hsplit),
    ("vsplitCursor", 32, 32, 11, 11, vsplit),
    ("xsplitCursor", 32, 32, 11, 11, xsplit),
    ("swatchCursor", 32, 32, 5, 5, swatch),
    ("dndCopyCursor", 32, 32, 3, 2, dnd_copy),
    ("dndMoveCursor", 32, 32, 3, 2, dnd_move),
    ("dndLinkCursor", 32, 32, 3, 2, dnd_link),
    ("crosshairCursor", 32, 32, 15, 15, crosshair),
    ("cornerNECursor", 16, 16, 12, 3, corner_ne),
    ("cornerNWCursor", 16, 16, 3, 3, corner_nw),
    ("cornerSECursor", 16, 16, 12, 12, corner_se),
    ("cornerSWCursor", 16, 16, 3, 12, corner_sw),
    ("rotateCursor", 32, 32, 9, 9, rotate),
]


def array(name, data):
    rows = []
    for start in range(0, len(data), 16):
        rows.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    return "inline constexpr uint8_t %s[%d] = {\n%s\n};\n" % (name, len(data), "\n".join(rows))


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: draw_cursors.py OUTPUT")
    parts = [
        "// Made at build time by tools/draw_cursors.py: the application's bitmap cursors.\n"
        "#pragma once\n\n"
        "#include \"windowing/FXApp.h\"\n\n"
        "#include <cstdint>\n\n"
        "struct FXCursorBitmap {\n"
        "    FXApp::stock_cursor index;\n"
        "    int32_t width;\n"
        "    int32_t height;\n"
        "    int32_t hotX;\n"
        "    int32_t hotY;\n"
        "    const uint8_t* source;\n"
        "    const uint8_t* mask;\n"
        "};\n\n"
    ]
    entries = []
    for (name, width, height, hot_x, hot_y, draw) in CURSORS:
        canvas = Canvas(width, height)
        draw(canvas)
        parts.append(array(name + "_source", canvas.rows(canvas.black)))
        parts.append(array(name + "_mask", canvas.rows(canvas.mask())))
        parts.append("\n")
        entries.append("    { FXApp::%s, %d, %d, %d, %d, %s_source, %s_mask },\n"
                       % (name, width, height, hot_x, hot_y, name, name))
    parts.append("inline constexpr FXCursorBitmap cursor_bitmaps[] = {\n%s};\n" % "".join(entries))
    with open(argv[1] + ".tmp", "w") as f:
        f.write("".join(parts))
    os.replace(argv[1] + ".tmp", argv[1])


if __name__ == "__main__":
    main(sys.argv)
