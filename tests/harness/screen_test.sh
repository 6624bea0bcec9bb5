#!/bin/sh
# Checks that a screen the harness starts stays as it is when its last client
# leaves, as a test's programs and the drivers' xdotool calls leave it all the
# time: a screen that started afresh then would drop the connections made
# meanwhile, and a program connecting then would find no display. A mark that
# one client sets on the root window must be there for each client after it.
# The screen is one of its own, ended with the test.
#
#   screen_test.sh HARNESS_SCRIPTS WORK_DIR
set -e
HARNESS_DIR="$2"
rm -rf "$HARNESS_DIR"
mkdir -p "$HARNESS_DIR"
. "$1/environment.sh"
start_screen 24 "$HARNESS_DIR/display" "$HARNESS_DIR/xvfb.pid"
trap 'kill "$(cat "$HARNESS_DIR/xvfb.pid")"' EXIT
display=":$(cat "$HARNESS_DIR/display")"

xprop -display "$display" -root -f ZN_HARNESS_MARK 8s -set ZN_HARNESS_MARK kept
for client in 1 2 3; do
    mark="$(xprop -display "$display" -root ZN_HARNESS_MARK 2>&1)" || true
    case "$mark" in
        *'"kept"'*) ;;
        *) echo "FAIL: client $client after the first found the screen started afresh: $mark"; exit 1 ;;
    esac
done
echo "the root window's mark outlived $client clients"
