#!/bin/sh
# Checks the word lists the build made, DICTIONARY and LARGE, against the
# rules mkdict keeps: every entry ASCII letters with at most the first a
# capital, so that `wordmill -l` finds it by its own letters in lower case
# (the engine lowers the first letter and compares the rest as it stands);
# single letters a and I alone; two-letter entries only those on mkdict's
# list; no entry twice. The engine loads every entry of each (`-l ''` lists
# the file itself) and finds a sample of them, spread over the file, by
# their letters. Then the words players asked for, and anagrams without
# letter plurals.
# usage: lists_test.sh RUN_DIR MKDICT
set -u
run=$1
mkdict=$2
engine=$(cd "$run" && pwd)/wordmill
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }

# The two-letter words mkdict keeps: every pair of letters through it.
for a in a b c d e f g h i j k l m n o p q r s t u v w x y z; do
	for b in a b c d e f g h i j k l m n o p q r s t u v w x y z; do
		echo "$a$b"
	done
done > "$dir/pairs"
"$mkdict" "$dir/pairs" > "$dir/two"
[ "$(wc -l < "$dir/two")" -gt 50 ] || say "mkdict keeps $(wc -l < "$dir/two") two-letter words"

# search LIST ARGS...: the engine's output on LIST alone.
search() {
	list=$1
	shift
	(cd "$dir/$list" && "$engine" "$@")
}

for list in DICTIONARY LARGE; do
	file=$run/.dictionary/$list
	[ -s "$file" ] || { say "$list is missing or empty"; continue; }
	mkdir -p "$dir/$list/.dictionary"
	ln -s "$(cd "$(dirname "$file")" && pwd)/$list" "$dir/$list/.dictionary/DICTIONARY"

	bad=$(grep -vxE '[A-Za-z][a-z]{0,28}' "$file" | head -n 5 | tr '\n' ' ')
	[ -z "$bad" ] || say "$list: entries not findable by their letters: $bad"
	bad=$(grep -xE '[A-Za-z]' "$file" | grep -vxE 'a|I' | head -n 5 | tr '\n' ' ')
	[ -z "$bad" ] || say "$list: single letters: $bad"
	bad=$(grep -xE '[A-Za-z]{2}' "$file" | grep -vxF -f "$dir/two" | head -n 5 | tr '\n' ' ')
	[ -z "$bad" ] || say "$list: two-letter entries off the list: $bad"
	bad=$(tr 'A-Z' 'a-z' < "$file" | sort | uniq -d | head -n 5 | tr '\n' ' ')
	[ -z "$bad" ] || say "$list: entries twice: $bad"

	search "$list" -l '' > "$dir/all"
	cmp -s "$dir/all" "$file" || say "$list: -l '' does not list the file as it stands"
	step=$(($(wc -l < "$file") / 40 + 1))
	awk -v step="$step" 'NR % step == 1' "$file" > "$dir/sample"
	while read -r word; do
		got=$(search "$list" -l "$(echo "$word" | tr 'A-Z' 'a-z')")
		[ "$got" = "$word" ] || say "$list: -l finds '$got' for $word"
	done < "$dir/sample"
done

# The words players asked for.
for word in cafe epee tsar learnt spelt alp; do
	[ "$(search DICTIONARY -l $word)" = $word ] || say "DICTIONARY lacks $word"
done
# Clipped words players type, from the abbreviation lists; not the
# abbreviations themselves.
for word in app intro tech stat mag bio bot rad prelim admin vocab aw; do
	[ "$(search DICTIONARY -l $word)" = $word ] || say "DICTIONARY lacks $word"
done
for word in abbr adj bldg hwy mph etc; do
	[ -z "$(search DICTIONARY -l $word)" ] || say "DICTIONARY holds $word"
done
for word in erne olio adit ogee qi jo etui cafe tsar alp; do
	[ "$(search LARGE -l $word)" = $word ] || say "LARGE lacks $word"
done

# Anagrams: every short word in them is a word, and the one-word ones stay.
search DICTIONARY -a listen 2 > "$dir/two-words"
bad=$(cut -c 6- "$dir/two-words" | tr ' ' '\n' | grep -xE '[A-Za-z]{1,2}' |
	grep -vxF -e a -e I -f "$dir/two" | sort -u | tr '\n' ' ')
[ -z "$bad" ] || say "-a listen 2 has: $bad"
[ -s "$dir/two-words" ] || say "-a listen 2 found nothing"
got=$(search DICTIONARY -a listen 1 | cut -c 6- | tr '\n' ' ')
for word in enlist inlets listen silent tinsel; do
	case " $got" in *" $word "*) ;; *) say "-a listen 1 lacks $word: $got" ;; esac
done
# The definitions the build made: a word, an inflected one; -H hides the
# words every sense of which is offensive, not those with other senses.
if [ -f "$run/definitions" ]; then
	got=$(cd "$run" && ./wordmill -D geese | head -n 1)
	[ "$got" = goose ] || say "-D geese gives $got"
	[ "$(cd "$run" && ./wordmill -D dream | wc -l)" -ge 3 ] || say "-D dream gives too little"
	for word in wop wops kike dago wetback motherfucker; do
		[ -z "$(cd "$run" && ./wordmill -H -l $word)" ] || say "-H keeps $word"
		[ "$(cd "$run" && ./wordmill -l $word)" = $word ] || say "DICTIONARY lacks $word"
	done
	for word in black boy queen tool suit; do
		[ "$(cd "$run" && ./wordmill -H -l $word)" = $word ] || say "-H hides $word"
	done
fi
[ $fail = 0 ] && echo "lists: ok"
exit $fail
