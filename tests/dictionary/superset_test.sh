#!/bin/sh
# Checks that the large list holds every word of the main one, as the build
# made them: each entry of DICTIONARY is in LARGE as it stands, or, a name
# there, as a word in lower case (Bach in DICTIONARY, bach in LARGE: a word
# written both ways is written once, in lower case). None is the other way
# round: a word of DICTIONARY is no name in LARGE.
# usage: superset_test.sh RUN_DIR
set -u
dir=$1/.dictionary
for list in DICTIONARY LARGE; do
	[ -s "$dir/$list" ] || { echo "FAIL: $dir/$list is missing or empty"; exit 1; }
done
awk '
	FNR == NR { large[$0] = 1; next }
	!($0 in large) {
		word = tolower(substr($0, 1, 1)) substr($0, 2)
		if (word != $0 && word in large)
			lowered++
		else {
			missing++
			if (missing <= 10)
				shown = shown " " $0
		}
	}
	END {
		printf "superset: %d words of DICTIONARY, %d of them names that LARGE has as words\n",
			FNR, lowered
		if (missing) {
			printf "FAIL: %d words of DICTIONARY are not in LARGE:%s\n", missing, shown
			exit 1
		}
	}' "$dir/LARGE" "$dir/DICTIONARY"
