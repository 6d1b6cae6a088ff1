#!/bin/sh
# The whole system in a real X server. Starts Xvfb on a free display, runs
# the real 2wordmill from the run folder (beside the real wordmill, its
# dictionary, font and bitmap), drives it with xdotool key presses as a
# player would (tests/xwindow.sh), and reads the result window back from
# screenshots: the help at start, a look-up of "cat" entered on the grid,
# run again in each mode and with two settings changed (kept in the run
# folder's .settings) as they change, then an anagram search of "listen"
# with at most two words, typed, the meaning of its top word (F4) and of a
# word picked with the arrows, R held down over a long list, and a rack on
# the board (the rack typed, the board's mark and its pattern entered on
# the grid). The keys
# are the desktop map's, X11's default: letters type (whole words:
# conversation, *ology), Space enters the symbol under the cursor, Return
# searches, Tab changes the mode, Delete clears, F3 is R. It plays in a
# folder of links to the run folder's files, so that the settings it
# changes stay out of the run folder; nothing of the run folder but the
# programs, font, bitmap and built word lists is read.
# Escape must end the program with status 0; a hang-up and a lost display
# during a search must end it with its engine (a stand-in that starts a
# child). Without a display, the program says so and ends with status 1.
# Every wait is a bounded poll.
# Xvfb and the program are stopped whatever happens.
#
# Usage: run.sh RUN_DIR [SHOT_DIR]   (SHOT_DIR receives help.png, anagrams.png,
# meaning.png, picked.png, at 2x as a 1024x768 desktop shows the window:
# each pixel 2x2)
set -u
unset WORDMILL_KEYS
# The desktop map's A, which type_letters enters the grid's symbols with.
export X_ENTER=space
run_dir=$(cd "$1" && pwd) || exit 1
shot_dir=${2:-}

for tool in Xvfb xdotool import convert; do
	if ! command -v "$tool" >/dev/null 2>&1; then
		echo "e2e: $tool is not installed" >&2
		exit 1
	fi
done

work=$(mktemp -d)
. "$(dirname "$0")/../poll.sh"
. "$(dirname "$0")/../play.sh"
. "$(dirname "$0")/../xwindow.sh"
cleanup() {
	x_stop
	# What a stand-in engine left running, should its front end have failed.
	for f in engine child; do
		[ -s "$work/$f" ] && kill "$(cat "$work/$f")" 2>/dev/null
	done
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

keep_shot() {
	[ -z "$shot_dir" ] || convert "$work/shot.png" -sample 200% "$shot_dir/$1.png"
}
fail() {
	echo "e2e: FAIL: $*" >&2
	[ -s "$work/app.err" ] && sed 's/^/2wordmill: /' "$work/app.err" >&2
	[ -n "$shot_dir" ] && [ -f "$work/shot.png" ] && cp "$work/shot.png" "$shot_dir/failed.png"
	exit 1
}

x_start 24 "$work" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }

# --- the program, from a folder of links to the run folder's files
play=$work/play
play_folder "$run_dir" "$play" || fail "no folder to play in"
ln -s "$run_dir/definitions" "$play/definitions" || fail "no definitions to play with"
app_start "$play" || fail "no 2wordmill window"
title=$(xdotool getwindowname "$window" 2>/dev/null)
[ "$title" = 2wordmill ] || fail "window title is \"$title\", not 2wordmill"

