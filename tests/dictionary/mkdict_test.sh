#!/bin/sh
# Checks mkdict on a small word list: which lines become words, the order
# the engine's merge relies on, and the capital/lower-case duplicate rule.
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
long29=abcdefghijklmnopqrstuvwxyzabc
long30=abcdefghijklmnopqrstuvwxyzabcd
printf '%s\n' zebra Apple aardvark abbey Polish polish Zeus Zeus "Bob's" \
	"it's" "Baha'i" "o'clock" "$long29" "$long30" 1st -dash "two words" "" \
	> "$dir/list"
printf 'Bart\303\263k\ncrlf\r\ntab\tx\nlast-without-newline' >> "$dir/list"

cat > "$dir/expected" <<END
aardvark
abbey
$long29
Apple
Baha'i
crlf
last-without-newline
o'clock
polish
zebra
Zeus
END

if ! "$mkdict" "$dir/list" "$dir/DICTIONARY"; then
	echo "FAIL: mkdict exited with $?"; fail=1
elif ! cmp -s "$dir/expected" "$dir/DICTIONARY"; then
	echo "FAIL: word file differs (expected, got):"
	diff "$dir/expected" "$dir/DICTIONARY"; fail=1
fi

# Standard output gives the same file; no stray temporary file is left.
"$mkdict" "$dir/list" > "$dir/stdout"
cmp -s "$dir/expected" "$dir/stdout" || { echo "FAIL: stdout output differs"; fail=1; }
[ ! -e "$dir/DICTIONARY.tmp" ] || { echo "FAIL: temporary file left"; fail=1; }

# A missing source is an error, and the output file is not touched.
echo keep > "$dir/old"
if "$mkdict" "$dir/missing" "$dir/old" 2>/dev/null; then
	echo "FAIL: missing source accepted"; fail=1
fi
[ "$(cat "$dir/old")" = keep ] || { echo "FAIL: output changed on error"; fail=1; }

exit $fail
