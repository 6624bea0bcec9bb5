#!/usr/bin/env python3
"""Packs the program's data archive: a ZIP of the given members, each stored
under its base name (or under NAME when given as NAME=PATH), deflated."""
import os
import sys
import zipfile


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: pack_archive.py ARCHIVE [NAME=]PATH...")
    archive, members = argv[1], argv[2:]
    with zipfile.ZipFile(archive + ".tmp", "w", zipfile.ZIP_DEFLATED) as out:
        for member in members:
            name, _, path = member.rpartition("=")
            out.write(path, name or os.path.basename(path))
    os.replace(archive + ".tmp", archive)


if __name__ == "__main__":
    main(sys.argv)
