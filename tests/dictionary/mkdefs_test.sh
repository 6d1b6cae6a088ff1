#!/bin/sh
# Checks mkdefs on a small WordNet of its own, and `wordmill -D` and `-H` on
# the file it makes: senses of each part of speech up to the limit, glosses
# without their examples and cut at a blank, base forms through the
# exception lists and the suffix rules (also of words the lists have only
# inflected), and the words every sense of which is in an offensive usage
# domain, marked for the whole synset or for one of its words.
# usage: mkdefs_test.sh MKDEFS WORDMILL
set -u
. "$(dirname "$0")/scaffold.sh"
mkdefs=$(absolute "$1")
wordmill=$(absolute "$2")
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
END
cat > "$wn/verb.data" <<END
{dream} 36 v 01 dream 0 000 | have a daydream
{see} 39 v 01 see 0 000 | perceive by sight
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
	"longword n 1 0 1 0 {long}" > "$wn/noun.index"
printf '%s\n' "dream v 1 0 1 0 {dream}" "see v 1 0 1 0 {see}" > "$wn/verb.index"
printf '%s\n' "good a 1 0 1 0 {good}" "big a 1 0 1 0 {big}" > "$wn/adj.index"
: > "$wn/adv.data"
: > "$wn/adv.index"
for pos in noun verb adj adv; do lay $pos; done
echo "geese goose" > "$wn/noun.exc"
echo "saw see" > "$wn/verb.exc"
echo "better good" > "$wn/adj.exc"
: > "$wn/adv.exc"

# The word lists: dream only inflected; names and scores as the engine
# reads them; words WordNet lacks.
printf '%s\n' better dreams dreamed Geese jerk longword saw tool twerp \
	wop wops xyzzy > "$dir/run/.dictionary/DICTIONARY"
printf '%s\n' big "Fool 2" > "$dir/LARGE"

if ! "$mkdefs" -v -w "$wn" -o "$dir/run/definitions" "$dir/run/.dictionary/DICTIONARY" \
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
goose="goose${nl}  n. web-footed long-necked birds${nl}  n. a man who is a stupid incompetent fool"
define geese "$goose"
define GEESE "$goose"
define goose "$goose"
define dreams "dream${nl}  n. a series of mental images during sleep${nl}  v. have a daydream"
define dreamed "dream${nl}  n. a series of mental images during sleep${nl}  v. have a daydream"
define saw "saw${nl}  n. a hand tool with a toothed blade${nl}see${nl}  v. perceive by sight"
define better "good${nl}  adj. having desirable qualities"
define big "big${nl}  adj. above average in size"
define fool "fool${nl}  n. a man who is a stupid incompetent fool"
# 66 characters and "...": at most 70
define longword "longword${nl}  n. a word whose gloss runs on and on well past the seventy characters..."
define xyzzy ""
define "" ""
define "no-word" ""
define wop "wop${nl}  n. offensive term for a person of Italian descent"
define wop "" -H

# -H: the words whose every sense is marked (wop, wops, twerp), and those
# of HIDE in any case; without -H, all.
all=$(cd "$dir/run" && "$wordmill" -l '*' | tr '\n' ' ')
[ "$all" = "better dreams dreamed Geese jerk longword saw tool twerp wop wops xyzzy " ] ||
	say "-l '*': $all"
got=$(cd "$dir/run" && "$wordmill" -H -l '*' | tr '\n' ' ')
[ "$got" = "better dreams dreamed Geese jerk longword saw tool xyzzy " ] || say "-H -l '*': $got"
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

# Without a definitions file -D says so and fails; a file of another kind
# is passed over with a line.
rm "$dir/run/definitions"
(cd "$dir/run" && HOME=$dir/none "$wordmill" -D goose > "$dir/out" 2> "$dir/err")
status=$?
if [ $status != 1 ] || [ -s "$dir/out" ] || ! grep -q "no definitions file" "$dir/err"; then
	say "-D without definitions: status $status, $(cat "$dir/out" "$dir/err")"
fi
echo "goose" > "$dir/run/definitions"
(cd "$dir/run" && HOME=$dir/none "$wordmill" -D goose > "$dir/out" 2> "$dir/err")
grep -q "is no definitions file" "$dir/err" || say "a foreign definitions file: $(cat "$dir/err")"
# mkdefs refuses a folder without WordNet, and leaves no file.
if "$mkdefs" -w "$dir/none" -o "$dir/defs" "$dir/LARGE" 2>/dev/null || [ -e "$dir/defs" ]; then
	say "mkdefs without WordNet"
fi
[ $fail = 0 ] && echo "mkdefs: ok"
exit $fail
