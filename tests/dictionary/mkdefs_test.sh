#!/bin/sh
# Checks mkdefs on a small WordNet of its own, and `wordmill -D` and `-H` on
# the file it makes: the senses ordered by tagged count (cntlist.rev), each
# definition whole and what follows it (examples) as fits, none cut inside
# quotes, WordNet's capitals, acronyms last; base forms by WordNet's
# morphy (exceptions first, the first suffix rule that gives a lemma, none
# on -ss or two letters, -ful nouns), for the parts of speech it reaches;
# and the words -H hides: every sense in an offensive usage domain (marked
# for the whole synset or for one of its words), or on the hide list, but
# for those it keeps; -H -D without the senses of those domains.
# usage: mkdefs_test.sh MKDEFS WORDMILL
set -u
mkdefs=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
wordmill=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
wn=$dir/wordnet
mkdir -p "$wn" "$dir/run/.dictionary"

# lay POS: data.POS and index.POS from the data lines POS.data and the
# index lines POS.index of $wn; {name} stands for the byte offset of the
# data line that begins with {name} (the offsets are 8 digits).
lay() {
	n=$(wc -l < "$wn/$1.data")
	cat "$wn/$1.data" "$wn/$1.index" | awk '
	{ lines[NR] = $0 }
	END {
		at = 0
		for (i = 1; i <= NR; i++) {
			if (match(lines[i], /^\{[a-z0-9_]+\}/))
				off[substr(lines[i], 2, RLENGTH - 2)] = at
			l = lines[i]
			while (match(l, /\{[a-z0-9_]+\}/))
				l = substr(l, 1, RSTART - 1) "XXXXXXXX" substr(l, RSTART + RLENGTH)
			at += length(l) + 1
		}
		for (i = 1; i <= NR; i++) {
			l = lines[i]
			while (match(l, /\{[a-z0-9_]+\}/))
				l = substr(l, 1, RSTART - 1) sprintf("%08d", off[substr(l, RSTART + 1, RLENGTH - 2)]) \
					substr(l, RSTART + RLENGTH)
			print l
		}
	}' > "$wn/$1.all"
	head -n "$n" "$wn/$1.all" > "$wn/data.$1"
	tail -n +"$((n + 1))" "$wn/$1.all" > "$wn/index.$1"
}

