#!/bin/sh
# The whole system in a real X server. Starts Xvfb on a free display, runs
# the real 2wordmill from the run folder (beside the real wordmill, its
# dictionary, font and bitmap), drives it with xdotool key presses as a
# player would, and reads the result window back from screenshots: the help
# at start, a look-up of "cat", then an anagram search of "listen" with at
# most two words. Escape must end the program with status 0. Every wait is a
# bounded poll. Xvfb and the program are stopped whatever happens.
#
# Usage: run.sh RUN_DIR [SHOT_DIR]   (SHOT_DIR receives help.png, anagrams.png)
set -u
run_dir=$(cd "$1" && pwd) || exit 1
shot_dir=${2:-}

for tool in Xvfb xdotool import convert; do
	if ! command -v "$tool" >/dev/null 2>&1; then
		echo "e2e: $tool is not installed" >&2
		exit 1
	fi
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
	[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
	[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
	wait 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
	echo "e2e: FAIL: $*" >&2
	[ -s "$work/app.err" ] && sed 's/^/2wordmill: /' "$work/app.err" >&2
	[ -n "$shot_dir" ] && [ -f "$work/shot.png" ] && cp "$work/shot.png" "$shot_dir/failed.png"
	exit 1
}

. "$(dirname "$0")/../poll.sh"

# --- the X server, on the first free display it finds itself. No reset when
# its last client leaves: the first xdotool may leave before 2wordmill comes.
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp -noreset \
	3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$work/display"; }
poll 100 display_ready || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset SDL_VIDEODRIVER

# --- the program, from its run folder
(cd "$run_dir" && exec ./2wordmill) >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
# Running, and not just a zombie waiting to be reaped.
alive() { [ -e "/proc/$app_pid" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$app_pid/stat" 2>/dev/null; }
find_window() {
	alive || fail "2wordmill ended at start"
	window=$(xdotool search --onlyvisible --classname 2wordmill 2>/dev/null | head -n 1)
	[ -n "$window" ]
}
poll 200 find_window || fail "no 2wordmill window"
title=$(xdotool getwindowname "$window" 2>/dev/null)
[ "$title" = 2wordmill ] || fail "window title is \"$title\", not 2wordmill"
xdotool mousemove 160 120 windowfocus "$window" 2>/dev/null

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
	n=$( (cd "$run_dir" && ./wordmill "$@") | wc -l)
	n=$((n + 2))
	[ $n -gt 19 ] && n=19
	filled $n
}
# --- the player's keys: arrows move over the 5x6 grid, a enters
cursor=0
keys() { xdotool key --delay 40 "$@"; }
type_letters() {
	word=$1
	while [ -n "$word" ]; do
		rest=${word#?}
		letter=${word%"$rest"}
		word=$rest
		prefix=${alphabet%%"$letter"*}
		target=${#prefix}
		down=$(( (target / 5 - cursor / 5 + 6) % 6 ))
		right=$(( (target % 5 - cursor % 5 + 5) % 5 ))
		set --
		while [ $down -gt 0 ]; do set -- "$@" Down; down=$((down - 1)); done
		while [ $right -gt 0 ]; do set -- "$@" Right; right=$((right - 1)); done
		keys "$@" a
		cursor=$target
	done
}
alphabet=abcdefghijklmnopqrstuvwxyz
# The letters box holds n letters, drawn from x 45 on, 8 pixels each.
letters_shown() {
	shoot && [ "$(dark 45 10 $((8 * $1)) 8)" -gt 0 ] &&
		[ "$(dark $((45 + 8 * $1)) 10 8 8)" -eq 0 ]
}
# The mode line reads "Mode: " and a name of n letters from x 50 on.
mode_name_shown() {
	shoot && [ "$(dark 50 230 $((8 * $1)) 8)" -gt 0 ] &&
		[ "$(dark $((50 + 8 * $1)) 230 $((195 - 8 * $1)) 8)" -eq 0 ]
}

# 1. The help fills the window at start: 18 lines, three of them empty.
help='#.####.########.##.'
poll 200 window_is "$help" || fail "the help is not shown at start (rows $rows)"
[ -n "$shot_dir" ] && cp "$work/shot.png" "$shot_dir/help.png"

# 2. Look up "cat" (the start mode): the engine's lines between the markers.
mode_name_shown 12 || fail "the mode is not Look up word"
type_letters cat
poll 50 letters_shown 3 || fail "the three letters are not shown"
want=$(expected_rows -l cat)
keys b
poll 100 window_is "$want" || fail "look-up: rows $rows, expected $want"

# 3. Anagrams of "listen" of at most two words: Return twice changes the
#    mode to anagrams, = raises the word limit to 2, x clears the letters.
keys Return Return equal x
poll 50 mode_name_shown 8 || fail "the mode is not Anagrams"
type_letters listen
poll 50 letters_shown 6 || fail "the six letters are not shown"
want=$(expected_rows -a listen 2)
keys b
poll 100 window_is "$want" || fail "anagrams: rows $rows, expected $want"
[ -n "$shot_dir" ] && cp "$work/shot.png" "$shot_dir/anagrams.png"

# 4. Escape ends the program with status 0.
keys Escape
ended() { ! alive; }
poll 100 ended || fail "2wordmill did not end on Escape"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "2wordmill ended with status $status"
echo "e2e: ok"
