#!/bin/sh
# `make install` into a temporary DESTDIR, a run of the installed launcher
# on SDL's dummy driver, then `make uninstall`. The launcher must prepare the
# user's run folder (links into the install, a SUPP of the user's own that a
# second start keeps) and start the installed front end there, replacing
# nothing of the player's, also in a run folder it cannot write (with or
# without SUPP), and follow the XDG rules for XDG_DATA_HOME. Where the file
# system takes no symbolic links (an `ln` that fails as on vfat), it copies
# the files, brings its copies up to the install and leaves the player's.
# --help and --version pass through it to the front end, with no run folder.
# usage: run.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
name=install
. "$(dirname "$0")/../scratch.sh"
# A DESTDIR and a list of installed files with characters that sed and the
# shell would take for their own.
dest="$tmp/de&st"
installed="$tmp/installed files"
prefix=$dest/usr
run=$tmp/home/.local/share/wordmill

make -s -C "$src" install BUILD="$build" DESTDIR="$dest" \
	PREFIX=/usr INSTALLED="$installed" >"$tmp/make.log" 2>&1 ||
	{ cat "$tmp/make.log" >&2; fail "make install"; }

for f in bin/wordmill bin/2wordmill libexec/wordmill/2wordmill; do
	[ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/wordmill/font share/wordmill/2wordmill.bmp share/wordmill/DICTIONARY \
	share/wordmill/LARGE share/man/man1/wordmill.1 share/man/man6/2wordmill.6 \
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
exe=$prefix/libexec/wordmill/2wordmill # what the front end runs from
front_end_running() {
	[ "$(readlink "/proc/$pid/exe")" = "$exe" ] &&
		[ "$(readlink "/proc/$pid/cwd")" = "$want" ]
}
# launch RUN [NAME=VALUE...]: starts the installed launcher from an empty
# folder, as a user whose home is $tmp/home (with these settings), checks
# that it became the front end in the run folder RUN, and stops it. AS runs
# it as another user (setpriv) when set.
launch() {
	want=$1
	shift
	# shellcheck disable=SC2086
	(cd "$tmp/cwd" && exec $AS env -u XDG_DATA_HOME HOME="$tmp/home" \
		SDL_VIDEODRIVER=dummy PATH="$prefix/bin:$PATH" "$@" 2wordmill) \
		>"$tmp/app.log" 2>&1 &
	pid=$!
	poll 30 front_end_running || { cat "$tmp/app.log" >&2; fail "the front end did not start in $want"; }
	kill "$pid" && wait "$pid" 2>/dev/null
	pid=
}
AS=
said() { grep -q "$1" "$tmp/app.log" || fail "the launcher did not say \"$1\": $(cat "$tmp/app.log")"; }

mkdir -p "$tmp/home" "$tmp/cwd"
# What the program is answers without a run folder, and without a display.
for arg in --help --version; do
	got=$(cd "$tmp/cwd" && env -u DISPLAY -u XDG_DATA_HOME HOME="$tmp/home" \
		SDL_VIDEODRIVER=x11 "$prefix/bin/2wordmill" "$arg") ||
		fail "the launcher's 2wordmill $arg failed"
	case $got in
	"Usage : 2wordmill"* | "2wordmill "[0-9]*) ;;
	*) fail "the launcher's 2wordmill $arg printed: $got" ;;
	esac
	[ ! -e "$run" ] || fail "the launcher's 2wordmill $arg made a run folder"
done
launch "$run"
for f in 2wordmill wordmill font 2wordmill.bmp .dictionary/DICTIONARY .dictionary/LARGE; do
	[ -L "$run/$f" ] && [ -e "$run/$f" ] || fail "$f is not a link into the install"
done
[ -f "$run/.dictionary/SUPP" ] && [ ! -L "$run/.dictionary/SUPP" ] &&
	[ -w "$run/.dictionary/SUPP" ] || fail "SUPP is not the user's own file"
got=$(cd "$run" && ./wordmill -l 'c+o+s+o+d' | tr '\n' ' ')
[ "$got" = "crossroad crossword " ] || fail "the engine in the run folder found: $got"
# The word lists' licence, when they came from scowl.
[ ! -f "$build/run/SCOWL-LICENSE" ] || [ -s "$prefix/share/wordmill/SCOWL-LICENSE" ] ||
	fail "SCOWL-LICENSE is not installed"
