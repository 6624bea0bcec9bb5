#!/bin/sh
# Starts the test run's environment: the base Wine prefix (made when missing)
# with its server kept alive for the whole run, and a virtual screen for the
# tests that open windows.
set -e
HARNESS_DIR="$1"
mkdir -p "$HARNESS_DIR"
. "$(dirname "$0")/environment.sh"

start_screen 24 "$display_file" "$HARNESS_DIR/xvfb.pid"

# The server and Wine's desktop take the screen from the environment they start in.
export DISPLAY=":$(cat "$display_file")"
make_prefix "$base_prefix"
start_server "$base_prefix"
