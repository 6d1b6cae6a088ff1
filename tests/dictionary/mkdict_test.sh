#!/bin/sh
# Checks mkdict on two small word lists: which lines become words and how
# they are folded, the order the engine's merge relies on, the capital and
# folded repeats across lists, and the count of what each rule dropped or
# folded.
# usage: mkdict_test.sh MKDICT
set -u
mkdict=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

# Source lines, and why each is kept, folded or dropped:
#   zebra Apple aardvark abbey   order by lowered text: aardvark abbey Apple
#   Polish polish                one line, the lower-case one
#   Zeus Zeus                    repeated capital word: once, with capital
#   Bob's it's Jesus'            possessives: dropped
#   I'd can't they're            contractions: dropped
#   Xi'an o'clock                apostrophes taken out: Xian oclock
#   O'Brien d'Estaing            ... and the capital after it lowered:
#                                Obrien Destaing, written as names
#   café Ångström Bartók naïve   accents folded: cafe Angstrom Bartok naive
#   McCarthy iPhone              inner capitals lowered: Mccarthy Iphone
#   MySQL OKed kHz               capitals side by side, no vowel: dropped
#   crlf<CR>                     carriage return ignored
#   29 and 30 characters         only the first kept
#   1st -dash "two words" ""     no initial letter, blank inside, empty
#   tab<TAB>x                    control character: not a word
#   well-known R2D2 AT&T Ωmega   other characters: dropped
#   caf<Latin-1 é>               broken UTF-8: dropped
#   a I x A                      single letters: only a and I
#   HTML OK Sn dB                all capitals, two letters with a capital
#   ox ls ts                     two letters: only those on the list
# and in a second list:
#   Zebra abbey cafe             repeats of the first list: once
long29=abcdefghijklmnopqrstuvwxyzabc
long30=abcdefghijklmnopqrstuvwxyzabcd
printf '%s\n' zebra Apple aardvark abbey Polish polish Zeus Zeus "Bob's" \
	"it's" "Jesus'" "I'd" "can't" "they're" "Xi'an" "o'clock" "O'Brien" \
	"d'Estaing" McCarthy iPhone MySQL OKed kHz "$long29" "$long30" 1st -dash \
	"two words" "" well-known R2D2 'AT&T' a I x A HTML OK Sn dB ox ls ts \
	> "$dir/list"
printf 'caf\303\251\n\303\205ngstr\303\266m\nBart\303\263k\nna\303\257ve\n' >> "$dir/list"
printf '\316\251mega\ncaf\351\ncrlf\r\ntab\tx\n' >> "$dir/list"
printf 'Zebra\nabbey\ncafe\nlastline' > "$dir/list2"

cat > "$dir/expected" <<END
a
aardvark
abbey
$long29
Angstrom
Apple
Bartok
cafe
crlf
Destaing
I
Iphone
lastline
Mccarthy
naive
Obrien
oclock
ox
polish
Xian
zebra
Zeus
END

cat > "$dir/counts" <<END
mkdict: 22 words written
        5 dropped: not a word (empty, blank inside, no initial letter)
        5 dropped: other characters (digits, hyphens, signs, other scripts)
        3 dropped: possessives ('s)
        3 dropped: contractions (I'd, can't)
        2 dropped: single letters other than a and I
        2 dropped: all capitals (AA, HTML)
        2 dropped: two letters with a capital (Sn, Hz, dB)
        2 dropped: two letters not on the list of two-letter words (ls, ts)
        3 dropped: capitals side by side or no vowel (MySQL, OKed, kHz)
        1 dropped: over 29 characters
        4 folded: accents (cafe, epee)
        4 folded: apostrophes taken out (Obrien, Xian)
        4 folded: inner capitals lowered (Mccarthy, Iphone)
        5 repeats (the same word again, folded or with a capital)
        0 kept: clipped words of the abbreviation lists (app, intro)
        0 passed over: other abbreviations (abbr, mph, Dr)
END

if ! "$mkdict" -v -o "$dir/DICTIONARY" "$dir/list" "$dir/list2" 2>"$dir/stderr"; then
	echo "FAIL: mkdict exited with $?"; fail=1
elif ! cmp -s "$dir/expected" "$dir/DICTIONARY"; then
	echo "FAIL: word file differs (expected, got):"
	diff "$dir/expected" "$dir/DICTIONARY"; fail=1
fi

cmp -s "$dir/counts" "$dir/stderr" || {
	echo "FAIL: counts differ (expected, got):"; diff "$dir/counts" "$dir/stderr"; fail=1; }

# Clipped words of an abbreviation list: kept when written in lower case
# with a vowel and typed by players: their plural in the words (app, bio;
# intros with -es after o; admins only in the plurals list) or a WordNet
# lemma (tech); not abbr, mph (no vowel), Dr, e.g., nor cit (cites is no
# plural of it); admin, potato and tech are new (app, bio and mag are
# words of the list already).
printf '%s\n' app apps bio bios potatoes mag zebra > "$dir/words"
printf '%s\n' app bio potato tech admin abbr mph Dr e.g. cit zebra bio mag > "$dir/abbreviations"
echo admins > "$dir/plurals"
printf 'cites\n' >> "$dir/words"
mkdir "$dir/wordnet"
echo "tech n 1 0 1 0 00000000" > "$dir/wordnet/index.noun"
"$mkdict" -v -c "$dir/abbreviations" -p "$dir/plurals" -w "$dir/wordnet" "$dir/words" \
	> "$dir/clipped" 2> "$dir/stderr"
got=$(tr '\n' ' ' < "$dir/clipped")
[ "$got" = "admin app apps bio bios cites mag potato potatoes tech zebra " ] ||
	{ echo "FAIL: clipped words: $got"; fail=1; }
if ! grep -q "^ *3 kept: clipped" "$dir/stderr" || ! grep -q "^ *5 passed over" "$dir/stderr"; then
	echo "FAIL: clipped counts: $(cat "$dir/stderr")"; fail=1
fi

# Standard output gives the same file, silently; no stray temporary file.
"$mkdict" "$dir/list" "$dir/list2" > "$dir/stdout" 2>"$dir/stderr"
[ ! -s "$dir/stderr" ] || { echo "FAIL: output on stderr without -v"; fail=1; }
cmp -s "$dir/expected" "$dir/stdout" || { echo "FAIL: stdout output differs"; fail=1; }
for left in "$dir"/*.tmp; do
	[ ! -e "$left" ] || { echo "FAIL: temporary file left: $left"; fail=1; }
done

# A missing source is an error, and the output file is not touched.
echo keep > "$dir/old"
if "$mkdict" -o "$dir/old" "$dir/list" "$dir/missing" 2>/dev/null; then
	echo "FAIL: missing source accepted"; fail=1
fi
[ "$(cat "$dir/old")" = keep ] || { echo "FAIL: output changed on error"; fail=1; }
# So is a run without a list, or with an unknown option.
for args in "" "-x $dir/list" "-o"; do
	# shellcheck disable=SC2086
	if "$mkdict" $args >/dev/null 2>&1; then echo "FAIL: mkdict $args accepted"; fail=1; fi
done

exit $fail
