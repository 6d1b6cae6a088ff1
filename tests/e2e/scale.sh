#!/bin/sh
# The window on desktops of several sizes, in Xvfb: it opens at the largest
# whole scale that leaves room on the desktop, and each pixel of its
# picture is the picture's at 1x, magnified (no smoothing); --scale asks for
# one; a window the player makes larger shows the picture at the largest
# whole scale it holds, centred on black; F11 makes it full screen and back.
# The 1x picture is the help at the start in a 320x240 window.
# Usage: scale.sh RUN_DIR
set -u
unset WORDMILL_KEYS
run_dir=$(cd "$1" && pwd) || exit 1
work=$(mktemp -d)
. "$(dirname "$0")/../poll.sh"
. "$(dirname "$0")/../play.sh"
. "$(dirname "$0")/../xwindow.sh"
trap 'x_stop; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() {
	echo "scale: FAIL: $*" >&2
	[ -n "${SCALE_SHOTS:-}" ] && cp "$work"/*.png "$SCALE_SHOTS/"
	[ -s "$work/app.err" ] && sed 's/^/2wordmill: /' "$work/app.err" >&2
	exit 1
}
play_folder "$run_dir" "$work/play" || fail "no folder to play in"

# size: the window's WxH.
size() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/ *Geometry: //p'; }
sized() { [ "$(size)" = "$1" ]; }
# shot NAME: the window's picture, in WORK/NAME.png; the whole screen's
# with `whole` set (full screen is a window of SDL's own, above the one
# the window manager knows).
whole=
shot() { import -window "${whole:-$window}" "$work/$1.png" 2>/dev/null; }
# differ A B: how many pixels of the two pictures differ.
differ() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1; }
# The help at the start: the picture is drawn once its text is there.
drawn() {
	shot now && [ "$(convert "$work/now.png" -crop "$1" +repage -colorspace Gray \
		-threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:)" -gt 0 ]
}
# start DESKTOP [ARG...]: Xvfb of that size, the program in it with ARGs.
start() {
	x_stop
	desktop=$1
	shift
	x_start 24 "$work" "$desktop" ||
		fail "Xvfb did not start at $desktop (display $(cat "$work/display"), $(kill -0 "$xvfb_pid" && echo running), $(xdotool getdisplaygeometry 2>&1)): $(cat "$work/xvfb.log")"
	ARGS="$*"
	export ARGS
	# shellcheck disable=SC2016 # for the inner shell, whose $0 is the program
	app_start "$work/play" sh -c 'exec "$0" $ARGS' ||
		fail "no window at $desktop"
}

# The 1x picture.
start 320x240
sized 320x240 || fail "at 320x240 the window is $(size)"
poll 30 drawn 240x190+5+30 || fail "no help at 1x"
still() { shot a && shot b && [ "$(differ a b)" = 0 ]; }
poll 20 still || fail "the 1x picture does not hold still"
cp "$work/a.png" "$work/1x.png"

# scaled N: the window's picture is the 1x one, each pixel N x N.
scaled() {
	convert "$work/1x.png" -sample "$((320 * $1))x$((240 * $1))!" "$work/want.png" &&
		shot got && [ "$(differ want got)" = 0 ]
}

# The desktop's size, the scale it opens at.
for case in 640x480:1 800x600:2 1024x768:2 1280x1024:3 1920x1080:3 2560x1440:4; do
	desktop=${case%:*} n=${case#*:}
	want=$((320 * n))x$((240 * n))
	start "$desktop"
	poll 30 sized "$want" || fail "at $desktop the window is $(size), not $want"
	poll 30 scaled "$n" || fail "at $desktop the picture is not the 1x one at ${n}x ($(differ want got) pixels differ)"
done

# Asked for: --scale N, as far as the desktop holds it.
for case in 1920x1080:1:1 1920x1080:4:4 1024x768:3:3 1024x768:9:3 640x480:2:2; do
	desktop=${case%%:*} rest=${case#*:}
	asked=${rest%:*} n=${rest#*:}
	want=$((320 * n))x$((240 * n))
	start "$desktop" --scale "$asked"
	poll 30 sized "$want" || fail "--scale $asked at $desktop: the window is $(size), not $want"
	poll 30 scaled "$n" || fail "--scale $asked at $desktop: not the 1x picture at ${n}x"
done

# within GEOMETRY N: the window's picture has the 1x one at N x N at that
# place of it, and black around it.
within() {
	shot got && convert "$work/got.png" -crop "$1" +repage "$work/part.png" &&
		convert "$work/1x.png" -sample "$((320 * $2))x$((240 * $2))!" "$work/want.png" &&
		[ "$(differ want part)" = 0 ] &&
		convert "$work/got.png" -region "$1" -fill black -colorize 100% +region \
			-format '%[fx:maxima]' info: | grep -qx 0
}

# Resized by the player: centred on black at the largest whole scale.
start 1920x1080
poll 30 sized 960x720 || fail "no 3x window"
xdotool windowsize "$window" 1000 700
poll 30 sized 1000x700 || fail "the window was not resized: $(size)"
poll 30 within 640x480+180+110 2 || fail "resized to 1000x700: not the 2x picture centred on black"
keys F11
poll 30 sized 1920x1080 || fail "F11: the window is $(size), not full screen"
whole=root
poll 30 within 1280x960+320+60 4 || fail "full screen: not the 4x picture centred on black"
whole=
keys F11
poll 30 sized 1000x700 || fail "F11 again: the window is $(size), not as it was"
poll 30 within 640x480+180+110 2 || fail "F11 again: not the 2x picture centred"
echo "scale: ok"