# --- reading the screen
# Takes a screenshot and sets `rows` to the result window's 19 rows, "#" for
# a row holding text (black on the white window) and "." for an empty one.
shoot() {
	import -window "$window" "$work/shot.png" 2>/dev/null || return 1
	rows=$(convert "$work/shot.png" -crop 240x190+5+30 +repage \
		-colorspace Gray -threshold 50% -scale '1x19!' -depth 16 txt:- |
		awk '/^0,/ { v = $2; gsub(/[()]/, "", v); split(v, c, ",")
			printf "%s", (c[1] == 65535) ? "." : "#" }')
	[ ${#rows} -eq 19 ]
}
# Dark pixels of the last screenshot in the region w x h at x, y.
dark() {
	convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray \
		-threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:
}
# The pattern of a window whose first n rows hold text.
filled() {
	pattern=
	j=0
	while [ $j -lt 19 ]; do
		if [ $j -lt "$1" ]; then pattern="$pattern#"; else pattern="$pattern."; fi
		j=$((j + 1))
	done
	echo "$pattern"
}
window_is() { shoot && [ "$rows" = "$1" ]; }
# Rows a finished search fills: its lines and the two markers, at most 19.
expected_rows() {
	n=$( (cd "$play" && ./wordmill "$@") | wc -l)
	n=$((n + 2))
	[ $n -gt 19 ] && n=19
	filled $n
}
# The letters box holds n letters, drawn from x 10 on, 8 pixels each.
letters_shown() {
	shoot && [ "$(dark 10 10 $((8 * $1)) 8)" -gt 0 ] &&
		[ "$(dark $((10 + 8 * $1)) 10 8 8)" -eq 0 ]
}
# The position stands in white right of the letters box.
position_shown() {
	[ "$(convert "$work/shot.png" -crop 140x8+176+10 +repage -colorspace Gray \
		-threshold 50% -format '%[fx:round(w*h*mean)]' info:)" -gt 0 ]
}
# The mode line reads "Mode: " and a name of n letters from x 50 on.
mode_name_shown() {
	shoot && [ "$(dark 50 230 $((8 * $1)) 8)" -gt 0 ] &&
		[ "$(dark $((50 + 8 * $1)) 230 $((195 - 8 * $1)) 8)" -eq 0 ]
}

# 1. The help fills the window at start, and goes on below it; no position
#    stands beside the letters, since it counts the list's words.
help='#.#################'
poll 60 window_is "$help" || fail "the help is not shown at start (rows $rows)"
keep_shot help
position_shown && fail "a position stands beside the help"

# 2. Look up "cat" (the start mode): the engine's lines between the markers.
mode_name_shown 12 || fail "the mode is not Look up word"
type_letters cat
poll 20 letters_shown 3 || fail "the three letters are not shown"
want=$(expected_rows -l cat)
keys Return
poll 30 window_is "$want" || fail "look-up: rows $rows, expected $want"
position_shown || fail "no position beside the letters"

# 3. Tab twice changes the mode to anagrams (of at most two words, the
#    first word limit), and each change runs the look-up of cat again in
#    the new mode. Up from the grid's top row reaches the settings: Space
#    on "Names" leaves proper names out, right twice on "Min" makes it 3,
#    each change running the search again with it; down as many times is
#    the grid again. Delete clears the letters. Every letter types, a, b,
#    l, r, x and y too ("conversation" gives its twelve letters, then
#    Delete clears them), and the letters of anagrams of "listen" are typed.
keys Tab
poll 20 mode_name_shown 22 || fail "the mode is not Find words in sequence"
want=$(expected_rows -s cat)
poll 30 window_is "$want" || fail "Select: rows $rows, expected $want"
keys Tab
poll 20 mode_name_shown 8 || fail "the mode is not Anagrams"
want=$(expected_rows -a cat 2)
poll 30 window_is "$want" || fail "Select again: rows $rows, expected $want"
up=$((cursor / 5 + 3))
set --
while [ $up -gt 0 ]; do set -- "$@" Up; up=$((up - 1)); done
keys "$@" space Up Right Right
set --
down=$((cursor / 5 + 4))
while [ $down -gt 0 ]; do set -- "$@" Down; down=$((down - 1)); done
keys "$@"
settings=$(printf 'min-length 3\nnames off\nbest-first off\nlist DICTIONARY\npoints off\nmax-words 2\nhide off\nmode anagrams\nletters cat\nscale fit')
kept() { [ "$(cat "$play/.settings" 2>/dev/null)" = "$settings" ]; }
poll 20 kept || fail "the settings kept are: $(cat "$play/.settings" 2>/dev/null)"
# In the folder played in, not its own (which is the player's).
[ "$(readlink "/proc/$app_pid/cwd")" = "$(cd "$play" && pwd -P)" ] ||
	fail "2wordmill runs in $(readlink "/proc/$app_pid/cwd"), not in $play"
want=$(expected_rows -m 3 -n -a cat 2)
poll 30 window_is "$want" || fail "settings: rows $rows, expected $want"
keys Delete
no_letters() { shoot && [ "$(dark 10 10 8 8)" -eq 0 ]; }
poll 20 no_letters || fail "Delete did not clear the letters"
xdotool type --delay 40 conversation 2>/dev/null
poll 20 letters_shown 12 || fail "the twelve letters of conversation are not shown"
keys Delete
poll 20 no_letters || fail "Delete did not clear the letters"
xdotool type --delay 40 listen 2>/dev/null
poll 20 letters_shown 6 || fail "the six typed letters are not shown"
want=$(expected_rows -m 3 -n -a listen 2)
keys Return
poll 30 window_is "$want" || fail "anagrams: rows $rows, expected $want"
keep_shot anagrams
# F4 shows the meaning of the window's top word (the run folder's
# definitions) in place of the list: its word, base form and glosses, three
# rows at least; Page Up (at the top already) leaves it. Then the pick:
# Down shows the list again with the word below picked, on red, on the
# window's third row, Right the second word of that line (ens lit: lit),
# Space its meaning, and Return puts the list back as it was, nothing
# picked.
word=$( (cd "$play" && ./wordmill -m 3 -n -a listen 2) |
	sed -n '1{s/^ *[-0-9]* *//;s/ .*//;p;}')
[ -n "$( (cd "$play" && ./wordmill -D "$word"))" ] ||
	fail "the run folder has no meaning of $word"
meaning_shown() {
	shoot && [ "$rows" != "$want" ] && [ "${rows#\#\#\#}" != "$rows" ]
}
keys F4
poll 30 meaning_shown || fail "F4: no meaning of $word (rows $rows)"
keep_shot meaning
keys Prior
meaning=$rows
poll 10 meaning_shown && [ "$rows" = "$meaning" ] || fail "Page Up left the meaning (rows $rows)"
# Sets `red` to the window's 19 rows, "r" for a row with red in it.
red_rows() {
	shoot || return 1
	red=$(convert "$work/shot.png" -crop 240x190+5+30 +repage -fuzz 10% \
		-fill black +opaque red -fill white -opaque red -colorspace Gray \
		-scale '1x19!' -depth 16 txt:- |
		awk '/^0,/ { v = $2; gsub(/[()]/, "", v); split(v, c, ",")
			printf "%s", (c[1] > 0) ? "r" : "." }')
	[ ${#red} -eq 19 ]
}
picked_on() { red_rows && [ "$red" = "$1" ] && [ "$rows" = "$want" ]; }
second='..r................'
keys Down Right
poll 30 picked_on "$second" || fail "Down, Right: no word picked on the third row (red $red, rows $rows)"
keep_shot picked
[ "$(dark 5 50 240 10)" -gt 0 ] || fail "the picked line is not drawn"
[ -n "$( (cd "$play" && ./wordmill -D lit))" ] || fail "the run folder has no meaning of lit"
lit_shown() { meaning_shown && red_rows && [ "$red" = "$(echo "$second" | tr r .)" ]; }
keys space
poll 30 lit_shown || fail "Space: no meaning of the picked word (rows $rows, red $red)"
keys Return
poll 30 picked_on '...................' || fail "the list is not back after the meaning (rows $rows, red $red)"

# 4. Typed, *ology is looked up as it reads. R (F3) held down scrolls as
#    the README says, with the X server's own key repeat on (Xvfb's
#    default), which sends a release and a press for each of its repeats:
#    a line, then after 0.5 s 28 a second, from 3 s on a page a step. The
#    look-up of "l+++" lists 137 words of four letters
#    (no proper names); the bottom row shows the end marker (wider than any
#    of them) after about 3 s of holding, a minute if every repeat of X
#    started the hold anew.
keys Tab Delete
poll 20 mode_name_shown 12 || fail "the mode is not Look up word"
xdotool type --delay 40 '*ology' 2>/dev/null
poll 20 letters_shown 6 || fail "*ology is not shown as typed"
want=$(expected_rows -m 3 -n -l '*ology')
keys Return
poll 30 window_is "$want" || fail "the look-up of *ology: rows $rows, expected $want"
keys Delete
type_letters 'l+++'
keys Return
poll 30 window_is "$(filled 19)" || fail "the look-up of l+++ does not fill the window"
at_end() { shoot && [ "$(dark 50 210 112 8)" -gt 0 ]; }
xdotool keydown F3
poll 20 at_end
reached=$?
xdotool keyup F3
[ $reached -eq 0 ] || fail "20 s of holding R did not reach the end of 137 lines"

# 4b. A rack on the board, in words in sequence: the rack eiortus typed,
#     then "/" (the board's row below the grid), "q" and "*" on the grid:
#     the rack's words through a q that starts them, each longer than it.
keys Tab Delete
poll 20 mode_name_shown 22 || fail "the mode is not Find words in sequence"
xdotool type --delay 40 eiortus 2>/dev/null
type_letters '/q*'
poll 20 letters_shown 10 || fail "eiortus/q* is not shown"
want=$(expected_rows -m 3 -n -s eiortusq 'q*')
# More than a line, which a refused "/" would give.
[ "$want" != "$(filled 3)" ] || fail "the engine lists no word for eiortusq q*"
keys Return
poll 30 window_is "$want" || fail "the rack on the board: rows $rows, expected $want"

# 5. Escape ends the program with status 0.
keys Escape
ended() { ! app_alive; }
poll 30 ended || fail "2wordmill did not end on Escape"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "2wordmill ended with status $status"

# 6. A hang-up and a lost display end the program during a search, and the
#    engine's whole group with it. The engine here is a stand-in beside the
#    real front end: one that starts a child and says nothing, so that no
#    broken pipe would end either.
stand_in=$work/stand-in
play_folder "$run_dir" "$stand_in" stand-in <<END || fail "no folder for the stand-in"
#!/bin/sh
sleep 600 &
echo \$! > "$work/child"
echo \$\$ > "$work/engine"
exec sleep 600
END
started() { [ -s "$work/engine" ]; }
gone() {
	[ ! -e "/proc/$1" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null
}
group_gone() { gone "$(cat "$work/engine")" && gone "$(cat "$work/child")"; }
for ending in hang-up lost-display; do
	rm -f "$work/engine" "$work/child"
	app_start "$stand_in" || fail "no 2wordmill window"
	keys Return
	poll 30 started || fail "$ending: the engine did not start"
	case $ending in
	hang-up) kill -HUP "$app_pid" ;;
	lost-display) xdotool windowkill "$window" ;;
	esac
	poll 30 ended || fail "$ending: 2wordmill did not end"
	wait "$app_pid"
	status=$?
	app_pid=
	[ "$ending" = hang-up ] && [ "$status" -ne 129 ] && fail "a hang-up ended 2wordmill with status $status"
	poll 30 group_gone || fail "$ending: the engine or its child runs on"
done
# 7. No display: SDL would draw in the terminal (aalib, caca); unasked,
#    the program says so and ends with status 1 instead.
(cd "$play" && exec env -u DISPLAY -u SDL_VIDEODRIVER ./2wordmill </dev/null \
	>"$work/nodisplay.out" 2>"$work/nodisplay.err") &
nodisplay=$!
if ! poll 30 gone "$nodisplay"; then
	kill "$nodisplay"
	fail "without a display 2wordmill runs on"
fi
wait "$nodisplay"
status=$?
[ "$status" -eq 1 ] || fail "without a display: status $status"
grep -q 'no display' "$work/nodisplay.err" || fail "without a display: no word of it on stderr"
echo "e2e: ok"
