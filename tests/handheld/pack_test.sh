#!/bin/sh
# Packs a cross build for the card (tools/handheld/pack.sh) and checks the
# zip against the build: exactly the run folder's files, the programs
# executable and the engine answering like the built one (under the
# emulator), the data files as the build made them, SUPP empty, and a
# launcher that starts 2wordmill from its own folder wherever it is called.
#
#   usage: pack_test.sh PACK_SCRIPT BUILD_DIR EMULATOR...
set -u
pack=$1
build=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip=$work/wordmill.zip
fail() { echo "pack-test: FAIL: $*"; exit 1; }

sh "$pack" "$build" "$zip" || fail "cannot pack"
cd "$work" && unzip -q "$zip" || fail "cannot unpack"
files=$(find wordmill -type f | sort | tr '\n' ' ')
[ "$files" = "wordmill/.dictionary/DICTIONARY wordmill/.dictionary/SUPP wordmill/2wordmill wordmill/2wordmill.bmp wordmill/README.txt wordmill/font wordmill/wordmill wordmill/wordmill.sh " ] ||
	fail "files: $files"
for f in 2wordmill wordmill wordmill.sh; do
	[ -x "wordmill/$f" ] || fail "$f is not executable"
done
for f in font 2wordmill.bmp .dictionary/DICTIONARY; do
	cmp -s "wordmill/$f" "$build/run/$f" || fail "$f differs from the build's"
done
[ -s wordmill/.dictionary/SUPP ] && fail "SUPP is not empty"

# The stripped engine against the built one, both from the unpacked folder.
for search in "-l c+o+s+o+d" "-a listen 2"; do
	# shellcheck disable=SC2086
	packed=$(cd wordmill && "$@" ./wordmill $search)
	# shellcheck disable=SC2086
	built=$(cd wordmill && "$@" "$build/run/wordmill" $search)
	[ -n "$packed" ] && [ "$packed" = "$built" ] || fail "wordmill $search: $packed"
done

# The launcher, from elsewhere, with a 2wordmill that tells where it runs.
printf '#!/bin/sh\npwd\n' > wordmill/2wordmill
where=$(cd / && sh "$work/wordmill/wordmill.sh")
[ "$where" = "$work/wordmill" ] || fail "the launcher started 2wordmill in $where"
echo "pack-test: ok"