# The definitions, with their licence, when the build made them: in the
# install, linked into the run folder, and read from any folder.
if [ -f "$build/run/definitions" ]; then
	for f in definitions WORDNET-LICENSE; do
		[ -s "$prefix/share/wordmill/$f" ] || fail "$f is not installed"
	done
	[ -L "$run/definitions" ] || fail "definitions is not a link into the install"
	got=$(cd "$tmp/cwd" && HOME=$tmp/nobody env -u XDG_DATA_HOME "$prefix/bin/wordmill" -D geese | head -n 1)
	[ "$got" = goose ] || fail "wordmill -D geese from elsewhere: $got"
fi

# The user's words survive a second start.
echo 'zyzzyva 3' > "$run/.dictionary/SUPP"
launch "$run" XDG_DATA_HOME=relative/data
got=$(cd "$run" && ./wordmill -l zyzzyva)
[ "$got" = "<zyzzyva>" ] || fail "SUPP was not kept: $got"

# The installed engine works from any folder: it reads the user's run
# folder, and without one the install's own word file.
mkdir -p "$tmp/outside"
got=$(cd "$tmp/outside" && HOME=$tmp/home env -u XDG_DATA_HOME "$prefix/bin/wordmill" -l zyzzyva)
[ "$got" = "<zyzzyva>" ] || fail "the engine outside the run folder found: $got"
got=$(cd "$tmp/outside" && HOME=$tmp/nobody env -u XDG_DATA_HOME "$prefix/bin/wordmill" -l 'c+o+s+o+d' | tr '\n' ' ')
[ "$got" = "crossroad crossword " ] || fail "the engine without a run folder found: $got"
# A run folder with its SUPP alone takes the install's main file; one whose
# DICTIONARY link leads nowhere (an install moved) fails the run, named.
outside() {
	(cd "$tmp/outside" && HOME=$tmp/home env -u XDG_DATA_HOME "$prefix/bin/wordmill" "$@")
}
mv "$run/.dictionary/DICTIONARY" "$tmp/dictionary-link"
got=$(outside -l 'c+o+s+o+d' | tr '\n' ' ')$(outside -l zyzzyva)
[ "$got" = "crossroad crossword <zyzzyva>" ] || fail "the engine with a SUPP alone found: $got"
ln -s /old/place/share/wordmill/DICTIONARY "$run/.dictionary/DICTIONARY"
got=$(outside -l zyzzyva 2>&1) && fail "a dangling DICTIONARY link did not fail the run"
[ "$got" = "wordmill: cannot open the word file $run/.dictionary/DICTIONARY: No such file or directory" ] ||
	fail "a dangling DICTIONARY link gave: $got"
rm "$run/.dictionary/DICTIONARY" && mv "$tmp/dictionary-link" "$run/.dictionary/DICTIONARY"

# The player's own files in place of the links stay, and the launcher says
# so: an edited word file, a link to a list of their own. A link into an
# older install is moved to this one.
dict=$run/.dictionary/DICTIONARY
rm "$dict" && echo 'quokka 2' >"$dict"
launch "$run"
[ ! -L "$dict" ] && [ "$(cat "$dict")" = "quokka 2" ] || fail "the player's DICTIONARY was replaced"
said "left $dict alone"
echo 'wombat 2' >"$tmp/mine" && rm "$dict" && ln -s "$tmp/mine" "$dict"
launch "$run"
[ "$(readlink "$dict")" = "$tmp/mine" ] || fail "the player's link was replaced"
said "left $dict alone"
rm "$dict" && ln -s /old/place/share/wordmill/DICTIONARY "$dict"
launch "$run"
[ "$(readlink "$dict")" = "$prefix/share/wordmill/DICTIONARY" ] || fail "an older install's link stayed"

# A run folder that holds the right links starts when it cannot be written,
# without a SUPP too (it is optional).
rm "$run/.dictionary/SUPP"
chmod 755 "$tmp"
if [ "$(id -u)" -eq 0 ]; then
	AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
	chmod -R a-w "$run"
fi
launch "$run"
AS=
chmod -R u+w "$run"
[ ! -e "$run/.dictionary/SUPP" ] || fail "a SUPP was made in a folder that cannot be written"

