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
#   diskette_image.sh put-in FOLDER IMAGE   puts into IMAGE the files of
#                                           FOLDER it lacks and names them
#   diskette_image.sh take-out IMAGE FOLDER makes FOLDER afresh from IMAGE
#
# put-in is all or nothing: it puts the files into a copy beside IMAGE, which
# takes IMAGE's place only when mtools reads it back whole with every file of
# FOLDER. Otherwise IMAGE stays as it was and put-in fails with 3: it moves
# FOLDER aside (see set_aside) and says why, which files and where FOLDER
# went: the files do not fit (by how many bytes, or entries of the root
# folder, they are too many), or mtools did not put them in whole. put-in and
# take-out fail with 4 when IMAGE is not a whole diskette, and say why: its
# file is not as long as its boot sector says, or mtools cannot read it.
# put-in then moves FOLDER aside and names where it went, when it holds any
# file.
set -e
does_not_fit=3
not_a_whole_diskette=4

# Made beside its place, the image takes its name only when whole.
blank() {
    rm -f "$1.new"
    mkfs.fat -C "$1.new" 1440 >/dev/null || { rm -f "$1.new"; exit 1; }
    mv "$1.new" "$1"
}

# The unsigned number of $3 bytes, least significant first, at byte $2 of
# the file $1.
number_at() {
    od --endian=little -An -tu"$3" -j"$2" -N"$3" "$1" | tr -d ' '
}

