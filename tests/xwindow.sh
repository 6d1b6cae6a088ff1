# shellcheck shell=sh
# Sourced by the tests and benches that drive the real front end in a real
# X server, after tests/poll.sh and tests/play.sh: an Xvfb on a free display,
# 2wordmill from a run folder with its window found and focused, key
# presses, and letters typed on the grid as a player would. Each function
# says by its status whether it worked; messages and clean-up are the
# caller's (x_stop at its exit stops what was started here).
#
#   x_start DEPTH WORK [SIZE]  Xvfb at SIZE (320x240) x DEPTH, its files in
#                           WORK; exports DISPLAY once the server answers.
#                           Sets xvfb_pid.
#   app_start RUN_DIR [CMD...]  2wordmill from RUN_DIR (CMD... before it, a
#                           valgrind say), output in WORK/app.out and app.err;
#                           waits for its window. Sets app_pid and window.
#   app_alive               the front end runs (and is no zombie)
#   app_stop                ends it and any engine it left running
#   keys KEY...             xdotool key presses, XKEY_DELAY ms apart (40)
#   type_letters WORD       moves over the grid and enters each symbol of
#                           WORD (letters, "<", "+", "*", "?"), from `cursor`
#                           with the key X_ENTER (a, the console map's A)
#   x_stop                  app_stop, then ends Xvfb

xvfb_pid=
app_pid=
window=
x_work=

x_start() {
	x_work=$2
	# A server that never answers (one start in many, on a loaded
	# machine) is stopped, and another started.
	for x_try in 1 2 3; do
		Xvfb -displayfd 3 -screen 0 "${3:-320x240}x$1" -nolisten tcp -noreset \
			3>"$x_work/display" 2>"$x_work/xvfb.log" &
		xvfb_pid=$!
		# No reset when its last client leaves: the first xdotool may
		# leave before 2wordmill comes.
		if poll 30 x_display_ready; then
			DISPLAY=:$(cat "$x_work/display")
			export DISPLAY
			unset SDL_VIDEODRIVER
			poll 30 x_answers && return 0
		fi
		echo "Xvfb (try $x_try) did not answer: $(cat "$x_work/xvfb.log")" >&2
		kill "$xvfb_pid" 2>/dev/null
		wait "$xvfb_pid" 2>/dev/null
		xvfb_pid=
	done
	return 1
}
x_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
x_display_ready() { grep -q '^[0-9][0-9]*$' "$x_work/display"; }

app_start() {
	x_run_dir=$1
	shift
	(cd "$x_run_dir" && exec "$@" ./2wordmill) >"$x_work/app.out" 2>"$x_work/app.err" &
	app_pid=$!
	window=
	# shellcheck disable=SC2034 # where tests/play.sh's grid_walk starts
	cursor=0
	# Stops at once when the program has ended.
	poll 60 x_window_found && app_alive && [ -n "$window" ] || return 1
	xdotool mousemove 160 120 windowfocus "$window" 2>/dev/null
	return 0
}
x_window_found() {
	app_alive || return 0
	window=$(xdotool search --onlyvisible --classname 2wordmill 2>/dev/null | head -n 1)
	[ -n "$window" ]
}

# Running, and not just a zombie waiting to be reaped.
app_alive() {
	[ -n "$app_pid" ] && [ -e "/proc/$app_pid" ] &&
		! grep -q '^[0-9]* ([^)]*) Z' "/proc/$app_pid/stat" 2>/dev/null
}

app_stop() {
	[ -n "$app_pid" ] || return 0
	x_kids=$(pgrep -P "$app_pid" 2>/dev/null)
	kill "$app_pid" 2>/dev/null
	# shellcheck disable=SC2086
	[ -n "$x_kids" ] && kill $x_kids 2>/dev/null
	wait "$app_pid" 2>/dev/null
	app_pid=
}

x_stop() {
	app_stop
	[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
	xvfb_pid=
}

keys() { xdotool key --delay "${XKEY_DELAY:-40}" "$@" 2>/dev/null; }

# The moves of tests/play.sh's grid_walk, one symbol after the other.
type_letters() {
	grid_walk "$1" "${X_ENTER:-a}" || return 1
	# shellcheck disable=SC2086,SC2154 # walk: key names, from grid_walk
	keys $walk
}
