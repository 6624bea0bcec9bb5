#!/bin/sh
# Stands in for Wine's registry tool in the harness's own tests:
#
#   registry_stand_in.sh add KEY /v NAME /d VALUE /f
#   registry_stand_in.sh delete KEY /v NAME /f
#
# edits the registry files of $WINEPREFIX (system.reg for HKLM, user.reg for
# HKCU) as Wine's server writes them. The first $STAND_IN_REG_LOST edits of a
# prefix ("all": every one) do nothing and answer 0, as a Wine program does
# that Wine ended at its start.
set -e
verb="$1"
key="$2"
name="$4"
value=
[ "$verb" = delete ] || value="$6"

edits="$WINEPREFIX/.stand-in-registry-edits"
count=$(($(cat "$edits" 2>/dev/null || echo 0) + 1))
echo "$count" >"$edits"
lost="${STAND_IN_REG_LOST:-0}"
[ "$lost" != all ] || exit 0
[ "$count" -gt "$lost" ] || exit 0

case "$key" in
    HKLM\\*) file="$WINEPREFIX/system.reg" ;;
    HKCU\\*) file="$WINEPREFIX/user.reg" ;;
esac
touch "$file"
section="[$(printf '%s' "${key#*\\}" | sed 's/\\/\\\\/g')]" entry="\"$name\"=" value="$value" awk '
    BEGIN { section = ENVIRON["section"]; entry = ENVIRON["entry"]; value = ENVIRON["value"] }
    index($0, section " ") == 1 || $0 == section {
        inside = found = 1
        print
        if (value != "") print entry "\"" value "\""
        next
    }
    /^\[/ { inside = 0 }
    inside && index($0, entry) == 1 { next }
    { print }
    END { if (!found && value != "") printf "\n%s 0\n%s\"%s\"\n", section, entry, value }' "$file" >"$file.new"
mv "$file.new" "$file"
