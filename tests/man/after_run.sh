#!/bin/sh
# `make run` leaves the manual pages readable from the build, as the README
# says (man -l build/man/wordmill.1): they are made with the run folder.
# Without a display it builds, says so and stops before the front end.
# usage: after_run.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
fail() {
	echo "after-run: FAIL: $*" >&2
	exit 1
}
rm -f "$build/man/wordmill.1" "$build/man/2wordmill.6"
out=$(env -u DISPLAY -u SDL_VIDEODRIVER make -s -C "$src" run BUILD="$build" 2>&1) &&
	fail "make run started without a display"
case $out in
*"needs an X display"*) ;;
*) fail "make run: $out" ;;
esac
for page in wordmill.1 2wordmill.6; do
	man -l "$build/man/$page" >/dev/null 2>&1 || fail "man -l $build/man/$page"
done
echo "after-run: ok"
