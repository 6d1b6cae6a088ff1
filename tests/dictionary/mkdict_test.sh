#!/bin/sh
# Checks mkdict on two small word lists: which lines become words, the order
# the engine's merge relies on, the capital/lower-case duplicate rule across
# lists, and the count of what each rule dropped.
# usage: mkdict_test.sh MKDICT
set -u
mkdict=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

# Source lines, and why each is kept or dropped:
#   zebra Apple aardvark abbey   order by lowered text: aardvark abbey Apple
#   Polish polish                one line, the lower-case one
#   Zeus Zeus                    repeated capital word: once, with capital
#   Bob's it's                   possessives: dropped
#   Baha'i o'clock               apostrophe not before a final s: kept
#   crlf<CR>                     carriage return ignored
#   29 and 30 characters         only the first kept
#   Bartók                       non-ASCII: dropped
#   1st -dash "two words" ""     not starting with a letter / blank inside
#   tab<TAB>x                    control character: dropped
#   a I x A                      single letters: only a and I
#   HTML AT&T ox Sn Oz           all capitals, two letters with a capital:
#                                dropped; two small letters: kept
# and in a second list:
#   Zebra abbey                  repeats of the first list: once
long29=abcdefghijklmnopqrstuvwxyzabc
long30=abcdefghijklmnopqrstuvwxyzabcd
printf '%s\n' zebra Apple aardvark abbey Polish polish Zeus Zeus "Bob's" \
	"it's" "Baha'i" "o'clock" "$long29" "$long30" 1st -dash "two words" "" \
	> "$dir/list"
printf 'Bart\303\263k\ncrlf\r\ntab\tx\na\nI\nx\nA\nHTML\nAT&T\nox\nSn\nOz\n' >> "$dir/list"
printf 'Zebra\nabbey\nlast-without-newline' > "$dir/list2"

cat > "$dir/expected" <<END
a
aardvark
abbey
$long29
Apple
Baha'i
crlf
I
last-without-newline
o'clock
ox
polish
zebra
Zeus
END

cat > "$dir/counts" <<END
mkdict: 14 words written
        6 not a word (empty, blank inside, not ASCII, no initial letter)
        1 over 29 characters
        2 possessives ('s)
        2 single letters other than a and I
        2 all capitals (AA, HTML)
        2 two letters with a capital (Sn, Hz)
        4 repeats (also with and without a capital)
END

if ! "$mkdict" -v -o "$dir/DICTIONARY" "$dir/list" "$dir/list2" 2>"$dir/stderr"; then
	echo "FAIL: mkdict exited with $?"; fail=1
elif ! cmp -s "$dir/expected" "$dir/DICTIONARY"; then
	echo "FAIL: word file differs (expected, got):"
	diff "$dir/expected" "$dir/DICTIONARY"; fail=1
fi

cmp -s "$dir/counts" "$dir/stderr" || {
	echo "FAIL: counts differ (expected, got):"; diff "$dir/counts" "$dir/stderr"; fail=1; }

# Standard output gives the same file, silently; no stray temporary file.
"$mkdict" "$dir/list" "$dir/list2" > "$dir/stdout" 2>"$dir/stderr"
[ ! -s "$dir/stderr" ] || { echo "FAIL: output on stderr without -v"; fail=1; }
cmp -s "$dir/expected" "$dir/stdout" || { echo "FAIL: stdout output differs"; fail=1; }
[ ! -e "$dir/DICTIONARY.tmp" ] || { echo "FAIL: temporary file left"; fail=1; }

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
