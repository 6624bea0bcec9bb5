#!/bin/sh
# Checks tools/diskette_image.sh on real images, made by mkfs.fat and written
# by mtools: put-in puts the files of a folder into the image whole or not at
# all, counting the clusters and the root folder's entries they take, and an
# image that is not a whole diskette is refused by put-in and take-out. Where
# a copy must fail part way, a stand-in for mcopy on PATH copies the first
# half of a file with the real mcopy, then is killed as a crash kills it.
#
#   diskette_image_test.sh SOURCE_DIR WORK_DIR
set -e
source="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin"
. "$source/tests/harness/shell_test_helpers.sh"
diskette="$source/tools/diskette_image.sh"
cat >"$work/bin/mcopy" <<EOF
#!/bin/sh
case "\$STAND_IN_BREAKS \$1 \$5" in
    "\${STAND_IN_BREAKS:-none} -o "*/"\$STAND_IN_BREAKS")
        head -c \$((\$(stat -c %s "\$5") / 2)) "\$5" >"$work/cut-short"
        $(command -v mcopy) -o -i "\$4" "$work/cut-short" "::/\$STAND_IN_BREAKS"
        kill -KILL \$\$ ;;
esac
exec $(command -v mcopy) "\$@"
EOF
chmod +x "$work/bin/mcopy"
PATH="$work/bin:$PATH"
unset STAND_IN_BREAKS
image="$work/floppy.img"
files="$work/floppy.files"
free_bytes=1457664

# A blank image whose free room is $1 clusters of 512 bytes: FILLER.BIN takes
# the rest.
image_with_free_clusters() {
    "$diskette" blank "$image"
    head -c $((free_bytes - $1 * 512)) /dev/zero >"$work/FILLER.BIN"
    mcopy -i "$image" "$work/FILLER.BIN" ::/
}

# $1 files of one line each in the folder, named by the pattern $2 (printf's).
files_named() {
    mkdir -p "$files"
    for number in $(seq "$1"); do
        # shellcheck disable=SC2059
        echo "$number" >"$files/$(printf "$2" "$number")"
    done
}

# The folder WIPE of $1 files of a cluster each, with names of 30 characters
# when $2 is long: 20 long names take 82 entries of the folder, 6 clusters.
folder_of() {
    mkdir -p "$files/WIPE"
    for number in $(seq "$1"); do
        if [ "$2" = long ]; then name="$(printf 'a name of thirty characters %03d' "$number")"; else name="F$number"; fi
        echo "$number" >"$files/WIPE/$name"
    done
}

# BIG.DAT of $1 clusters, in the image when $2 is "image" and in the folder
# otherwise, with a byte of its own so that the two differ.
big_file() {
    head -c $(($1 * 512 - 1)) /dev/zero >"$work/BIG.DAT"
    printf '%s' "$2" | head -c 1 >>"$work/BIG.DAT"
    if [ "$2" = image ]; then
        mcopy -o -i "$image" "$work/BIG.DAT" ::/
    else
        mkdir -p "$files"
        cp "$work/BIG.DAT" "$files/BIG.DAT"
    fi
}

# Root entries 1 and 3 deleted among 224 taken, each free alone: a name that
# needs two entries finds two free, but not side by side.
root_with_two_entries_apart() {
    "$diskette" blank "$image"
    files_named 224 'R%d'
    mcopy -i "$image" "$files"/R* ::/
    rm -rf "$files"
    mdel -i "$image" ::/R1 ::/R3
    files_named 1 'Long name %d'
}

