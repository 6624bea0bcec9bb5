#!/bin/sh
# Ends what start.sh and the drive fixtures started: every prefix's Wine server
# and the virtual screen.
HARNESS_DIR="$1"
. "$(dirname "$0")/environment.sh"

for prefix in "$HARNESS_DIR"/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null
done
if [ -f "$HARNESS_DIR/xvfb.pid" ]; then
    kill "$(cat "$HARNESS_DIR/xvfb.pid")" 2>/dev/null
    rm -f "$HARNESS_DIR/xvfb.pid" "$display_file"
fi
# The full-disk file systems that run-test.sh mounted under the test directories.
for mount in $(findmnt -rn -o TARGET | grep "^$(dirname "$HARNESS_DIR")/tests/work/"); do
    umount "$mount" 2>/dev/null
done
exit 0
