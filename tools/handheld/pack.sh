#!/bin/sh
# Packs a handheld build for the card.
#
#   usage: tools/handheld/pack.sh BUILD_DIR OUT.zip   the run folder, zipped
#          tools/handheld/pack.sh BUILD_DIR OUT       the engine alone
#
# The zip holds one folder, wordmill/: both programs, stripped, with their
# data files as the build made them, an empty .dictionary/SUPP, the
# launcher wordmill.sh and README.txt.
set -eu
build=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

case $out in
*.zip) ;;
*)
	"$strip" -o "$out" "$build/run/wordmill"
	exit 0
	;;
esac

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir=$stage/wordmill
mkdir -p "$dir/.dictionary"
"$strip" -o "$dir/2wordmill" "$build/run/2wordmill"
"$strip" -o "$dir/wordmill" "$build/run/wordmill"
cp "$build/run/font" "$build/run/2wordmill.bmp" "$dir/"
cp "$build/run/.dictionary/DICTIONARY" "$dir/.dictionary/"
: > "$dir/.dictionary/SUPP"
cp "$here/wordmill.sh" "$here/README.txt" "$dir/"
chmod 755 "$dir/wordmill.sh" "$dir/2wordmill" "$dir/wordmill"
rm -f "$out"
(cd "$stage" && zip -qrX "$out" wordmill)
