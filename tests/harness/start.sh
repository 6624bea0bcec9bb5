#!/bin/sh
# Starts the test run's environment: the base Wine prefix (made when missing)
# with its server kept alive for the whole run, and a virtual screen for the
# tests that open windows.
set -e
HARNESS_DIR="$1"
mkdir -p "$HARNESS_DIR"
. "$(dirname "$0")/environment.sh"

if ! [ -f "$display_file" ] || ! xdpyinfo -display ":$(cat "$display_file")" >/dev/null 2>&1; then
    rm -f "$display_file"
    # -displayfd makes Xvfb pick a free display number and print it when ready.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file.new" >/dev/null 2>&1 &
    echo $! > "$HARNESS_DIR/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$display_file.new" ] && break
        sleep 0.1
    done
    tr -d '\n' < "$display_file.new" > "$display_file"
    rm -f "$display_file.new"
fi

# The server and Wine's desktop take the screen from the environment they start in.
export DISPLAY=":$(cat "$display_file")"
make_prefix "$base_prefix"
start_server "$base_prefix"
