#!/bin/sh
# Removes build folders but for what a player wrote into their run folders:
# run/.settings, run/keys and the files of run/.dictionary that the build
# does not make (SUPP, a word list of one's own). Those stay where they are,
# neither moved nor copied, so that a clean cut short loses none of them;
# folders left empty go.
#
#   usage: tools/clean.sh DIR...
set -u
status=0
for dir in "$@"; do
	[ -d "$dir" ] || continue
	# From inside, so that no character of DIR means anything to find.
	(
		cd "$dir" || exit 1
		find . -depth -mindepth 1 ! \( -path ./run -o -path ./run/.settings \
			-o -path ./run/keys -o -path ./run/.dictionary \
			-o \( -path './run/.dictionary/*' ! -path ./run/.dictionary/DICTIONARY \
			! -path ./run/.dictionary/LARGE \) \) -exec rm -rf -- {} + || exit 1
		rmdir run/.dictionary run 2>/dev/null
		kept=$(find run -mindepth 1 ! -type d 2>/dev/null | sed 's|^run/||' | sort | tr '\n' ' ' | sed 's/ $//')
		[ -z "$kept" ] || echo "clean: kept the player's files in $dir/run: $kept"
	) || status=1
	rmdir -- "$dir" 2>/dev/null
done
exit $status
