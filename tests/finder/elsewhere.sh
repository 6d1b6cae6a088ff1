#!/bin/sh
# The real 2wordmill on SDL's dummy driver, started from a folder that holds
# none of its files: it moves to its own folder, which holds them (a copy
# of the run folder's), and says so on stderr. A copy of the program alone in a folder of
# its own has nowhere to go: it stays and names the files it lacks (the
# window says so too: DrawingTest).
# usage: elsewhere.sh RUN_DIR
set -u
run=$(cd "$1" && pwd -P) || exit 1
name=elsewhere
. "$(dirname "$0")/../scratch.sh"
. "$(dirname "$0")/../poll.sh"
said() { grep -q "$1" "$tmp/err"; }

# start PROGRAM LINE FOLDER: starts PROGRAM from an empty folder, waits for
# LINE on its stderr, checks that it runs in FOLDER and stops it.
mkdir "$tmp/empty" "$tmp/alone"
start() {
	(cd "$tmp/empty" && SDL_VIDEODRIVER=dummy exec "$1") >/dev/null 2>"$tmp/err" &
	pid=$!
	poll 30 said "$2" || fail "$1 did not say \"$2\": $(cat "$tmp/err")"
	where=$(readlink "/proc/$pid/cwd")
	[ "$where" = "$3" ] || fail "$1 runs in $where, not in $3"
	kill "$pid" && wait "$pid" 2>/dev/null
	pid=
}
# A folder of its own with copies of its files: the run folder is the
# player's, whose settings and keys are not to be read here.
mkdir "$tmp/own"
cp "$run/2wordmill" "$run/font" "$run/2wordmill.bmp" "$tmp/own/" || fail "no copies"
start "$tmp/own/2wordmill" "running in $tmp/own, the program's folder" "$tmp/own"
cp "$run/2wordmill" "$tmp/alone/"
start "$tmp/alone/2wordmill" "Unable to open font font" "$tmp/empty"
said "Unable to load bitmap 2wordmill.bmp" || fail "the missing bitmap was not named: $(cat "$tmp/err")"
echo "elsewhere: ok"
