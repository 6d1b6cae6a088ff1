#!/bin/sh
# The card's launcher (tools/handheld/wordmill.sh) starts 2wordmill in its
# own folder however it is called: by its path from elsewhere, and through a
# link to it (as a menu entry may be), absolute or relative. On a card that
# runs no programs it starts copies from a temporary folder, still in the
# card's folder, names the engine's copy, and leaves no copy behind. A video
# driver inherited from the menu that the card's SDL lacks gives way to the
# card's own (pack.sh names the drivers of a build that brings SDL along).
# usage: launcher_test.sh LAUNCHER
set -u
work=$(cd "$(mktemp -d)" && pwd -P) || exit 1
launcher='' front=''
# What a failed case leaves running goes too.
trap 'kill $launcher $front 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "launcher-test: FAIL: $*"; exit 1; }

mkdir "$work/card" "$work/menu" "$work/tmp"
cp "$1" "$work/card/wordmill.sh"
# The programs tell where they run, the engine they are given and the
# video driver; the engine alone ends as it does without arguments.
cat >"$work/card/2wordmill" <<'END'
#!/bin/sh
echo "$(pwd -P) ${WORDMILL_ENGINE:-none} ${SDL_VIDEODRIVER:-none}"
[ -z "${WORDMILL_ENGINE:-}" ] || [ -x "$WORDMILL_ENGINE" ] || echo "no engine"
END
printf '#!/bin/sh\nexit 1\n' >"$work/card/wordmill"
chmod +x "$work/card/2wordmill" "$work/card/wordmill" "$work/card/wordmill.sh"
ln -s "$work/card/wordmill.sh" "$work/menu/absolute"
ln -s ../card/wordmill.sh "$work/menu/relative"
for call in "$work/card/wordmill.sh" "$work/menu/absolute" "$work/menu/relative"; do
	where=$(cd / && sh "$call" 2>&1)
	[ "$where" = "$work/card none none" ] || fail "called as $call, it started: $where"
done

# No program of the card may run (as on a noexec mount; root too cannot
# run a file that no one may execute).
chmod 644 "$work/card/2wordmill" "$work/card/wordmill"
ran=$(cd / && TMPDIR=$work/tmp sh "$work/menu/relative" 2>&1)
case $ran in
"$work/card $work/tmp/wordmill."*"/wordmill none") ;;
*) fail "on a card that runs no programs, it started: $ran" ;;
esac
[ -z "$(ls "$work/tmp")" ] || fail "copies left behind: $(ls "$work/tmp")"
chmod 755 "$work/card/2wordmill" "$work/card/wordmill"

# The video driver: left as inherited by the launcher as the source has it
# (the device's SDL), set by one that names the card's drivers.
sed 's/^drivers=$/drivers="fbcon dummy"/' "$1" >"$work/card/own-sdl.sh"
for case in "wordmill.sh directfb directfb" "own-sdl.sh directfb fbcon" \
	"own-sdl.sh dummy dummy" "own-sdl.sh fbcon fbcon" "own-sdl.sh - none"; do
	# shellcheck disable=SC2086 # three words
	set -- $case
	if [ "$2" = - ]; then
		ran=$(cd / && env -u SDL_VIDEODRIVER sh "$work/card/$1" 2>&1)
	else
		ran=$(cd / && SDL_VIDEODRIVER=$2 sh "$work/card/$1" 2>&1)
	fi
	[ "$ran" = "$work/card none $3" ] || fail "$1 with SDL_VIDEODRIVER $2: $ran"
done
# A stop passed on: TERM, HUP or INT to the launcher ends the front end it
# started (here one that only says who it is and waits) and the launcher,
# and takes the copies folder away, on a card that runs programs and on
# one that does not.
cat >"$work/card/2wordmill" <<'END'
#!/bin/sh
echo $$ >"$FRONT_PID.new" && mv "$FRONT_PID.new" "$FRONT_PID"
exec sleep 1000
END
# gone PID: it has ended (or is a zombie, ended but not yet reaped).
gone() { ! kill -0 "$1" 2>/dev/null || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
started() { [ -s "$work/front" ]; }
# shellcheck source=tests/poll.sh
. "$(dirname "$0")/../poll.sh"
for mode in 755 644; do
	chmod "$mode" "$work/card/2wordmill" "$work/card/wordmill"
	for sig in TERM HUP INT; do
		rm -f "$work/front"
		# As a menu starts it, INT not ignored (a background child would).
		FRONT_PID=$work/front TMPDIR=$work/tmp env --default-signal=INT sh "$work/card/wordmill.sh" </dev/null >/dev/null 2>&1 &
		launcher=$!
		poll 30 started || fail "mode $mode: the front end did not start"
		front=$(cat "$work/front")
		kill -"$sig" "$launcher"
		poll 30 gone "$launcher" || fail "mode $mode: $sig left the launcher running"
		wait "$launcher" 2>/dev/null
		launcher=
		gone "$front" || fail "mode $mode: $sig to the launcher left the front end running"
		front=
		[ -z "$(ls "$work/tmp")" ] || fail "mode $mode: $sig left copies behind: $(ls "$work/tmp")"
	done
done
echo "launcher-test: ok"
