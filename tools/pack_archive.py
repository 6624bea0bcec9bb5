#!/usr/bin/env python3
"""Packs the program's data archive: a ZIP of the given members, each stored
under its base name (or under NAME when given as NAME=PATH).

Members are deflated, except large ones, which are stored as they are: those
are used whole at start-up (the Unicode data), mapped from the program file in
place where inflating them would cost a copy. A stored member's data starts on
a multiple of ALIGNMENT from the archive's start, padded to it by an extra
field of the local header, so that it lies there as aligned as an allocated
block once the archive itself starts on such a multiple."""
import os
import shutil
import struct
import sys
import zipfile

# Members of this size or more are stored.
STORE_FROM = 1 << 20
# The boundary a stored member's data starts on.
ALIGNMENT = 16
# The local header's fixed part, and the header of an extra field.
LOCAL_HEADER_SIZE = 30
EXTRA_HEADER_SIZE = 4
# The extra field that only pads: an ID of no registered meaning.
PADDING_ID = 0xA1A1


def padding(data_offset):
    """An extra field that moves data at `data_offset` onto the boundary."""
    need = -data_offset % ALIGNMENT
    if need == 0:
        return b""
    if need < EXTRA_HEADER_SIZE:
        need += ALIGNMENT
    return struct.pack("<HH", PADDING_ID, need - EXTRA_HEADER_SIZE) + bytes(need - EXTRA_HEADER_SIZE)


def store_aligned(out, path, name):
    info = zipfile.ZipInfo.from_file(path, name)
    info.compress_type = zipfile.ZIP_STORED
    header_end = out.fp.tell() + LOCAL_HEADER_SIZE + len(info.filename.encode("utf-8"))
    info.extra = padding(header_end)
    with open(path, "rb") as source, out.open(info, "w") as member:
        shutil.copyfileobj(source, member)


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: pack_archive.py ARCHIVE [NAME=]PATH...")
    archive, members = argv[1], argv[2:]
    with zipfile.ZipFile(archive + ".tmp", "w") as out:
        for member in members:
            name, _, path = member.rpartition("=")
            name = name or os.path.basename(path)
            if os.path.getsize(path) >= STORE_FROM:
                store_aligned(out, path, name)
            else:
                out.write(path, name, compress_type=zipfile.ZIP_DEFLATED)
    os.replace(archive + ".tmp", archive)


if __name__ == "__main__":
    main(sys.argv)
