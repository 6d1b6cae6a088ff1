#!/bin/sh
# `make install` into a temporary DESTDIR, a run of the installed launcher
# on SDL's dummy driver, then `make uninstall`. The launcher must prepare the
# user's run folder (links into the install, a SUPP of the user's own that a
# second start keeps) and start the installed front end there.
# usage: run.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
# physical path: /proc shows the front end's folder and program that way
tmp=$(cd "$(mktemp -d)" && pwd -P) || exit 1
pid=
cleanup() {
	[ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
	rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
	echo "install: FAIL: $*" >&2
	exit 1
}
dest=$tmp/dest
prefix=$dest/usr
run=$tmp/home/.local/share/wordmill

make -s -C "$src" install BUILD="$build" DESTDIR="$dest" \
	PREFIX=/usr INSTALLED="$tmp/installed" >"$tmp/make.log" 2>&1 ||
	{ cat "$tmp/make.log" >&2; fail "make install"; }

for f in bin/wordmill bin/2wordmill libexec/wordmill/2wordmill; do
	[ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/wordmill/font share/wordmill/2wordmill.bmp share/wordmill/DICTIONARY \
	share/man/man1/wordmill.1 share/man/man6/2wordmill.6 \
	share/applications/2wordmill.desktop share/icons/hicolor/48x48/apps/2wordmill.png; do
	[ -s "$prefix/$f" ] || fail "$f is not installed"
done
icon=$prefix/share/icons/hicolor/48x48/apps/2wordmill.png
[ "$(identify -format '%m %wx%h' "$icon" 2>&1)" = "PNG 48x48" ] ||
	fail "the icon is not a 48x48 PNG"
entry=$prefix/share/applications/2wordmill.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=2wordmill' "$entry" && grep -qx 'Icon=2wordmill' "$entry" ||
	fail "the desktop entry does not start 2wordmill with its icon"

. "$(dirname "$0")/../poll.sh"
front_end_running() {
	[ "$(readlink "/proc/$pid/exe")" = "$prefix/libexec/wordmill/2wordmill" ] &&
		[ "$(readlink "/proc/$pid/cwd")" = "$run" ]
}
# launch: starts the installed launcher as a user with an empty home, checks
# that it became the front end in the run folder, and stops it.
launch() {
	HOME=$tmp/home SDL_VIDEODRIVER=dummy PATH=$prefix/bin:$PATH \
		env -u XDG_DATA_HOME 2wordmill >"$tmp/app.log" 2>&1 &
	pid=$!
	poll 100 front_end_running || { cat "$tmp/app.log" >&2; fail "the front end did not start in $run"; }
	kill "$pid" && wait "$pid" 2>/dev/null
	pid=
}

mkdir -p "$tmp/home"
launch
for f in 2wordmill wordmill font 2wordmill.bmp .dictionary/DICTIONARY; do
	[ -L "$run/$f" ] && [ -e "$run/$f" ] || fail "$f is not a link into the install"
done
[ -f "$run/.dictionary/SUPP" ] && [ ! -L "$run/.dictionary/SUPP" ] &&
	[ -w "$run/.dictionary/SUPP" ] || fail "SUPP is not the user's own file"
got=$(cd "$run" && ./wordmill -l 'c+o+s+o+d' | tr '\n' ' ')
[ "$got" = "crossroad crossword " ] || fail "the engine in the run folder found: $got"

# The user's words survive a second start.
echo 'zyzzyva 3' > "$run/.dictionary/SUPP"
launch
got=$(cd "$run" && ./wordmill -l zyzzyva)
[ "$got" = "<zyzzyva>" ] || fail "SUPP was not kept: $got"

# The installed engine works from any folder: it reads the user's run
# folder, and without one the install's own word file.
mkdir -p "$tmp/elsewhere"
got=$(cd "$tmp/elsewhere" && HOME=$tmp/home env -u XDG_DATA_HOME "$prefix/bin/wordmill" -l zyzzyva)
[ "$got" = "<zyzzyva>" ] || fail "the engine outside the run folder found: $got"
got=$(cd "$tmp/elsewhere" && HOME=$tmp/nobody env -u XDG_DATA_HOME "$prefix/bin/wordmill" -l 'c+o+s+o+d' | tr '\n' ' ')
[ "$got" = "crossroad crossword " ] || fail "the engine without a run folder found: $got"

make -s -C "$src" uninstall BUILD="$build" INSTALLED="$tmp/installed" >"$tmp/make.log" 2>&1 ||
	{ cat "$tmp/make.log" >&2; fail "make uninstall"; }
left=$(find "$dest" ! -type d)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$prefix/share/wordmill" ] && [ ! -e "$prefix/libexec/wordmill" ] ||
	fail "uninstall left our folders"
echo "install: ok"