# A relative or empty XDG_DATA_HOME is ignored; an absolute one is used.
for xdg in rel -x ''; do
	launch "$run" XDG_DATA_HOME="$xdg"
	[ -z "$(ls -A "$tmp/cwd")" ] || fail "XDG_DATA_HOME=$xdg made $(ls -A "$tmp/cwd")"
done
launch "$tmp/xdg/wordmill" XDG_DATA_HOME="$tmp/xdg"

# A SUPP that links to nothing makes nothing where it points.
mkdir "$tmp/elsewhere"
rm "$run/.dictionary/SUPP" && ln -s "$tmp/elsewhere/SUPP" "$run/.dictionary/SUPP"
launch "$run"
[ ! -e "$tmp/elsewhere/SUPP" ] || fail "a dangling SUPP link made $tmp/elsewhere/SUPP"
said "left $run/.dictionary/SUPP alone"

# A file system without symbolic links: copies, a line that says so, and the
# engine working from them. A second start leaves them be; after an update
# of the install they follow it, but for a file the player changed.
mkdir "$tmp/nolinks"
printf '#!/bin/sh\necho "ln: failed to create symbolic link: Function not implemented" >&2\nexit 1\n' \
	>"$tmp/nolinks/ln"
chmod +x "$tmp/nolinks/ln"
copied=$tmp/vfat/wordmill
nolinks() {
	exe=$copied/2wordmill
	launch "$copied" XDG_DATA_HOME="$tmp/vfat" PATH="$tmp/nolinks:$prefix/bin:$PATH"
	exe=$prefix/libexec/wordmill/2wordmill
}
nolinks
said "takes no symbolic links"
for f in 2wordmill wordmill font 2wordmill.bmp .dictionary/DICTIONARY .dictionary/LARGE; do
	[ -f "$copied/$f" ] && [ ! -L "$copied/$f" ] || fail "$f is not a copy"
done
cmp -s "$copied/.dictionary/DICTIONARY" "$prefix/share/wordmill/DICTIONARY" ||
	fail "the copy of DICTIONARY differs from the install's"
[ -x "$copied/wordmill" ] && [ -f "$copied/.dictionary/SUPP" ] || fail "no engine to run or no SUPP"
got=$(cd "$copied" && ./wordmill -l 'c+o+s+o+d' | tr '\n' ' ')
[ "$got" = "crossroad crossword " ] || fail "the copied engine found: $got"
nolinks
[ ! -s "$tmp/app.log" ] || fail "a second start said: $(cat "$tmp/app.log")"
dict=$prefix/share/wordmill/DICTIONARY
cp "$dict" "$tmp/DICTIONARY" && echo zzzquux >>"$dict"
echo 'quokka 2' >"$copied/.dictionary/LARGE"
nolinks
cp "$tmp/DICTIONARY" "$dict"
got=$(cd "$copied" && ./wordmill -l zzzquux)
[ "$got" = zzzquux ] || fail "the copy did not follow the install's DICTIONARY: $got"
[ "$(cat "$copied/.dictionary/LARGE")" = "quokka 2" ] || fail "the player's LARGE was replaced"
said "left $copied/.dictionary/LARGE alone"

# A folder where a program's link should be: a message that says so.
rm "$run/2wordmill" && mkdir "$run/2wordmill"
HOME=$tmp/home PATH=$prefix/bin:$PATH env -u XDG_DATA_HOME 2wordmill >"$tmp/app.log" 2>&1 &&
	fail "the launcher started with a folder for the front end"
said "$run/2wordmill is a folder"
rmdir "$run/2wordmill"

[ "$(grep -vc "^$dest/usr/" "$installed")" -eq 0 ] ||
	fail "the list of installed files names others: $(grep -v "^$dest/usr/" "$installed")"
make -s -C "$src" uninstall BUILD="$build" INSTALLED="$installed" >"$tmp/make.log" 2>&1 ||
	{ cat "$tmp/make.log" >&2; fail "make uninstall"; }
left=$(find "$dest" ! -type d)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$prefix/share/wordmill" ] && [ ! -e "$prefix/libexec/wordmill" ] ||
	fail "uninstall left our folders"
echo "install: ok"
