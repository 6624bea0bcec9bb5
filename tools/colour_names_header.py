#!/usr/bin/env python3
"""Turns the colour-name table (data/colour_names.txt) into a C++ header: for
each table entry, in table order, the catalogue text that holds its name and
its colour (red in the low byte, then green, blue and alpha).

    colour_names_header.py COLOUR_NAMES_TXT OUTPUT_H
"""
import os
import sys


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: colour_names_header.py COLOUR_NAMES_TXT OUTPUT_H")
    rows = []
    with open(argv[1], encoding="ascii") as table:
        for line in table:
            if line.startswith("#"):
                continue
            entry, text, name, red, green, blue, alpha = line.split()
            if int(entry) != len(rows):
                sys.exit(f"{argv[1]}: entry {entry} out of order")
            colour = int(red) | int(green) << 8 | int(blue) << 16 | int(alpha) << 24
            rows.append(f"    {{ {text}, 0x{colour:08X}u }}, // {name}")

    output = argv[2]
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output + ".tmp", "w", encoding="ascii") as header:
        header.write(f"""#pragma once
// Made at build time by tools/colour_names_header.py from data/colour_names.txt.

#include <cstdint>

// One entry of the colour-name table: the message text that holds its name
// (message_text(text), foundation/message_catalogue.h) and its colour, red in
// the low byte, then green, blue and alpha. Link zn_colour_names to include
// this header.
struct colour_name_source {{
    uint16_t text;
    uint32_t colour;
}};

// The table's entries in lookup order (ascending by folded name).
inline constexpr colour_name_source colour_name_sources[{len(rows)}] = {{
""")
        header.write("\n".join(rows))
        header.write("\n};\n")
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main(sys.argv)
