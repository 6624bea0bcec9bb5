#!/bin/sh
# Ends what start.sh and the drive fixtures started: every prefix's Wine server
# and the virtual screens.
HARNESS_DIR="$1"
. "$(dirname "$0")/environment.sh"

for prefix in "$HARNESS_DIR"/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null
done
for screen in xvfb:"$display_file" xvfb8:"$display8_file"; do
    pid_file="$HARNESS_DIR/${screen%%:*}.pid"
    if [ -f "$pid_file" ]; then
        kill "$(cat "$pid_file")" 2>/dev/null
        rm -f "$pid_file" "${screen#*:}"
    fi
done
# The full-disk file systems that run-test.sh mounted under the test directories.
for mount in $(findmnt -rn -o TARGET | grep "^$(dirname "$HARNESS_DIR")/tests/work/"); do
    umount "$mount" 2>/dev/null
done
exit 0
