#!/bin/sh
# The real 2wordmill where nothing can show it: no DISPLAY or a wrong one,
# no TERM, no terminal (a session of its own, input from /dev/null), no
# frame buffer here. Each way it says "2wordmill: no display" on stderr and
# nothing else, writes nothing on stdout, and ends with status 1, in a
# clean environment as a fresh machine's too. An option it does not know,
# or a word after its options, gives the usage line and status 1 before it
# looks for a display.
# usage: nodisplay.sh RUN_DIR
set -u
run=$(cd "$1" && pwd -P) || exit 1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# A copy alone, which ends before it would look for its files.
cp "$run/2wordmill" "$tmp/" || exit 1
run=$tmp
fail() {
	echo "nodisplay: FAIL: $*" >&2
	exit 1
}
path=/usr/bin:/bin
# check WANT_ERR ENV...: 2wordmill run with exactly that environment (and
# the arguments in ARGS) writes WANT_ERR alone on stderr, ends with 1.
check() {
	want=$1
	shift
	# shellcheck disable=SC2086 # ARGS: words
	(cd "$run" && exec env -i "$@" timeout 20 setsid ./2wordmill ${ARGS:-}) \
		</dev/null >"$tmp/out" 2>"$tmp/err"
	status=$?
	[ "$status" -eq 1 ] || fail "with $* ${ARGS:-}: status $status"
	[ ! -s "$tmp/out" ] || fail "with $* ${ARGS:-}: on stdout: $(head -c 200 "$tmp/out" | od -c | head -3)"
	[ "$(cat "$tmp/err")" = "$want" ] || fail "with $* ${ARGS:-}: on stderr: $(cat "$tmp/err")"
}
for env in "PATH=$path" "PATH=$path TERM=xterm" "PATH=$path TERM=dumb" \
	"PATH=$path DISPLAY=:4242" "PATH=$path TERM=xterm DISPLAY=nowhere:0" \
	"PATH=$path HOME=$tmp TERM=linux"; do
	# shellcheck disable=SC2086 # words
	check "2wordmill: no display" $env
done
# A driver asked for that cannot start says why, in SDL's words.
check "Unable to init SDL: No available video device" "PATH=$path" SDL_VIDEODRIVER=x11
usage="Usage : 2wordmill [--scale N] [-h | --help | --version]"
for ARGS in --no-such -x "--scale 0" "--scale 17" "--scale two" --scale extra; do
	check "$usage" "PATH=$path"
done
echo "nodisplay: ok"
