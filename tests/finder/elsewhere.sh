#!/bin/sh
# The real 2wordmill on SDL's dummy driver, started from a folder that holds
# none of its files: it moves to its own folder, which holds them (the run
# folder), and says so on stderr. A copy of the program alone in a folder of
# its own has nowhere to go: it stays and names the files it lacks (the
# window says so too: DrawingTest).
# usage: elsewhere.sh RUN_DIR
set -u
run=$(cd "$1" && pwd -P) || exit 1
tmp=$(cd "$(mktemp -d)" && pwd -P) || exit 1
pid=
cleanup() {
	[ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
	rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
	echo "elsewhere: FAIL: $*" >&2
	exit 1
}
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
start "$run/2wordmill" "running in $run, the program's folder" "$run"
cp "$run/2wordmill" "$tmp/alone/"
start "$tmp/alone/2wordmill" "Unable to open font font" "$tmp/empty"
said "Unable to load bitmap 2wordmill.bmp" || fail "the missing bitmap was not named: $(cat "$tmp/err")"
echo "elsewhere: ok"
