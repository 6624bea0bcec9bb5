#!/usr/bin/env python3
"""Writes a C++ source that defines byte arrays holding files' bytes, so that
fixed data made at build time is compiled into the program:

    embed_bytes.py [--spans] OUTPUT HEADER NAME=INPUT...

The source includes HEADER, which declares each NAME. Without --spans each
NAME is `const unsigned char NAME[size]`; with it, a
`const std::span<const unsigned char> NAME` over an array of the bytes, for
data whose size the code does not fix."""
import os
import sys


def array_rows(data):
    rows = []
    for start in range(0, len(data), 16):
        rows.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    return "\n".join(rows)


def main(argv):
    spans = len(argv) > 1 and argv[1] == "--spans"
    arguments = argv[2:] if spans else argv[1:]
    if len(arguments) < 3 or not all("=" in a for a in arguments[2:]):
        sys.exit("usage: embed_bytes.py [--spans] OUTPUT HEADER NAME=INPUT...")
    output, header, members = arguments[0], arguments[1], arguments[2:]
    sources = []
    definitions = []
    for member in members:
        name, _, source = member.partition("=")
        with open(source, "rb") as f:
            data = f.read()
        sources.append(os.path.basename(source))
        if spans:
            definitions.append(
                "static const unsigned char %sBytes[%d] = {\n%s\n};\n"
                "const std::span<const unsigned char> %s { %sBytes };\n"
                % (name, len(data), array_rows(data), name, name))
        else:
            definitions.append("const unsigned char %s[%d] = {\n%s\n};\n" % (name, len(data), array_rows(data)))
    text = (
        "// Made at build time by tools/embed_bytes.py from %s.\n"
        "#include \"%s\"\n\n%s"
        % (", ".join(sources), header, "\n".join(definitions)))
    with open(output + ".tmp", "w") as f:
        f.write(text)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main(sys.argv)
