#!/bin/sh
# The card's launcher (tools/handheld/wordmill.sh) starts 2wordmill in its
# own folder however it is called: by its path from elsewhere, and through a
# link to it (as a menu entry may be), absolute or relative.
# usage: launcher_test.sh LAUNCHER
set -u
work=$(cd "$(mktemp -d)" && pwd -P) || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "launcher-test: FAIL: $*"; exit 1; }

mkdir "$work/card" "$work/menu"
cp "$1" "$work/card/wordmill.sh"
printf '#!/bin/sh\npwd -P\n' >"$work/card/2wordmill"
chmod +x "$work/card/2wordmill" "$work/card/wordmill.sh"
ln -s "$work/card/wordmill.sh" "$work/menu/absolute"
ln -s ../card/wordmill.sh "$work/menu/relative"
for call in "$work/card/wordmill.sh" "$work/menu/absolute" "$work/menu/relative"; do
	where=$(cd / && sh "$call" 2>&1)
	[ "$where" = "$work/card" ] || fail "called as $call, it started in: $where"
done
echo "launcher-test: ok"
