#!/bin/sh
# A word list named by a relative path (-DDICT_LIST=words.txt) is taken from
# the folder cmake was started in, and the build makes the dictionary from
# it, also when cmake runs again by itself from the build folder. The build
# has no WordNet: it goes on without definitions, and says so.
# usage: relative_list.sh SOURCE_DIR
set -u
src=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
	echo "relative-list: FAIL: $*" >&2
	[ -f "$dir/log" ] && tail -n 20 "$dir/log" >&2
	exit 1
}
mkdir "$dir/here"
printf 'quokka\nwombat\n' >"$dir/here/words.txt"
cd "$dir/here" || exit 1
cmake -S "$src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
	-DDICT_LIST=words.txt -DWORDNET_DIR="$dir/no-wordnet" >"$dir/log" 2>&1 || fail "cmake"
grep -q "No WordNet in $dir/no-wordnet" "$dir/log" || fail "cmake does not say the build has no WordNet"
cmake --build "$dir/build" --target dictionary >>"$dir/log" 2>&1 || fail "the build"
[ "$(cat "$dir/build/run/.dictionary/DICTIONARY")" = "$(printf 'quokka\nwombat')" ] ||
	fail "the dictionary holds: $(cat "$dir/build/run/.dictionary/DICTIONARY")"
[ ! -e "$dir/build/run/definitions" ] || fail "definitions made without WordNet"
# cmake again, from the build folder, as a changed CMakeLists makes it.
cd "$dir/build" && cmake . >>"$dir/log" 2>&1 || fail "cmake again"
echo "relative-list: ok"
