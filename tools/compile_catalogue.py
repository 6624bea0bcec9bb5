#!/usr/bin/env python3
"""Compiles the message catalogue zntbld.msg from its texts (data/catalogue.txt)
and the colour names (data/colour_names.txt).

    compile_catalogue.py CATALOGUE_TXT COLOUR_NAMES_TXT OUTPUT

The catalogue file, all numbers little-endian 32-bit:
    the count of texts (874)
    the size S of the text block in bytes
    the offset of each text from the start of the block, in number order
    the block: the texts back to back in number order, each with its
    terminator; UTF-16LE texts end with a 16-bit zero and start at an even
    offset (a zero byte of padding follows an 8-bit text that leaves the block
    at an odd length), 8-bit texts end with a zero byte.
Numbers that neither source gives are empty UTF-16 texts.
"""
import os
import struct
import sys

TEXT_COUNT = 874
KINDS = ("utf16", "8bit")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


class SourceError(Exception):
    pass


def unquote(quoted):
    """The text of a double-quoted source text, its escapes replaced."""
    if len(quoted) < 2 or quoted[0] != '"' or quoted[-1] != '"':
        raise SourceError("the text must be in double quotes")
    text, body, i = [], quoted[1:-1], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            raise SourceError('a double quote inside the text must be written \\"')
        if c == "\\":
            escape = body[i + 1:i + 2]
            if escape not in ESCAPES:
                raise SourceError(f"unknown escape \\{escape}")
            c = ESCAPES[escape]
            i += 1
        text.append(c)
        i += 1
    return "".join(text)


def read_texts(path):
    """{number: (kind, text)} of the catalogue's source."""
    texts = {}
    with open(path, encoding="utf-8") as source:
        for line_number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            try:
                number, kind, quoted = line.split(" ", 2)
                if not number.isdigit():
                    raise SourceError(f"{number} is not a text number")
                if kind not in KINDS:
                    raise SourceError(f"{kind} is not a kind ({', '.join(KINDS)})")
                text = unquote(quoted)
                if kind == "8bit" and not text.isascii():
                    raise SourceError("an 8-bit text must be ASCII")
                add_text(texts, int(number), kind, text)
            except (SourceError, ValueError) as error:
                sys.exit(f"{path}:{line_number}: {error}")
    return texts


def add_colour_names(texts, path):
    with open(path, encoding="ascii") as table:
        for line_number, line in enumerate(table, 1):
            if line.startswith("#"):
                continue
            _, number, name, *_ = line.split()
            try:
                add_text(texts, int(number), "utf16", name)
            except SourceError as error:
                sys.exit(f"{path}:{line_number}: {error}")


def add_text(texts, number, kind, text):
    if number >= TEXT_COUNT:
        raise SourceError(f"text {number} is past the last, {TEXT_COUNT - 1}")
    if number in texts:
        raise SourceError(f"text {number} is given twice")
    texts[number] = (kind, text)


def compile_catalogue(texts):
    block, offsets = bytearray(), []
    for number in range(TEXT_COUNT):
        kind, text = texts.get(number, ("utf16", ""))
        if kind == "utf16":
            if len(block) % 2:
                block.append(0)
            offsets.append(len(block))
            block += text.encode("utf-16-le") + b"\0\0"
        else:
            offsets.append(len(block))
            block += text.encode("ascii") + b"\0"
    header = struct.pack(f"<II{TEXT_COUNT}I", TEXT_COUNT, len(block), *offsets)
    return header + block


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: compile_catalogue.py CATALOGUE_TXT COLOUR_NAMES_TXT OUTPUT")
    texts = read_texts(argv[1])
    add_colour_names(texts, argv[2])
    output = argv[3]
    with open(output + ".tmp", "wb") as catalogue:
        catalogue.write(compile_catalogue(texts))
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main(sys.argv)
