#!/bin/sh
# What a player wrote into a run folder (SUPP, a word list of their own,
# .settings, keys) outlasts `make clean` and cmake's own clean, while
# everything the build made goes, and a build folder without such files
# goes whole.
# usage: clean_test.sh SOURCE_DIR
set -u
src=$(cd "$1" && pwd) || exit 1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() {
	echo "player-files: FAIL: $*" >&2
	exit 1
}
player="run/.dictionary/SUPP run/.dictionary/MINE run/.settings run/keys"
# lay DIR FILE...: each FILE under DIR, holding its own name.
lay() {
	dir=$1
	shift
	for f in "$@"; do
		mkdir -p "$(dirname "$dir/$f")" || fail "cannot make $dir/$f"
		echo "$f" >"$dir/$f" || fail "cannot write $dir/$f"
	done
}
# kept DIR: the player's files of DIR/run are there as they were.
kept() {
	for f in $player; do
		[ "$(cat "$1/$f" 2>/dev/null)" = "$f" ] || fail "$1/$f was not kept"
	done
}

# make clean, on a copy of the Makefile and its script, so that the build
# folders of this tree stay.
mkdir -p "$tmp/src/tools"
cp "$src/Makefile" "$src/tools/clean.sh" "$tmp/src/tools/" || fail "cannot copy"
mv "$tmp/src/tools/Makefile" "$tmp/src/" || fail "cannot copy"
cd "$tmp/src" || exit 1
made="CMakeCache.txt CMakeFiles/x/y.o run/2wordmill run/wordmill run/font run/2wordmill.bmp
	run/.dictionary/DICTIONARY run/.dictionary/LARGE"
# shellcheck disable=SC2086
lay build $made $player
# shellcheck disable=SC2086
lay build-asan $made
lay build-fuzz corpus/a
for round in 1 2; do
	# Not the build folders a make that runs this test was given.
	env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s clean >"$tmp/clean.log" 2>&1 || { cat "$tmp/clean.log" >&2; fail "make clean ($round)"; }
	kept build
	left=$(cd build && find . ! -type d | sort | tr '\n' ' ')
	# shellcheck disable=SC2086
	want=$(printf './%s\n' $player | sort | tr '\n' ' ')
	[ "$left" = "$want" ] || fail "make clean left in build: $left"
	if [ -e build-asan ] || [ -e build-fuzz ]; then fail "make clean left $(ls -d build-*)"; fi
	grep -q "kept the player's files in build/run" "$tmp/clean.log" || fail "make clean did not say what it kept"
done

# cmake's own clean target, in a build folder of the real tree.
cmake -S "$src" -B "$tmp/b" >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log" >&2; fail "cmake"; }
# shellcheck disable=SC2086
lay "$tmp/b" $player
cmake --build "$tmp/b" --target clean >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log" >&2; fail "cmake's clean"; }
kept "$tmp/b"
echo "player-files: ok"