# Each case: its name | how the image and the folder are made | put-in's
# status expected | what its line holds. With 0 the image takes the files;
# otherwise it is as it was, byte for byte, and the folder is moved aside.
cases='
more_files_than_the_root_holds|"$diskette" blank "$image"; files_named 230 F%d|3|they do not fit: 6 entries of the root folder too many (not fitting: F*
long_names_more_than_the_root_holds|"$diskette" blank "$image"; files_named 60 "a name of thirty characters %02d"|3|they do not fit: 16 entries of the root folder too many (not fitting: *
long_names_that_fill_the_root|"$diskette" blank "$image"; files_named 56 "a name of thirty characters %02d"|0|*
folder_that_takes_the_last_cluster|image_with_free_clusters 22; folder_of 20|3|mtools did not put them in whole (mtools cannot read it: Cluster # at * too big*): WIPE; none was copied*
folder_with_a_cluster_to_spare|image_with_free_clusters 23; folder_of 20|0|WIPE
folder_of_long_names_a_cluster_short|image_with_free_clusters 25; folder_of 20 long|3|they do not fit: 512 bytes too many (not fitting: WIPE); none was copied*
folder_of_long_names_with_a_cluster_to_spare|image_with_free_clusters 27; folder_of 20 long|0|WIPE
replaces_a_larger_copy_on_a_full_image|image_with_free_clusters 40; big_file 40 image; big_file 10 folder|0|BIG.DAT
replaces_a_smaller_copy_on_a_nearly_full_image|image_with_free_clusters 45; big_file 40 image; big_file 45 folder|0|BIG.DAT
replaces_a_smaller_copy_a_cluster_short|image_with_free_clusters 45; big_file 40 image; big_file 46 folder|3|they do not fit: 512 bytes too many (not fitting: BIG.DAT); none was copied*
root_entries_free_but_apart|root_with_two_entries_apart|3|mtools did not put them in whole (No directory slots): Long name 1; none was copied*
copy_broken_off_part_way|"$diskette" blank "$image"; files_named 3 PART%d.TXT; STAND_IN_BREAKS=PART2.TXT|3|mtools did not put them in whole (*): PART1.TXT PART2.TXT PART3.TXT; none was copied*
'
while IFS='|' read -r case make expected said; do
    [ -n "$case" ] || continue
    rm -rf "$work/case" "$image"* "$files"*
    eval "$make"
    export STAND_IN_BREAKS
    cp "$image" "$work/image-before"
    mkdir -p "$work/case"
    cp -r "$files" "$work/case/files"
    status=0
    line="$("$diskette" put-in "$files" "$image")" || status=$?
    STAND_IN_BREAKS=
    [ "$status" -eq "$expected" ] || fail "status $status, not $expected: $line"
    # shellcheck disable=SC2254
    case "$line" in $said) ;; *) fail "put-in said: $line" ;; esac
    [ "$(find "$work" -maxdepth 1 -name 'floppy.img?*')" = "" ] || fail "left beside the image: $(ls "$work")"
    if [ "$expected" -eq 0 ]; then
        mkdir "$work/case/image"
        mcopy -n -s -i "$image" ::/ "$work/case/image" && fsck.fat -n "$image" >/dev/null &&
            diff -r "$work/case/files" "$work/case/image" -x FILLER.BIN >/dev/null ||
            fail "the image does not hold the folder's files whole"
    else
        cmp -s "$image" "$work/image-before" || fail "the image changed"
        diff -r "$work/case/files" "$files.not-in-image" >/dev/null || fail "the folder was not moved aside whole"
        case "$line" in *"none was copied, and $files was moved to $files.not-in-image") ;;
            *) fail "the line does not name where the folder went: $line" ;; esac
    fi
    echo "$case: status $status"
done <<EOF
$cases
EOF

# Each case: its name | how the image is made from a good one holding a file
# | what put-in and take-out say of it.
images='
cut_short_after_its_folders|truncate -s 100K "$image"|it is 102400 bytes long, where its boot sector gives 1474560
bytes_after_its_end|head -c 512 /dev/zero >>"$image"|it is 1475072 bytes long, where its boot sector gives 1474560
zeros|head -c 36864 /dev/zero >"$image"|mtools cannot read it: init :: non DOS media
'
while IFS='|' read -r case make said; do
    [ -n "$case" ] || continue
    rm -rf "$image"* "$files"*
    "$diskette" blank "$image"
    echo "on the diskette" >"$work/KEPT.TXT"
    mcopy -i "$image" "$work/KEPT.TXT" ::/
    eval "$make"
    mkdir "$files"
    status=0
    line="$("$diskette" put-in "$files" "$image")" || status=$?
    [ "$status" -eq 4 ] && [ "$line" = "$said" ] || fail "put-in of no file: status $status: $line"
    echo "written" >"$files/NEW.TXT"
    status=0
    line="$("$diskette" put-in "$files" "$image")" || status=$?
    [ "$status" -eq 4 ] && [ "$line" = "$said; none was copied, and $files was moved to $files.not-in-image" ] ||
        fail "put-in of a file: status $status: $line"
    status=0
    line="$("$diskette" take-out "$image" "$files")" || status=$?
    [ "$status" -eq 4 ] && [ "$line" = "$said" ] || fail "take-out: status $status: $line"
    ! [ -e "$files" ] || fail "take-out made $files"
    echo "$case: status $status"
done <<EOF
$images
EOF
all_passed
