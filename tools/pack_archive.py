#!/usr/bin/env python3
"""Packs the program's data archive: a ZIP of the given members, each stored
under its base name (or under NAME when given as NAME=PATH).

Members are deflated, except large ones, which are stored as they are: those
are read whole at start-up (the Unicode data), where reading stored bytes
costs less than inflating them."""
import os
import sys
import zipfile

# Members of this size or more are stored.
STORE_FROM = 1 << 20


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: pack_archive.py ARCHIVE [NAME=]PATH...")
    archive, members = argv[1], argv[2:]
    with zipfile.ZipFile(archive + ".tmp", "w") as out:
        for member in members:
            name, _, path = member.rpartition("=")
            method = zipfile.ZIP_STORED if os.path.getsize(path) >= STORE_FROM else zipfile.ZIP_DEFLATED
            out.write(path, name or os.path.basename(path), compress_type=method)
    os.replace(archive + ".tmp", archive)


if __name__ == "__main__":
    main(sys.argv)
