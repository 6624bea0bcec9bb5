#!/usr/bin/env python3
"""Copies the Unicode library's common data package out of the shared library
that carries it built in (Debian's libicudata.so.NN holds it as the symbol
icudtNN_dat), so that the package can travel in the program's data archive:

    extract_icu_data.py LIBRARY SYMBOL OUTPUT

The symbol is found in the library's dynamic symbol table and its bytes are
taken from the section that holds it."""
import os
import struct
import sys

SHT_DYNSYM = 11


def sections(image):
    (shoff,) = struct.unpack_from("<Q", image, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", image, 0x3A)
    for i in range(shnum):
        name, kind, flags, addr, offset, size, link, info, align, entsize = struct.unpack_from(
            "<IIQQQQIIQQ", image, shoff + i * shentsize)
        yield {"type": kind, "addr": addr, "offset": offset, "size": size, "link": link, "entsize": entsize}


def find_symbol(image, wanted):
    table = list(sections(image))
    for section in table:
        if section["type"] != SHT_DYNSYM:
            continue
        strings = table[section["link"]]
        for at in range(section["offset"], section["offset"] + section["size"], section["entsize"]):
            name, info, other, index, value, size = struct.unpack_from("<IBBHQQ", image, at)
            start = strings["offset"] + name
            if image[start:image.index(b"\0", start)] == wanted.encode():
                holder = table[index]
                return value - holder["addr"] + holder["offset"], size
    sys.exit(f"extract_icu_data.py: no symbol {wanted}")


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: extract_icu_data.py LIBRARY SYMBOL OUTPUT")
    library, symbol, output = argv[1:]
    with open(library, "rb") as f:
        image = f.read()
    if image[:6] != b"\x7fELF\x02\x01":
        sys.exit(f"extract_icu_data.py: {library} is not a 64-bit little-endian ELF file")
    offset, size = find_symbol(image, symbol)
    package = image[offset:offset + size]
    # A data package starts with its header length and the magic bytes DA 27.
    if len(package) != size or package[2:4] != b"\xda\x27":
        sys.exit(f"extract_icu_data.py: {symbol} in {library} is not a data package")
    with open(output + ".tmp", "wb") as f:
        f.write(package)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main(sys.argv)
