#!/usr/bin/env python3
"""Writes a C++ source that defines a byte array holding a file's bytes, so
that fixed data made at build time is compiled into the program:

    embed_bytes.py INPUT OUTPUT HEADER NAME

The source includes HEADER, which declares NAME, and defines
`const unsigned char NAME[size]`."""
import os
import sys


def main(argv):
    if len(argv) != 5:
        sys.exit("usage: embed_bytes.py INPUT OUTPUT HEADER NAME")
    source, output, header, name = argv[1:]
    with open(source, "rb") as f:
        data = f.read()
    rows = []
    for start in range(0, len(data), 16):
        rows.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    text = (
        "// Made at build time by tools/embed_bytes.py from %s.\n"
        "#include \"%s\"\n\n"
        "const unsigned char %s[%d] = {\n%s\n};\n"
        % (source.rsplit("/", 1)[-1], header, name, len(data), "\n".join(rows)))
    with open(output + ".tmp", "w") as f:
        f.write(text)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main(sys.argv)
