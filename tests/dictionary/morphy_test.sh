#!/bin/sh
# Checks the base forms and parts of speech `wordmill -D` finds, with the
# definitions file the build made from WordNet, against a table of cases
# taken once from WordNet's own `wn WORD -over` (its morphy: the word
# itself where a lemma; its exception bases where it has some, else the
# first suffix rule that gives a lemma; no noun rule on -ss or words of two
# letters; -ful nouns). Each line: the word, then part:base pairs. And the
# definitions of both lists within their budget, 6,000,000 bytes.
# usage: morphy_test.sh RUN_DIR
set -u
run=$(cd "$1" && pwd)
[ -f "$run/definitions" ] || { echo "morphy: no definitions, nothing to check"; exit 0; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail=0
size=$(wc -c < "$run/definitions")
[ "$size" -le 6000000 ] || { echo "FAIL: definitions of $size bytes"; fail=1; }
while read -r word expected; do
	got=$(cd "$run" && HOME=$home ./wordmill -D "$word" | awk '
		/^[^ ]/ { base = tolower($0); next }
		{ p = $1; sub(/\.$/, "", p); p = p == "adj" ? "a" : p == "adv" ? "r" : p
			print p ":" base }' | sort -u | tr '\n' ' ')
	if [ "${got% }" != "$expected" ]; then
		echo "FAIL: -D $word: $got, wn: $expected"
		fail=1
	fi
done <<'END'
saw n:saw v:saw v:see
is v:be
better a:better a:good a:well n:better r:better r:well v:better
geese n:goose
fanciest a:fancy
coded v:code
caned v:cane
boss a:boss n:boss v:boss
discuss v:discuss
us n:us
as n:as r:as
napless 
ironer a:iron
silverer a:silver
handsful n:handful
fast a:fast n:fast r:fast v:fast
well a:well n:well r:well v:well
running a:running n:running v:run
dispossessing v:dispossess
axes n:ax n:axis v:axe
bases n:base n:basis v:base
leaves n:leaf n:leave v:leave
lives n:life v:live
men n:man n:men
women n:woman
children n:child
mice n:mouse
data n:data n:datum
dreamed a:dreamed v:dream
boxes n:box v:box
churches n:church v:church
glasses n:glass n:glasses v:glass
ladies n:lady
flies n:flies n:fly v:fly
studied a:studied v:study
bigger a:big a:bigger
biggest a:big
hopped v:hop
hoping v:hope
was n:wa v:be
were v:be
best a:best a:good n:best r:best r:well v:best
worse a:bad a:worse n:worse r:worse
oxen n:ox n:oxen
feet n:foot
teeth n:teeth n:tooth
i a:i n:i
a n:a
ad n:ad r:ad
ads n:ad
ass n:ass
gases n:gas v:gas
buses n:bus v:bus
hated a:hated v:hate
END
[ $fail = 0 ] && echo "morphy: ok"
exit $fail
