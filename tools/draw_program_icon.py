#!/usr/bin/env python3
"""Draws the program's icon: a diskette over a blue disc, at 32 x 32 and
16 x 16, written as one Windows icon file with 32-bit images (colours with
their alpha, and the AND mask the system wants beside them)."""
import struct
import sys


def pixel(x, y, size):
    """The colour (r, g, b, a) at pixel x, y of the icon of this size."""
    s = size / 32.0
    cx = cy = (size - 1) / 2.0
    # A disc behind the diskette.
    if (x - cx) ** 2 + (y - cy) ** 2 <= (15.5 * s) ** 2:
        colour = (0x20, 0x50, 0xA0, 0xFF)
    else:
        colour = (0, 0, 0, 0)
    left, top, right, bottom = 7 * s, 6 * s, 25 * s, 26 * s
    if left <= x < right and top <= y < bottom:
        colour = (0x30, 0x30, 0x38, 0xFF)
        # The shutter at the top and the label below it.
        if 11 * s <= x < 21 * s and top <= y < 12 * s:
            colour = (0xC0, 0xC0, 0xC8, 0xFF)
        if 10 * s <= x < 22 * s and 15 * s <= y < 24 * s:
            colour = (0xF8, 0xF8, 0xF0, 0xFF)
    return colour


def image(size):
    """One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    mask = b''
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row_mask = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            rows += bytes((b, g, r, a))
            if a == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row_mask)
    return header + rows + mask


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: draw_program_icon.py OUTPUT.ico')
    images = [image(32), image(16)]
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    for size, data in zip((32, 16), images):
        entries += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], 'wb') as output:
        output.write(directory + entries + b''.join(images))


if __name__ == '__main__':
    main()
