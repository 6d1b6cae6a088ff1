#!/bin/sh
# The armel card on an emulated handheld: an ARM machine (qemu-system-arm)
# with 64 MB of memory, a 320x240 frame buffer and a keyboard, booting
# Debian's kernel and an initramfs made here (busybox, the kernel's virtio
# and input modules, the card's zip). Its init unpacks the zip and starts
# wordmill.sh on the console, as a player would; the keys come through
# qemu's monitor (both runs play the console map's keys, WORDMILL_KEYS).
# After each step the frame buffer must become, pixel for pixel, the picture the desktop build shows after the same keys (taken
# first, from the native run folder in Xvfb): the help at start, the
# letters "dream" typed on the grid, Select (words in sequence), B (the
# search), R held for 1.5 s (the list scrolled to its end: it is shorter
# than a hold scrolls, so the picture does not depend on timing), and
# Escape must end the program with status 0. The machine then reports both
# programs' peak memory (the front end's over the session, the engine's
# over the usual searches) and powers off. Every wait is a bounded poll;
# a failure names its step and leaves the pictures in OUT_DIR.
#
#   usage: device.sh CARD_ZIP NATIVE_RUN_DIR DEVICE_DIR [OUT_DIR]
#
# DEVICE_DIR is what tools/handheld/deps.sh unpacked (boot/vmlinuz-*,
# lib/modules/, bin/busybox). Prints the time from power-on to the help
# screen and the peak memory; OUT_DIR (default: DEVICE_DIR/../device-test)
# receives the machine's console (serial.log) and expected-STEP.png and
# got-STEP.ppm of a failed step.
set -u
zip=$(realpath "$1") || exit 1
run_dir=$(cd "$2" && pwd) || exit 1
device=$(cd "$3" && pwd) || exit 1
out=${4:-$device/../device-test}
mkdir -p "$out" && out=$(cd "$out" && pwd)
rm -f "$out"/expected-* "$out"/got-*

work=$(mktemp -d)
xvfb_pid=
app_pid=
qemu_pid=
cat_pid=
cleanup() {
	for pid in $app_pid $xvfb_pid $qemu_pid $cat_pid; do kill "$pid" 2>/dev/null; done
	wait 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
	echo "device: FAIL: $*" >&2
	exit 1
}
. "$(dirname "$0")/../poll.sh"
. "$(dirname "$0")/../xwindow.sh"
for tool in qemu-system-arm cpio Xvfb xdotool import compare; do
	command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
kernel=$(ls "$device"/boot/vmlinuz-* 2>/dev/null | head -n 1)
[ -f "$kernel" ] && [ -x "$device/bin/busybox" ] || fail "no kernel or busybox in $device"
unzip -p "$zip" wordmill/.dictionary/DICTIONARY | cmp -s - "$run_dir/.dictionary/DICTIONARY" ||
	fail "the card's dictionary differs from $run_dir's: the pictures would too"

# The steps: a name and the keys, in xdotool's names (the monitor's are the
# same in lower case, Return is ret). "hold" keeps R down for 1.5 s: that
# is the input itself, not a wait.
alphabet=abcdefghijklmnopqrstuvwxyz
# The arrows and A that type $1 on the 5x6 grid, the cursor starting on a:
# up or down within the grid (the settings' rows stand above it), right
# wrapping round.
grid_keys() {
	word=$1 cursor=0 keys=
	while [ -n "$word" ]; do
		rest=${word#?}
		letter=${word%"$rest"}
		word=$rest
		prefix=${alphabet%%"$letter"*}
		target=${#prefix}
		down=$((target / 5 - cursor / 5))
		right=$(((target % 5 - cursor % 5 + 5) % 5))
		while [ $down -gt 0 ]; do keys="$keys Down" down=$((down - 1)); done
		while [ $down -lt 0 ]; do keys="$keys Up" down=$((down + 1)); done
		while [ $right -gt 0 ]; do keys="$keys Right" right=$((right - 1)); done
		keys="$keys a"
		cursor=$target
	done
	echo "$keys"
}
steps="help letters select search scroll"
keys_of() {
	case $1 in
	help) echo "" ;;
	letters) grid_keys dream ;;
	select) echo Return ;;
	search) echo b ;;
	scroll) echo hold ;;
	esac
}

