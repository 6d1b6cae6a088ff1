#!/bin/sh
# Checks mkhide on a small Hunspell dictionary of its own: the words whose
# flags hold the never-suggest flag, with the forms of their suffixes (the
# rules' strip, add and conditions, [^aeiou]y and the like), their prefixes
# and, where both classes allow it, the two together; words without the
# flag left out; a reviewed list's words with the engine's forms, and its
# "+word" lines kept. Then a dictionary mkhide cannot read, and one without
# a never-suggest flag.
# usage: mkhide_test.sh MKHIDE
set -u
mkhide=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }

cat > "$dir/xx.aff" <<'END'
SET UTF-8
NOSUGGEST !

PFX U Y 1
PFX U   0     un         .

PFX A N 1
PFX A   0     re         .

SFX S Y 3
SFX S   y     ies        [^aeiou]y
SFX S   0     s          [aeiou]y
SFX S   0     s          [^y]

SFX D N 2
SFX D   0     d          e
SFX D   0     ed         [^e]

SFX M Y 1
SFX M   0     's         .
END
cat > "$dir/xx.dic" <<'END'
6
Blorf/SM!
zibby/SUA!
plonk/SD
crate/D!
gray/S!
quux!
END
cat > "$dir/list" <<'END'
# reviewed
snark
+zibby
+gray
END
if ! "$mkhide" -o "$dir/out" -d "$dir/xx.dic" "$dir/list" 2> "$dir/err"; then
	say "mkhide failed: $(cat "$dir/err")"
fi
expected="blorf
blorf's
blorfs
crate
crated
rezibby
snark
snark's
snarked
snarker
snarkers
snarking
snarks
unzibbies
unzibby
+gray
+gray's
+grayed
+grayer
+grayers
+graying
+grays
+zibbied
+zibbier
+zibbiers
+zibbies
+zibby
+zibby's
+zibbying"
got=$(cat "$dir/out" 2>/dev/null)
[ "$got" = "$expected" ] || say "mkhide's list:
$got
expected
$expected"

# A dictionary that is not there, and one that marks no word.
if "$mkhide" -o "$dir/none" -d "$dir/gone.dic" 2>/dev/null || [ -e "$dir/none" ]; then
	say "mkhide with a missing dictionary"
fi
grep -v NOSUGGEST "$dir/xx.aff" > "$dir/yy.aff"
cp "$dir/xx.dic" "$dir/yy.dic"
if "$mkhide" -o "$dir/none" -d "$dir/yy.dic" 2>/dev/null || [ -e "$dir/none" ]; then
	say "mkhide with a dictionary without a never-suggest flag"
fi
[ $fail = 0 ] && echo "mkhide: ok"
exit $fail
