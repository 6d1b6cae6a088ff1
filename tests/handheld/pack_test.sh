#!/bin/sh
# Packs a cross build for the card (tools/handheld/pack.sh) and checks the
# zip against the build: exactly the run folder's files (every word list,
# the definitions and WordNet's licence when the build made them), the
# programs
# executable and the engine answering like the built one (under the
# emulator), the data files as the build made them, no file of the player's
# (SUPP, .settings, keys), so that a new card unpacked over the old folder
# keeps them, and a launcher that starts 2wordmill from its own folder
# wherever it is called.
#
#   usage: pack_test.sh PACK_SCRIPT ARCH BUILD_DIR EMULATOR...
set -u
pack=$1
arch=$2
build=$(cd "$3" && pwd)
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip=$work/wordmill.zip
fail() { echo "pack-test: FAIL: $*"; exit 1; }

sh "$pack" "$arch" "$build" "$zip" || fail "cannot pack"
cd "$work" && unzip -q "$zip" || fail "cannot unpack"
lists=$(cd "$build/run" && find .dictionary SCOWL-LICENSE definitions WORDNET-LICENSE -type f ! -name SUPP 2>/dev/null)
files=$(find wordmill -type f | sort | tr '\n' ' ')
# shellcheck disable=SC2086
expected=$(printf 'wordmill/%s\n' 2wordmill 2wordmill.bmp LICENSE README.txt font wordmill wordmill.sh \
	$lists | sort -u | tr '\n' ' ')
[ "$files" = "$expected" ] || fail "files: $files (expected $expected)"
for f in 2wordmill wordmill wordmill.sh; do
	[ -x "wordmill/$f" ] || fail "$f is not executable"
done
for f in font 2wordmill.bmp $lists; do
	cmp -s "wordmill/$f" "$build/run/$f" || fail "$f differs from the build's"
done
grep -q '@NEEDS@' wordmill/README.txt && fail "README.txt does not say what the device needs"

# The stripped engine against the built one, both from the unpacked folder.
for search in "-l c+o+s+o+d" "-a listen 2" "-D geese"; do
	# shellcheck disable=SC2086
	packed=$(cd wordmill && "$@" ./wordmill $search)
	# shellcheck disable=SC2086
	built=$(cd wordmill && "$@" "$build/run/wordmill" $search)
	[ -n "$packed" ] || [ ! -f wordmill/definitions ] || fail "wordmill $search: nothing"
	[ "$packed" = "$built" ] || fail "wordmill $search: $packed"
done

# An update: the new card unpacked over a folder the player has used keeps
# their words, settings and keys, and brings the new programs.
mkdir -p old/wordmill/.dictionary
for f in .dictionary/SUPP .settings keys; do
	echo "mine $f" >"old/wordmill/$f"
done
echo old >old/wordmill/wordmill
(cd old && unzip -qo "$zip") || fail "cannot unpack over the old folder"
for f in .dictionary/SUPP .settings keys; do
	[ "$(cat "old/wordmill/$f")" = "mine $f" ] || fail "the update replaced $f"
done
cmp -s old/wordmill/wordmill wordmill/wordmill || fail "the update kept the old engine"

# The launcher, from elsewhere, with a 2wordmill that tells where it runs.
printf '#!/bin/sh\npwd\n' > wordmill/2wordmill
where=$(cd / && sh "$work/wordmill/wordmill.sh")
[ "$where" = "$work/wordmill" ] || fail "the launcher started 2wordmill in $where"
echo "pack-test: ok"