# --- the desktop's pictures: the native build in Xvfb, 24-bit like the
# device's frame buffer, without the server's key repeat (SDL would take
# its repeats for releases; the program repeats a held key itself). A
# step's picture is taken once the screen stays
# the same over three looks (the program draws nothing while idle).
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp -noreset -ardelay 60000 \
	3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display_ready() { grep -q '^[0-9][0-9]*$' "$work/display"; }
poll 100 display_ready || fail "desktop: Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
# A folder of its own, as the card's: no settings of an earlier play.
play_folder "$run_dir" "$work/play" || fail "desktop: no play folder"
(unset SDL_VIDEODRIVER && cd "$work/play" && WORDMILL_KEYS=console exec ./2wordmill) >/dev/null 2>"$work/app.err" &
app_pid=$!
find_window() {
	window=$(xdotool search --onlyvisible --classname 2wordmill 2>/dev/null | head -n 1)
	[ -n "$window" ]
}
poll 200 find_window || fail "desktop: no 2wordmill window"
xdotool mousemove 160 120 windowfocus "$window" 2>/dev/null
settled() {
	import -window "$window" "$work/now.png" 2>/dev/null || return 1
	if [ -f "$work/last.png" ] && compare -metric AE "$work/now.png" "$work/last.png" null: 2>/dev/null; then
		same=$((same + 1))
	else
		same=0
	fi
	mv "$work/now.png" "$work/last.png"
	[ $same -ge 2 ]
}
for step in $steps; do
	for key in $(keys_of $step); do
		if [ "$key" = hold ]; then
			xdotool keydown r && sleep 1.5 && xdotool keyup r
		else
			xdotool key --delay 40 "$key"
		fi
	done
	same=0
	rm -f "$work/last.png"
	poll 100 settled || fail "desktop: the screen does not settle after step $step"
	cp "$work/last.png" "$work/expected-$step.png"
done
kill "$app_pid" "$xvfb_pid" 2>/dev/null
wait 2>/dev/null
app_pid= xvfb_pid=

# --- the device's initramfs
root=$work/root
mkdir -p "$root/bin" "$root/modules" "$root/card" "$root/proc" "$root/sys" "$root/dev" "$root/tmp"
cp "$device/bin/busybox" "$root/bin/"
for m in virtio_mmio virtio_dma_buf drm drm_kms_helper drm_shmem_helper virtio-gpu \
	virtio_input evdev joydev; do
	find "$device/lib/modules" -name "$m.ko" -exec cp {} "$root/modules/" \;
	[ -f "$root/modules/$m.ko" ] || fail "module $m not found"
done
cp "$zip" "$root/card/wordmill.zip"
cat >"$root/init" <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for m in virtio_mmio virtio_dma_buf drm drm_kms_helper drm_shmem_helper virtio-gpu \
	virtio_input evdev joydev; do
	insmod /modules/$m.ko
done
i=0
while [ ! -e /dev/fb0 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
cd /card && unzip -q wordmill.zip && cd wordmill || poweroff -f
echo "device: starting"
# On the console, as the leader of a session of its own (as a menu may
# start it).
setsid sh -c 'exec 0<>/dev/tty1 1>&0 2>/dev/ttyAMA0; WORDMILL_KEYS=console ./wordmill.sh' &
app=$!
# The front end's peak, as long as it runs.
while [ -e /proc/$app ]; do
	pid=$(pidof 2wordmill) && grep VmHWM /proc/$pid/status >/tmp/hwm.new 2>/dev/null &&
		mv /tmp/hwm.new /tmp/hwm
	sleep 0.2
done
wait $app
echo "device: 2wordmill ended with status $?"
echo "device: 2wordmill $(cat /tmp/hwm)"
for search in "-l c+o+s+o+d" "-s relationship" "-a conversation 3"; do
	time -v ./wordmill $search 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): */device: wordmill peak kB: /p'
