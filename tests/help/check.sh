#!/bin/sh
# Runs a program's --help or --version where no window can open (no
# DISPLAY, and SDL's X11 driver asked for, so that starting SDL fails): it
# must answer on standard output alone, with status 0.
# usage: check.sh PATTERN COMMAND...   (PATTERN: grep -E, the first line)
set -u
pattern=$1
shift
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY SDL_VIDEODRIVER=x11 "$@" >"$out" 2>"$err"
status=$?
fail() {
	echo "help: FAIL: $*" >&2
	cat "$out" "$err" >&2
	exit 1
}
[ "$status" = 0 ] || fail "ended with status $status"
[ ! -s "$err" ] || fail "wrote on standard error"
head -n 1 "$out" | grep -Eq -- "$pattern" || fail "the first line is not /$pattern/"
