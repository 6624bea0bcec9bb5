#!/bin/sh
# The diskette image behind ./run's drive A:, and the folder beside it that
# holds the diskette's files while the wizard runs. ./run starts each command
# in a session of its own and waits for it: no signal of the terminal reaches
# mtools, which takes HUP, INT, QUIT and TERM itself, even when they are
# ignored, and would leave a file cut short on the image.
#
#   diskette_image.sh blank IMAGE           makes IMAGE a blank 1.44 MB diskette
#   diskette_image.sh lacking FOLDER IMAGE  names the files of FOLDER that
#                                           IMAGE lacks or holds otherwise
#   diskette_image.sh put-in FOLDER IMAGE   copies into IMAGE the files of
#                                           FOLDER it lacks and names them;
#                                           when it still lacks any after,
#                                           names those instead and fails
#   diskette_image.sh take-out IMAGE FOLDER makes FOLDER afresh from IMAGE
set -e

# Made beside its place, the image takes its name only when whole.
blank() {
    rm -f "$1.new"
    mkfs.fat -C "$1.new" 1440 >/dev/null
    mv "$1.new" "$1"
}

# One name a line, oldest first, in the order the wizard wrote them: copied in
# that order they lie as on a real diskette, where the boot driver, written
# first, has the first cluster. Each file is compared byte for byte.
lacking() {
    [ -d "$1" ] || return 0
    copy="$(mktemp -d)"
    mcopy -n -s -i "$2" ::/ "$copy" 2>/dev/null || true
    (cd "$1" && ls -A -tr) | while IFS= read -r name; do
        diff -r -q "$1/$name" "$copy/$name" >/dev/null 2>&1 || echo "$name"
    done
    rm -rf "$copy"
}

put_in() {
    missing="$(lacking "$1" "$2")"
    [ -n "$missing" ] || return 0
    echo "$missing" | while IFS= read -r name; do
        mcopy -o -s -i "$2" "$1/$name" ::/ || true
    done
    still="$(lacking "$1" "$2")"
    if [ -n "$still" ]; then
        echo "$still" | paste -sd ' '
        exit 1
    fi
    echo "$missing" | paste -sd ' '
}

# Made beside its place, the folder takes its name only when whole: a folder
# cut short would hold files that the image holds whole, and the next run
# would take them for files a wizard wrote.
take_out() {
    rm -rf "$2.new"
    mkdir -p "$2.new"
    mcopy -n -s -i "$1" ::/ "$2.new"
    rm -rf "$2"
    mv "$2.new" "$2"
}

case "$1" in
    blank) blank "$2" ;;
    lacking) lacking "$2" "$3" ;;
    put-in) put_in "$2" "$3" ;;
    take-out) take_out "$2" "$3" ;;
    *) echo "diskette_image.sh: no command $1" >&2; exit 2 ;;
esac
