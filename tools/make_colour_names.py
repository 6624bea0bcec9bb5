#!/usr/bin/env python3
"""Makes data/colour_names.txt, the colour-name table: the names and values of
the toolkit's named colours and the catalogue texts that hold the names.

Source: the X11 colour database, rgb.txt, as Debian's x11-common package ships
it (/usr/share/X11/rgb.txt). Every line of it is "red green blue name"; many
colours appear twice, as "alice blue" and "AliceBlue". The table keeps one
entry per name with its blanks removed and its case folded, written in the
database's mixed-case form ("AliceBlue"), or, for names the database gives only
in lower case, with the first letter capitalised ("Snow", "Gray50"). Debian's
own addition "DebianRed" is left out; "None" (transparent black, 0) is added.
That gives 658 entries, sorted by their folded names, which is the order the
colour lookup searches them in.

Each entry's name is the catalogue text given by the binding below: sixteen
runs of table entries, each laid on a run of catalogue texts.

Run once by hand when the source changes; the build reads only the output:
    tools/make_colour_names.py [/usr/share/X11/rgb.txt] > data/colour_names.txt
"""
import subprocess
import sys

# (first entry, last entry, first text) of each run; both ends inclusive.
BINDING = [
    (0, 15, 1), (16, 39, 58), (40, 70, 103), (71, 130, 143),
    (131, 359, 225), (360, 369, 455), (370, 384, 471), (385, 447, 490),
    (448, 490, 554), (491, 511, 619), (512, 550, 685), (551, 565, 730),
    (566, 618, 749), (619, 638, 803), (639, 644, 832), (645, 657, 861),
]
ENTRY_COUNT = 658
LEFT_OUT = {"debianred"}


def fold(name):
    return name.replace(" ", "").lower()


def read_database(path):
    """The database's colours as {folded name: (written name, (r, g, b))}."""
    colours = {}
    with open(path, encoding="ascii") as database:
        for line in database:
            if line.startswith("!") or not line.strip():
                continue
            red, green, blue, name = line.split(None, 3)
            name = name.strip()
            key = fold(name)
            if key in LEFT_OUT:
                continue
            rgb = (int(red), int(green), int(blue))
            known = colours.get(key)
            if known and known[1] != rgb:
                sys.exit(f"{path}: {name} has two values")
            if " " not in name and name != name.lower():
                colours[key] = (name, rgb)
            elif not known:
                colours[key] = (name.replace(" ", "").capitalize(), rgb)
    return colours


def text_of_entry(entry):
    for first, last, text in BINDING:
        if first <= entry <= last:
            return text + entry - first
    sys.exit(f"entry {entry} has no text in the binding")


def package_version():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "x11-common"],
                            capture_output=True, text=True)
    return result.stdout.strip() or "unknown"


def main(argv):
    path = argv[1] if len(argv) > 1 else "/usr/share/X11/rgb.txt"
    colours = read_database(path)
    colours["none"] = ("None", None)
    if len(colours) != ENTRY_COUNT:
        sys.exit(f"{path}: {len(colours)} names, not {ENTRY_COUNT}")

    print("# The colour-name table: one entry a line, in the order of the colour lookup")
    print("# (ascending by name with case folded). Each line: the table entry, the")
    print("# catalogue text that holds its name, the name, and its colour's red, green,")
    print("# blue and alpha bytes.")
    print("#")
    print(f"# Made by tools/make_colour_names.py from {path}")
    print(f"# of Debian's x11-common {package_version()}; do not edit by hand.")
    print("# tools/colour_names_header.py turns it into a C++ table.")
    for entry, key in enumerate(sorted(colours)):
        name, rgb = colours[key]
        red, green, blue, alpha = (*rgb, 255) if rgb else (0, 0, 0, 0)
        print(f"{entry}\t{text_of_entry(entry)}\t{name}\t{red}\t{green}\t{blue}\t{alpha}")


if __name__ == "__main__":
    main(sys.argv)
