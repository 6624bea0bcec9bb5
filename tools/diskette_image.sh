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
#
# put-in fails with 3 when the files IMAGE lacks do not fit in it: it copies
# none, moves FOLDER aside (see set_aside) and says which files do not fit,
# by how many bytes the image is too small, and where FOLDER went. put-in and
# take-out fail with 4 when mtools cannot read IMAGE as a diskette: put-in
# then moves FOLDER aside and names where it went, when it holds any file.
set -e
does_not_fit=3
unreadable=4

# Made beside its place, the image takes its name only when whole.
blank() {
    rm -f "$1.new"
    mkfs.fat -C "$1.new" 1440 >/dev/null || { rm -f "$1.new"; exit 1; }
    mv "$1.new" "$1"
}

# Whether mtools reads IMAGE as a diskette: a damaged image, or a file that is
# none, fails every command after with mtools' own lines alone.
readable() {
    mdir -i "$1" ::/ >/dev/null 2>&1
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

# The bytes that the file or folder $1 takes on a diskette of clusters of $2
# bytes, in whole clusters: each file its own, each folder its entries', 32
# bytes each with its "." and "..". Nothing when $1 does not exist.
taken() {
    [ -e "$1" ] || { echo 0; return; }
    find "$1" -printf '%y\t%s\t%h\t%p\n' | awk -F '\t' -v top="$1" -v cluster="$2" '
        function clusters(bytes) { return int((bytes + cluster - 1) / cluster) * cluster }
        $4 != top { entries[$3]++ }
        $1 == "f" { sum += clusters($2) }
        $1 == "d" { folders[$4] = 1 }
        END { for (folder in folders) sum += clusters((entries[folder] + 2) * 32); print sum + 0 }'
}

# Whether the files of FOLDER ($1) named on the standard input, oldest first,
# fit in IMAGE ($2) in place of the versions it holds. When they do not, names
# by how many bytes they are too many, then the files that do not fit: copied
# oldest first, each one that finds too little room left.
shortfall() {
    cluster="$(minfo -i "$2" :: | awk '/^sector size:/ { s = $3 } /^cluster size:/ { c = $3 } END { print s * c }')"
    free="$(mdir -i "$2" ::/ | sed -n 's/ bytes free$//p' | tr -d ' ')"
    held="$(mktemp -d)"
    mcopy -n -s -i "$2" ::/ "$held" 2>/dev/null || true
    while IFS= read -r name; do
        printf '%s\t%s\t%s\n' "$(taken "$1/$name" "$cluster")" "$(taken "$held/$name" "$cluster")" "$name"
    done | awk -F '\t' -v room="$free" '
        { needed[NR] = $1; name[NR] = $3; total += $1; room += $2 }
        END {
            if (total <= room) exit
            over = total - room
            for (i = 1; i <= NR; i++)
                if (needed[i] <= room) room -= needed[i]; else unfit = unfit " " name[i]
            print over unfit
        }'
    rm -rf "$held"
}

# Moves FOLDER to the first free name of FOLDER.not-in-image,
# FOLDER.not-in-image.2 and on, and names it; a FOLDER without a file stays.
# No later run reads it or removes it.
set_aside() {
    [ -n "$(ls -A "$1" 2>/dev/null)" ] || return 0
    aside="$1.not-in-image"
    number=1
    while [ -e "$aside" ]; do
        number=$((number + 1))
        aside="$1.not-in-image.$number"
    done
    mv "$1" "$aside"
    echo "$aside"
}

put_in() {
    if ! readable "$2"; then
        set_aside "$1"
        exit "$unreadable"
    fi
    missing="$(lacking "$1" "$2")"
    [ -n "$missing" ] || return 0
    short="$(echo "$missing" | shortfall "$1" "$2")"
    if [ -n "$short" ]; then
        aside="$(set_aside "$1")"
        echo "${short%% *} bytes too many (not fitting: ${short#* }); none was copied, and $1 was moved to $aside"
        exit "$does_not_fit"
    fi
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
    readable "$1" || exit "$unreadable"
    rm -rf "$2.new"
    mkdir -p "$2.new"
    mcopy -n -s -i "$1" ::/ "$2.new" || { rm -rf "$2.new"; exit 1; }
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
