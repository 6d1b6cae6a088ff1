#!/bin/sh
# Checks what -H hides of the word lists the build made, with the
# definitions file it made: every word of the hide list (mkhide's, from
# Hunspell's never-suggest words and the reviewed list) that a list holds is
# hidden, every word the hide list keeps is shown, as are words WordNet's
# labels alone would hide although their everyday sense is harmless; and a
# plural and its singular agree. Without definitions there is nothing to
# check.
# usage: family_test.sh RUN_DIR HIDE_LIST
set -u
run=$(cd "$1" && pwd)
list=$2
[ -f "$run/definitions" ] || { echo "family: no definitions, nothing to check"; exit 0; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }

for words in DICTIONARY LARGE; do
	mkdir -p "$dir/$words/.dictionary"
	cp "$run/.dictionary/$words" "$dir/$words/.dictionary/DICTIONARY"
	ln -s "$run/definitions" "$dir/$words/definitions"
	(cd "$dir/$words" && HOME=$dir "$run/wordmill" -l '*' | tr 'A-Z' 'a-z' | sort -u) > "$dir/all"
	(cd "$dir/$words" && HOME=$dir "$run/wordmill" -H -l '*' | tr 'A-Z' 'a-z' | sort -u) > "$dir/shown"
	comm -23 "$dir/all" "$dir/shown" > "$dir/hidden"
	grep -v '^+' "$list" | sort -u | comm -12 - "$dir/all" > "$dir/listed"
	missed=$(comm -23 "$dir/listed" "$dir/hidden" | tr '\n' ' ')
	[ -z "$missed" ] || say "$words: -H shows $(echo "$missed" | wc -w) words of the hide list: $missed"
	[ -s "$dir/listed" ] || say "$words holds no word of the hide list"
	sed -n 's/^+//p' "$list" | sort -u | comm -12 - "$dir/hidden" > "$dir/kept"
	[ ! -s "$dir/kept" ] || say "$words: -H hides $(wc -l < "$dir/kept") words the hide list keeps"
	for w in jerry gamin effeminacy; do
		! grep -qx "$w" "$dir/all" || grep -qx "$w" "$dir/shown" || say "$words: -H hides $w"
	done
	# A singular shown and its plural hidden, or the other way round, but
	# for two harmless words whose plural is spelt as another, hidden word.
	awk 'BEGIN { apart["tit"] = apart["pis"] = 1 }
		NR == FNR { hidden[$0] = 1; next }
		{ all[$0] = 1 }
		END {
			for (w in all)
				if ((w "s") in all && !(w in apart) &&
				    ((w in hidden) != ((w "s") in hidden)))
					print w
		}' "$dir/hidden" "$dir/all" > "$dir/split"
	[ ! -s "$dir/split" ] || say "$words: -H splits $(wc -l < "$dir/split") words from their plurals: $(tr "\n" " " < "$dir/split")"
done
[ $fail = 0 ] && echo "family: ok"
exit $fail