# What keeps IMAGE from being a whole diskette, in a few words, or nothing:
# mtools reads its allocation table and root folder, and its file is as long
# as its boot sector's sector count gives. mtools reads a file cut short as if zeros
# followed, and takes no note of bytes after the diskette's end.
not_whole() {
    if ! complaint="$(mdir -i "$1" ::/ 2>&1 >/dev/null)"; then
        echo "mtools cannot read it: $(echo "$complaint" | head -n 1)"
        return
    fi
    sectors="$(number_at "$1" 19 2)"
    [ "$sectors" -ne 0 ] || sectors="$(number_at "$1" 32 4)"
    expected=$(($(number_at "$1" 11 2) * sectors))
    size="$(stat -c %s "$1")"
    [ "$size" -eq "$expected" ] || echo "it is $size bytes long, where its boot sector gives $expected"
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

# The entries of a folder that the name $1 takes: one for a name of eight
# characters and an extension of three that DOS allows, each part in one
# case, and one more for each 13 characters of a long name besides. A
# character outside ASCII counts as a long name's, as many times as it has
# bytes: some take one entry, in the code page of the diskette.
entries_awk='
function entries(name,    dot, base, extension) {
    dot = index(name, ".")
    base = dot ? substr(name, 1, dot - 1) : name
    extension = dot ? substr(name, dot + 1) : ""
    if (length(base) <= 8 && length(extension) <= 3 &&
        toupper(name) ~ /^[A-Z0-9!#$%&\047()@^_`{}~-]+(\.[A-Z0-9!#$%&\047()@^_`{}~-]+)?$/ &&
        (base == toupper(base) || base == tolower(base)) &&
        (extension == toupper(extension) || extension == tolower(extension)))
        return 1
    return 1 + int((length(name) + 12) / 13)
}'

# The bytes that the file or folder $1 takes on a diskette of clusters of $2
# bytes, in whole clusters: each file its own, each folder its entries', 32
# bytes each with its "." and "..". Nothing when $1 does not exist.
taken() {
    [ -e "$1" ] || { echo 0; return; }
    find "$1" -printf '%y\t%s\t%h\t%p\t%f\n' | awk -F '\t' -v top="$1" -v cluster="$2" "$entries_awk"'
        function clusters(bytes) { return int((bytes + cluster - 1) / cluster) * cluster }
        $4 != top { used[$3] += entries($5) }
        $1 == "f" { sum += clusters($2) }
        $1 == "d" { folders[$4] = 1 }
        END { for (folder in folders) sum += clusters((used[folder] + 2) * 32); print sum + 0 }'
}

# The entries of the root folder of IMAGE that are free, deleted ones with
# them: a diskette's root folder has a fixed number of entries, which lie
# after its file allocation tables.
free_root_entries() {
    sector="$(number_at "$1" 11 2)"
    start=$(($(number_at "$1" 14 2) + $(number_at "$1" 16 1) * $(number_at "$1" 22 2)))
    count="$(number_at "$1" 17 2)"
    od -An -v -tu1 -w32 -j $((start * sector)) -N $((count * 32)) "$1" |
        awk -v count="$count" '$1 != 0 && $1 != 229 { used++ } END { print count - used }'
}

# Whether the files of FOLDER ($1) named on the standard input, oldest first,
# fit in IMAGE ($2) in place of the versions it holds, in clusters and in
# entries of the root folder. When they do not, says by how many bytes or
# entries they are too many, then names the files that do not fit: copied
# oldest first, each one that finds too little room left.
shortfall() {
    cluster="$(minfo -i "$2" :: | awk '/^sector size:/ { s = $3 } /^cluster size:/ { c = $3 } END { print s * c }')"
    free="$(mdir -i "$2" ::/ | sed -n 's/ bytes free$//p' | tr -d ' ')"
    held="$(mktemp -d)"
    mcopy -n -s -i "$2" ::/ "$held" 2>/dev/null || true
    while IFS= read -r name; do
        if [ -e "$held/$name" ]; then in_image=yes; else in_image=no; fi
        printf '%s\t%s\t%s\t%s\n' "$(taken "$1/$name" "$cluster")" "$(taken "$held/$name" "$cluster")" "$in_image" "$name"
    done | awk -F '\t' -v room="$free" -v entry_room="$(free_root_entries "$2")" "$entries_awk"'
        {
            needed[NR] = $1; room += $2; total += $1; name[NR] = $4
            # A file that replaces its own older version takes its entries.
            entries_needed[NR] = $3 == "yes" ? 0 : entries($4)
            total_entries += entries_needed[NR]
        }
        END {
            over = total - room
            over_entries = total_entries - entry_room
            if (over <= 0 && over_entries <= 0) exit
            for (i = 1; i <= NR; i++)
                if (needed[i] <= room && entries_needed[i] <= entry_room) {
                    room -= needed[i]
                    entry_room -= entries_needed[i]
                } else
                    unfit = unfit " " name[i]
            if (over > 0) said = over " bytes"
            if (over_entries > 0) said = said (said ? " and " : "") over_entries " entries of the root folder"
            print said " too many (not fitting:" unfit ")"
        }'
    rm -rf "$held"
}

# Puts the files of FOLDER ($1) named on the standard input, oldest first,
# into $2, each in place of the version it holds, then reads $2 back. Says
# what went wrong and fails when mtools complained, or cannot read $2 back as
# a whole diskette, or $2 lacks a file after: mtools may answer success for a
# copy that found no room, and one that took the last cluster of a folder can
# leave the diskette unreadable.
copy_in() {
    said="$(mktemp)"
    while IFS= read -r name; do
        mdeltree -i "$2" "::/$name" 2>/dev/null || mdel -i "$2" "::/$name" 2>/dev/null || true
        if ! mcopy -o -s -i "$2" "$1/$name" ::/ >/dev/null 2>"$said" || [ -s "$said" ]; then break; fi
    done
    complaint="$(head -n 1 "$said")"
    rm -f "$said"
    [ -n "$complaint" ] || complaint="$(not_whole "$2")"
    if [ -z "$complaint" ]; then
        lacked="$(lacking "$1" "$2" | paste -sd ' ')"
        complaint="${lacked:+the copy lacks $lacked}"
    fi
    [ -n "$complaint" ] || return 0
    echo "$complaint"
    return 1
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

# Moves FOLDER ($1) aside, says why its files are not in the image ($2) and
# ends with status $3.
refuse() {
    aside="$(set_aside "$1")"
    echo "$2${aside:+; none was copied, and $1 was moved to $aside}"
    exit "$3"
}

put_in() {
    rm -f "$2.new"
    why="$(not_whole "$2")"
    [ -z "$why" ] || refuse "$1" "$why" "$not_a_whole_diskette"
    missing="$(lacking "$1" "$2")"
    [ -n "$missing" ] || return 0
    short="$(echo "$missing" | shortfall "$1" "$2")"
    [ -z "$short" ] || refuse "$1" "they do not fit: $short" "$does_not_fit"
    cp "$2" "$2.new"
    if ! why="$(echo "$missing" | copy_in "$1" "$2.new")"; then
        rm -f "$2.new"
        refuse "$1" "mtools did not put them in whole ($why): $(echo "$missing" | paste -sd ' ')" "$does_not_fit"
    fi
    sync "$2.new"
    mv "$2.new" "$2"
    echo "$missing" | paste -sd ' '
}

# Made beside its place, the folder takes its name only when whole: a folder
# cut short would hold files that the image holds whole, and the next run
# would take them for files a wizard wrote.
take_out() {
    why="$(not_whole "$1")"
    [ -z "$why" ] || { echo "$why"; exit "$not_a_whole_diskette"; }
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
