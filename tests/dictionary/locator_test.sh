#!/bin/sh
# Checks that a search and -D read the same files: a run from a folder
# without word files reads the player's run folder, its HIDE too, for -l as
# for -D; a run folder moved (XDG_DATA_HOME) takes its HIDE with it, and a
# folder of word files of its own reads its own HIDE instead. The
# definitions come from mkdefs on a WordNet of one word.
# usage: locator_test.sh MKDEFS WORDMILL
set -u
. "$(dirname "$0")/scaffold.sh"
mkdefs=$(absolute "$1")
wordmill=$(absolute "$2")

# A WordNet of one noun, goose, whose data line starts at offset 0.
wn=$dir/wordnet
mkdir -p "$wn"
echo "00000000 05 n 01 goose 0 000 | web-footed long-necked birds" > "$wn/data.noun"
echo "goose n 1 0 1 0 00000000" > "$wn/index.noun"
for pos in verb adj adv; do : > "$wn/data.$pos"; : > "$wn/index.$pos"; done
for pos in noun verb adj adv; do : > "$wn/$pos.exc"; done
printf 'gander\ngoose\n' > "$dir/words"
"$mkdefs" -w "$wn" -o "$dir/definitions" "$dir/words" 2> "$dir/err" ||
	say "mkdefs: $(cat "$dir/err")"

# folder DIR: a run folder at DIR, its HIDE holding goose.
folder() {
	mkdir -p "$1/.dictionary"
	cp "$dir/words" "$1/.dictionary/DICTIONARY"
	echo goose > "$1/.dictionary/HIDE"
	cp "$dir/definitions" "$1/definitions"
}
gloss="goose
  n. web-footed long-necked birds"
# agree WHERE LIST MEANING [ENV...]: -H -l 'g*' and -H -D goose, run from
# WHERE with the environment ENV, print LIST and MEANING.
agree() {
	where=$1 list=$2 meaning=$3
	shift 3
	got=$(cd "$where" && env "$@" "$wordmill" -H -l 'g*')
	[ "$got" = "$list" ] || say "-H -l 'g*' in $where ($*): $got"
	got=$(cd "$where" && env "$@" "$wordmill" -H -D goose)
	[ "$got" = "$meaning" ] || say "-H -D goose in $where ($*): $got"
}
mkdir -p "$dir/empty" "$dir/own/.dictionary"
folder "$dir/home/.local/share/wordmill"
agree "$dir/empty" gander "" HOME="$dir/home"
# Moved: the HIDE of the folder XDG_DATA_HOME names, not HOME's.
folder "$dir/xdg/wordmill"
: > "$dir/home/.local/share/wordmill/.dictionary/HIDE"
agree "$dir/empty" gander "" HOME="$dir/home" XDG_DATA_HOME="$dir/xdg"
mv "$dir/xdg/wordmill/.dictionary/HIDE" "$dir/home/.local/share/wordmill/.dictionary/HIDE"
agree "$dir/empty" "gander
goose" "$gloss" HOME="$dir/home" XDG_DATA_HOME="$dir/xdg"
# A folder of its own word files: its own HIDE (none here), not the run
# folder's; the definitions still the run folder's.
cp "$dir/words" "$dir/own/.dictionary/DICTIONARY"
agree "$dir/own" "gander
goose" "$gloss" HOME="$dir/home"
[ $fail = 0 ] && echo "locator: ok"
exit $fail
