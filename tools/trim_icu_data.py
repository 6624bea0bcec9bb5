#!/usr/bin/env python3
"""Makes the program's Unicode data package: the items of the library's whole
package that a list names, and no other, packed with the library's own
package tool:

    trim_icu_data.py ICUPKG LIST PACKAGE OUTPUT

PACKAGE and OUTPUT must bear the same file name (icudt72l.dat for ICU 72),
since the tool takes the items' prefix from it. LIST is icupkg's own list form
(one item a line, "#" starts a comment). A listed item the package lacks stops
the build: it is a misspelt name, or one this version of the library does not
have.

The items' dependencies are not checked: the root break bundle names every
rule and dictionary of every locale, and only those the program uses are
kept."""
import os
import shutil
import subprocess
import sys


def listed_items(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            item = line.split("#", 1)[0].strip()
            if item:
                yield item


def icupkg(tool, *arguments):
    run = subprocess.run([tool, *arguments], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"trim_icu_data.py: {tool} {' '.join(arguments)} failed:\n{run.stdout}{run.stderr}")
    return run.stdout


def main(argv):
    if len(argv) != 5:
        sys.exit("usage: trim_icu_data.py ICUPKG LIST PACKAGE OUTPUT")
    tool, item_list, package, output = argv[1:]
    if os.path.basename(package) != os.path.basename(output):
        sys.exit("trim_icu_data.py: PACKAGE and OUTPUT must have the same file name")

    present = set(icupkg(tool, "-l", package).split())
    missing = [item for item in listed_items(item_list) if item not in present]
    if missing:
        sys.exit(f"trim_icu_data.py: {package} has no item {', '.join(missing)}")

    # The items are taken out into a work folder and packed there, so that an
    # interrupted run leaves no half-written package under the output's name.
    work = output + ".work"
    items = os.path.join(work, "items")
    made = os.path.join(work, os.path.basename(output))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(items)
    icupkg(tool, "-x", item_list, "-d", items, package)
    icupkg(tool, "--ignore-deps", "-a", item_list, "-s", items, "new", made)
    os.replace(made, output)
    shutil.rmtree(work)


if __name__ == "__main__":
    main(sys.argv)
