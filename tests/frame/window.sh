#!/bin/sh
# Runs the window tests (WindowTest.cpp) in an Xvfb of 1920x1080 of their
# own.
# usage: window.sh WINDOW_TESTS
set -u
work=$(mktemp -d) || exit 1
. "$(dirname "$0")/../poll.sh"
. "$(dirname "$0")/../xwindow.sh"
trap 'x_stop; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
x_start 24 "$work" 1920x1080 || { echo "window: Xvfb did not start" >&2; exit 1; }
"$1"