# Nouns: two domains; goose with three senses (two are kept), the first
# with examples after ";"; wop all in a domain; tool only in part; jerk and
# twerp share a synset whose domain pointer is twerp's alone (0200);
# a gloss longer than 70 characters.
long="a word whose gloss runs on and on well past the seventy characters that a line of the list holds"
cat > "$wn/noun.data" <<END
  1 This database is a fixture of the test, in WordNet's form.
{slur} 10 n 02 ethnic_slur 0 slur 0 000 | a slur on a people
{obsc} 10 n 01 obscenity 0 000 | an obscene word
{goose1} 05 n 01 goose 0 000 | web-footed long-necked birds; "a flock of geese"
{goose2} 18 n 02 goose 1 fool 0 000 | a man who is a stupid incompetent fool
{goose3} 13 n 01 goose 2 000 | the flesh of a goose
{dream} 09 n 01 dream 0 000 | a series of mental images during sleep
{wop} 18 n 01 wop 0 001 ;u {slur} n 0000 | offensive term for a person of Italian descent
{tool1} 06 n 01 tool 0 000 | an implement used in a vocation
{tool2} 08 n 01 tool 0 001 ;u {obsc} n 0000 | obscene term for penis
{jerk} 18 n 02 jerk 0 twerp 0 001 ;u {slur} n 0200 | a dull stupid fatuous person
{saw} 06 n 01 saw 0 000 | a hand tool with a toothed blade
{long} 06 n 01 longword 0 000 | $long
{long2} 06 n 01 longword 0 000 | $long; "$long"
{paris} 15 n 01 Paris 0 000 | the capital of France; "an example"
{mark} 10 n 01 mark 0 000 |  a sign (\`;') that joins clauses; "a quoted; example"
{or1} 15 n 01 OR 0 000 | a state in the west
{or2} 04 n 01 or 0 000 | a gold colour in heraldry
{bos} 05 n 01 bos 0 000 | a genus of cattle
{u} 14 n 01 u 0 000 | a letter
{hand} 08 n 01 hand 0 000 | the end of the arm
{handful} 23 n 01 handful 0 000 | a small amount
END
cat > "$wn/verb.data" <<END
{dream} 36 v 01 dream 0 000 | have a daydream
{see} 39 v 01 see 0 000 | perceive by sight
{goosev} 35 v 01 goose 0 000 | pinch playfully
{code} 32 v 01 code 0 000 | attach a code to
{cod} 32 v 01 cod 0 000 | fool or hoax
END
cat > "$wn/adj.data" <<END
{good} 00 a 01 good 0 000 | having desirable qualities
{big} 00 s 01 big(a) 0 000 | above average in size
END
printf '%s\n' "  1 a licence line" \
	"ethnic_slur n 1 0 1 0 {slur}" "obscenity n 1 0 1 0 {obsc}" \
	"goose n 3 0 3 0 {goose1} {goose2} {goose3}" "fool n 1 0 1 0 {goose2}" \
	"dream n 1 0 1 0 {dream}" "wop n 1 0 1 0 {wop}" \
	"tool n 2 0 2 0 {tool1} {tool2}" "jerk n 1 0 1 0 {jerk}" \
	"twerp n 1 0 1 0 {jerk}" "saw n 1 0 1 0 {saw}" \
	"longword n 2 0 2 0 {long} {long2}" "paris n 1 0 1 0 {paris}" \
	"mark n 1 0 1 0 {mark}" "or n 2 0 2 0 {or1} {or2}" "bos n 1 0 1 0 {bos}" \
	"u n 1 0 1 0 {u}" "hand n 1 0 1 0 {hand}" \
	"handful n 1 0 1 0 {handful}" > "$wn/noun.index"
printf '%s\n' "dream v 1 0 1 0 {dream}" "see v 1 0 1 0 {see}" \
	"goose v 1 0 1 0 {goosev}" "code v 1 0 1 0 {code}" "cod v 1 0 1 0 {cod}" > "$wn/verb.index"
printf '%s\n' "good a 1 0 1 0 {good}" "big a 1 0 1 0 {big}" > "$wn/adj.index"
: > "$wn/adv.data"
: > "$wn/adv.index"
for pos in noun verb adj adv; do lay $pos; done
echo "geese goose" > "$wn/noun.exc"
echo "saw see" > "$wn/verb.exc"
echo "better good" > "$wn/adj.exc"
: > "$wn/adv.exc"
# Tagged counts: dream's verb more used than its noun; the acronym OR more
# used than or, yet after it.
printf '%s\n' "dream%2:36:00:: 1 30" "dream%1:09:00:: 1 5" "or%1:15:00:: 1 9" \
	> "$wn/cntlist.rev"

# The word lists: dream only inflected; names and scores as the engine
# reads them; words WordNet lacks.
printf '%s\n' better boss coded dreams dreamed Geese handsful jerk longword \
	mark or Paris saw tool twerp us wop wops xyzzy > "$dir/run/.dictionary/DICTIONARY"
printf '%s\n' big "Fool 2" > "$dir/LARGE"

# A hide list, as mkhide makes it: xyzzy hidden, twerp kept.
printf '%s\n' xyzzy +twerp > "$dir/hidelist"
if ! "$mkdefs" -v -w "$wn" -x "$dir/hidelist" -o "$dir/run/definitions" "$dir/run/.dictionary/DICTIONARY" \
	"$dir/LARGE" 2> "$dir/err"; then
	say "mkdefs failed: $(cat "$dir/err")"
fi
grep -q "^ *3 words hidden by -H" "$dir/err" || say "mkdefs -v counts: $(cat "$dir/err")"

# define WORD EXPECTED [OPTION]: what -D prints, status 0.
define() {
	got=$(cd "$dir/run" && "$wordmill" ${3:+"$3"} -D "$1")
	status=$?
	[ "$got" = "$2" ] || say "-D $1 ${3:-}: got
$got
expected
$2"
	[ $status = 0 ] || say "-D $1: status $status"
}
nl='
'
goose="goose${nl}  n. web-footed long-necked birds; \"a flock of geese\"${nl}  n. a man who is a stupid incompetent fool${nl}  n. the flesh of a goose"
# geese reaches the noun alone; the most used sense first; a definition
# whole, then what follows it as fits; WordNet's capitals; no blank before
# a gloss, none cut inside its quotes; acronyms last; morphy's first rule
# only, none on -ss or two letters, -ful nouns.
define geese "$goose"
define GEESE "$goose"
define goose "$goose${nl}  v. pinch playfully"
define dreams "dream${nl}  v. have a daydream${nl}  n. a series of mental images during sleep"
define dreamed "dream${nl}  v. have a daydream"
define saw "saw${nl}  n. a hand tool with a toothed blade${nl}see${nl}  v. perceive by sight"
define better "good${nl}  adj. having desirable qualities"
define big "big${nl}  adj. above average in size"
define fool "fool${nl}  n. a man who is a stupid incompetent fool"
define longword "longword${nl}  n. $long${nl}  n. $long"
define paris "Paris${nl}  n. the capital of France; \"an example\""
define mark "mark${nl}  n. a sign (\`;') that joins clauses; \"a quoted; example\""
define or "or${nl}  n. a gold colour in heraldry${nl}  n. a state in the west"
define coded "code${nl}  v. attach a code to"
define boss ""
define us ""
define handsful "handful${nl}  n. a small amount"
define xyzzy ""
define "" ""
define "no-word" ""
define wop "wop${nl}  n. offensive term for a person of Italian descent"
define wop "" -H
# -H -D: no sense in a hiding domain.
define tool "tool${nl}  n. an implement used in a vocation${nl}  n. obscene term for penis"
define tool "tool${nl}  n. an implement used in a vocation" -H

# -H: the words whose every sense is marked (wop, wops; twerp is kept) and
# those of the hide list (xyzzy), and those of HIDE in any case; without
# -H, all.
all=$(cd "$dir/run" && "$wordmill" -l '*' | tr '\n' ' ')
[ "$all" = "better boss coded dreams dreamed Geese handsful jerk longword mark or Paris saw tool twerp us wop wops xyzzy " ] ||
	say "-l '*': $all"
got=$(cd "$dir/run" && "$wordmill" -H -l '*' | tr '\n' ' ')
[ "$got" = "better boss coded dreams dreamed Geese handsful jerk longword mark or Paris saw tool twerp us " ] || say "-H -l '*': $got"
printf 'GEESE\nxyzzy 3\r\n' > "$dir/run/.dictionary/HIDE"
got=$(cd "$dir/run" && "$wordmill" -H -s 'eegsexyzzy' | tr '\n' ' ')
[ "$got" = "" ] || say "-H with HIDE: $got"
got=$(cd "$dir/run" && "$wordmill" -s 'eegsexyzzy' | tr '\n' ' ')
[ "$got" = "Geese xyzzy " ] || say "HIDE without -H: $got"
define geese "" -H

# A file cut short, or with places out of range, or glosses of code words
# alone: -D reads it without a crash.
cp "$dir/run/definitions" "$dir/good"
for damage in cut places codes; do
	case $damage in
	cut) head -c 60 "$dir/good" > "$dir/run/definitions" ;;
	places) { head -c 8 "$dir/good"; awk 'BEGIN { for (i = 0; i < 4200; i++) printf "\377" }'; } \
		> "$dir/run/definitions" ;;
	codes) # every byte of the glosses a code word
		cp "$dir/good" "$dir/run/definitions"
		at=$(od -An -t u4 -j 24 -N 8 "$dir/good" | awk '{ print $1 " " $2 }')
		awk -v n="${at#* }" 'BEGIN { for (i = 0; i < n; i++) printf "\200" }' |
			dd of="$dir/run/definitions" bs=1 seek="${at% *}" conv=notrunc 2>/dev/null
		got=$(cd "$dir/run" && "$wordmill" -D goose | sed -n 2p)
		case $got in "  n. "[a-z]*" "[a-z]*) ;; *) say "codes not written out: $got" ;; esac ;;
	esac
	for word in goose geese zzzzzz aaaaa; do
		(cd "$dir/run" && "$wordmill" -D "$word" > /dev/null 2>&1)
		status=$?
		[ $status -le 1 ] || say "-D $word on a damaged file ($damage): status $status"
	done
done

# Without a definitions file -D says so and fails; so does one of another
# kind, which -H cannot trust either.
rm "$dir/run/definitions"
(cd "$dir/run" && HOME=$dir/none "$wordmill" -D goose > "$dir/out" 2> "$dir/err")
status=$?
if [ $status != 1 ] || [ -s "$dir/out" ] || ! grep -q "no definitions file" "$dir/err"; then
	say "-D without definitions: status $status, $(cat "$dir/out" "$dir/err")"
fi
echo "goose" > "$dir/run/definitions"
for run in "-D goose" "-H -l xyzzy"; do
	# shellcheck disable=SC2086
	(cd "$dir/run" && HOME=$dir/none "$wordmill" $run > "$dir/out" 2> "$dir/err")
	status=$?
	if [ $status != 1 ] || [ -s "$dir/out" ] || ! grep -q "cannot use the definitions file" "$dir/err"; then
		say "$run on a foreign definitions file: status $status, $(cat "$dir/out" "$dir/err")"
	fi
done
# mkdefs refuses a folder without WordNet, and leaves no file.
if "$mkdefs" -w "$dir/none" -o "$dir/defs" "$dir/LARGE" 2>/dev/null || [ -e "$dir/defs" ]; then
	say "mkdefs without WordNet"
fi
[ $fail = 0 ] && echo "mkdefs: ok"
exit $fail