done
echo "device: done"
poweroff -f
EOF
chmod 755 "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1 >"$work/initrd") || fail "cannot make the initramfs"

# --- the device
mkfifo "$work/monitor.in" "$work/monitor.out"
start=$(date +%s.%N)
timeout 600 qemu-system-arm -M virt -cpu cortex-a15 -m 64 -nic none \
	-global virtio-mmio.force-legacy=false -kernel "$kernel" -initrd "$work/initrd" \
	-append 'console=ttyAMA0 rdinit=/init quiet' \
	-device virtio-gpu-device,xres=320,yres=240 -device virtio-keyboard-device \
	-serial "file:$out/serial.log" -qmp "pipe:$work/monitor" -display none &
qemu_pid=$!
cat "$work/monitor.out" >"$work/monitor.log" &
cat_pid=$!
exec 4<>"$work/monitor.in"
# The monitor's commands, through its machine protocol (which echoes nothing).
monitor() {
	printf '{"execute":"human-monitor-command","arguments":{"command-line":"%s"}}\n' "$*" >&4
}
echo '{"execute":"qmp_capabilities"}' >&4
shots=0
pending=
# Asks for a screen dump, or once the one asked for is written, compares it
# with the desktop's picture of $step.
shows() {
	if [ -z "$pending" ]; then
		shots=$((shots + 1))
		pending=$work/shot-$shots.ppm
		monitor "screendump $pending"
		return 1
	fi
	# 15 bytes of header, 3 a pixel.
	[ "$(stat -c %s "$pending" 2>/dev/null || echo 0)" -ge 230415 ] || return 1
	mv "$pending" "$work/got.ppm"
	pending=
	compare -metric AE "$work/got.ppm" "$work/expected-$step.png" null: 2>/dev/null
}
device_fail() {
	[ -f "$work/got.ppm" ] && cp "$work/got.ppm" "$out/got-$step.ppm"
	cp "$work/expected-$step.png" "$out/expected-$step.png" 2>/dev/null
	sed 's/^/serial: /' "$out/serial.log" >&2
	fail "device: $* (pictures: $out/got-$step.ppm, $out/expected-$step.png)"
}
started() { grep -q '^device: starting' "$out/serial.log" 2>/dev/null; }
POLL_PAUSE=0.5 poll 240 started || { step=boot; device_fail "did not boot"; }
for step in $steps; do
	for key in $(keys_of $step); do
		case $key in
		hold) monitor "sendkey r 1500" ;;
		Return) monitor "sendkey ret" ;;
		*) monitor "sendkey $(echo "$key" | tr A-Z a-z)" ;;
		esac
	done
	POLL_PAUSE=0.2 poll 300 shows || device_fail "step $step: the screen is not the desktop's"
	[ $step = help ] && awk -v s="$start" -v e="$(date +%s.%N)" \
		'BEGIN { printf "device: power-on to help screen: %.1f s\n", e - s }'
	echo "device: step $step: as on the desktop"
done
monitor "sendkey esc"
step=quit
done_() { grep -q '^device: done' "$out/serial.log" 2>/dev/null; }
POLL_PAUSE=0.5 poll 120 done_ || device_fail "the machine did not finish after Escape"
grep -q '^device: 2wordmill ended with status 0' "$out/serial.log" ||
	device_fail "$(grep 'ended with' "$out/serial.log")"
sed -n 's/^device: 2wordmill VmHWM: */device: 2wordmill peak: /p' "$out/serial.log"
peak=$(sed -n 's/^device: wordmill peak kB: //p' "$out/serial.log" | sort -n | tail -n 1)
[ -n "$peak" ] || device_fail "no peak memory of the engine"
echo "device: wordmill peak (usual searches): $peak kB"
wait "$qemu_pid"
qemu_pid=
echo "device: ok"
