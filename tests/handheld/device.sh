#!/bin/sh
# The armel card on emulated handhelds with 64 MB of memory, booting
# Debian's kernel and an initramfs made here (busybox, the kernel's modules,
# the card). Its init runs the card's wordmill.sh on the console in
# phases, as a player would; the keys come through qemu's monitor. After each
# step the frame buffer must become, pixel for pixel, the picture the
# desktop build shows after the same keys (taken first, from the native run
# folder in Xvfb): the help at start, the letters "dream" typed on the grid,
# Select (words in sequence), B (the search), R held for 1.5 s (the list
# scrolled to its end: it is shorter than a hold scrolls, so the picture
# does not depend on timing), and Select+Start must end the program with
# status 0. The buttons are the keys of the "miyoo" map (Ctrl, Space, Alt,
# Shift, Tab, Backspace, Escape, Return), and the menu hands down a video
# driver the card's SDL lacks.
#
# Two machines:
# - "virt": a 32-bit 320x240 frame buffer (virtio-gpu) and a second one of
#   400x240, on which the help must stand centred on black; the card in
#   memory. It reports both programs' peak memory.
# - "vexpress": a 16-bit 320x240 frame buffer (the board's CLCD with a
#   320x240 panel added to Debian's device tree), the card a FAT disk
#   mounted noexec (the launcher runs copies) and shortname=lower (the word
#   lists read back in lower case, as the desktop's play folder has them
#   here). No map knows its keyboard: the first start learns the buttons
#   from keys of no shipped map and plays with them, picking a word with
#   Start and the stick and showing its meaning with A; the second plays
#   the steps with the miyoo map, the pick and the meaning from the card's
#   definitions too, then takes the list setting to "large", scrolls back
#   with L, clears with X, shows the help with Y, and ends with a rack on
#   the board, "dream/*n" entered on the grid and searched. The card keeps
#   both the buttons and the list.
# Every wait is a bounded poll; a failure names its step and leaves the
# pictures in OUT_DIR.
#
#   usage: device.sh CARD_ZIP NATIVE_RUN_DIR DEVICE_DIR [OUT_DIR]
#
# DEVICE_DIR is what tools/handheld/deps.sh unpacked (boot/vmlinuz-*,
# lib/modules/, usr/lib/linux-image-*/*.dtb, bin/busybox). Prints the time
# from power-on to the help screen and the peak memory; OUT_DIR (default:
# DEVICE_DIR/../device-test) receives the machines' consoles
# (serial-MACHINE.log) and expected-STEP.png and got-STEP.ppm of a failed
# step.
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
. "$(dirname "$0")/../play.sh"
for tool in qemu-system-arm cpio Xvfb xdotool import compare convert dtc mkfs.vfat mcopy mtype; do
	command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
kernel=$(ls "$device"/boot/vmlinuz-* 2>/dev/null | head -n 1)
[ -f "$kernel" ] && [ -x "$device/bin/busybox" ] || fail "no kernel or busybox in $device"
dtb=$(ls "$device"/usr/lib/linux-image-*/vexpress-v2p-ca9.dtb 2>/dev/null | head -n 1)
[ -f "$dtb" ] || fail "no vexpress-v2p-ca9.dtb in $device"
unzip -p "$zip" wordmill/.dictionary/DICTIONARY | cmp -s - "$run_dir/.dictionary/DICTIONARY" ||
	fail "the card's dictionary differs from $run_dir's: the pictures would too"

# The steps: a name and the buttons. "hold" keeps R down for 1.5 s: that
# is the input itself, not a wait. "letters" types on the grid from its
# first cell, where the cursor starts.
# "meaning" picks the window's top word, Erma, which has no meaning;
# "pick" moves the pick down to the window's second line of words (the
# list again, the word on red), and "picked" shows its meaning from the
# card's definitions; "list" puts the list back with B, goes up from the
# grid's third row to the last setting, the word list, and steps it on:
# from DICTIONARY to "large"; then L scrolls back a line, X clears the
# letters and Y shows the help. "board" goes down from that setting to the
# grid's top row, on "c" (each step's buttons are worked out in a subshell,
# which keeps no cursor), enters the rack on the board "dream/*n" (the
# board's mark on its row below the grid) and searches it. "tidy" ends a
# phase that another follows as the next one expects to start (the letters
# box and the mode are kept on the card): no letters, the look-up mode.
steps="help letters select search scroll meaning pick picked list back clear helped board"
buttons_of() {
	case $1 in
	help) echo "" ;;
	letters) cursor=0 && grid_walk dream A && echo "$walk" ;;
	select) echo Select ;;
	search) echo B ;;
	scroll) echo hold ;;
	meaning) echo Start ;;
	pick) echo Down ;;
	picked) echo A ;;
	list) echo B Up Up Up A ;;
	back) echo L ;;
	clear) echo X ;;
	helped) echo Y ;;
	board) cursor=2 && grid_walk 'dream/*n' A && echo "Down $walk B" ;;
	tidy) echo X Select Select ;;
	esac
}
# A button's key on the map $MAP, in xdotool's name: miyoo, or the one the
# learning screen is taught (in its order: the stick, A, B, Select, Start,
# X, Y, L, R; Vol+, Vol- and Menu passed over with A; A keeps them).
MAP=miyoo
teach="Up Down Left Right z x 1 2 c v q e z z z z"
key_of() {
	case $MAP-$1 in
	miyoo-A) echo Control_L ;;
	miyoo-B) echo space ;;
	miyoo-X) echo Alt_L ;;
	miyoo-Y) echo Shift_L ;;
	miyoo-L) echo Tab ;;
	miyoo-R) echo BackSpace ;;
	miyoo-Select) echo Escape ;;
	miyoo-Start) echo Return ;;
	learned-A) echo z ;;
	learned-B) echo x ;;
	learned-X) echo c ;;
	learned-R) echo e ;;
	learned-Select) echo 1 ;;
	learned-Start) echo 2 ;;
	*) echo "$1" ;;
	esac
}
# The monitor's name of an xdotool key.
qemu_key() {
	case $1 in
	Control_L) echo ctrl ;;
	Alt_L) echo alt ;;
	Shift_L) echo shift ;;
	space) echo spc ;;
	Escape) echo esc ;;
	Return) echo ret ;;
	*) echo "$1" | tr A-Z a-z ;;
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
poll 30 display_ready || fail "desktop: Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
# The number comes when it listens; a slow one may not answer yet.
answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
poll 30 answers || fail "desktop: Xvfb does not answer"
# A folder of its own, as the card's: no settings of an earlier play; the
# word lists but DICTIONARY in lower case, as the FAT card shows them.
play_folder "$run_dir" "$work/play" || fail "desktop: no play folder"
ln -s "$run_dir/definitions" "$work/play/" || fail "desktop: no definitions"
for list in "$work"/play/.dictionary/*; do
	name=${list##*/}
	[ "$name" = DICTIONARY ] || mv "$list" "$work/play/.dictionary/$(echo "$name" | tr A-Z a-z)"
done
(unset SDL_VIDEODRIVER && cd "$work/play" && WORDMILL_KEYS=$MAP exec ./2wordmill) >/dev/null 2>"$work/app.err" &
app_pid=$!
find_window() {
	window=$(xdotool search --onlyvisible --classname 2wordmill 2>/dev/null | head -n 1)
	[ -n "$window" ]
}
poll 60 find_window || fail "desktop: no 2wordmill window"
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
	for button in $(buttons_of "$step"); do
		if [ "$button" = hold ]; then
			xdotool keydown "$(key_of R)" && sleep 1.5 && xdotool keyup "$(key_of R)"
		else
			xdotool key --delay 40 "$(key_of "$button")"
		fi
	done
	same=0
	rm -f "$work/last.png"
	poll 30 settled || fail "desktop: the screen does not settle after step $step"
	cp "$work/last.png" "$work/expected-$step.png"
done
kill "$app_pid" "$xvfb_pid" 2>/dev/null
wait 2>/dev/null
app_pid='' xvfb_pid=''
# On the 400x240 screen: the help centred on black.
convert "$work/expected-help.png" -background black -gravity center -extent 400x240 \
	"$work/expected-help-wide.png" || fail "cannot make the 400x240 picture"

# --- the devices' initramfs: busybox, the modules of MACHINE, and an init
# that runs the phases of /phases ("NAME VARIABLE=VALUE..." lines) one after
# the other, each the launcher on the console as the leader of a session of
# its own (as a menu may start it), with those variables; then the engine's
# peak memory over the usual searches where the card can run it.
# initramfs MACHINE MODULES PHASES: writes $work/initrd-MACHINE.
initramfs() {
	root=$work/root-$1
	mkdir -p "$root/bin" "$root/modules" "$root/card" "$root/proc" "$root/sys" "$root/dev" "$root/tmp"
	cp "$device/bin/busybox" "$root/bin/"
	for m in $2; do
		find "$device/lib/modules" -name "$m.ko" -exec cp {} "$root/modules/" \;
		[ -f "$root/modules/$m.ko" ] || fail "module $m not found"
	done
	echo "$2" >"$root/modules/order"
	printf '%s\n' "$3" >"$root/phases"
	[ "$1" = virt ] && cp "$zip" "$root/card/wordmill.zip"
	cat >"$root/init" <<'EOF'
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for m in $(cat /modules/order); do
	insmod /modules/$m.ko
done
# The frame buffers by size: SDL_FBDEV=@WxH in a phase names one. They
# come up one after the other: the first, and each that a phase names, is
# waited for, half a minute by the clock at most.
end=$(($(date +%s) + 30))
while :; do
	for f in /sys/class/graphics/fb?; do
		[ -e "$f/virtual_size" ] && echo "/dev/${f##*/}" >"/tmp/fb-$(tr , x <$f/virtual_size)"
	done
	missing=
	for size in $(sed -n 's/.*SDL_FBDEV=@\([0-9]*x[0-9]*\).*/\1/p' /phases); do
		[ -e "/tmp/fb-$size" ] || missing=$size
	done
	[ -e /dev/fb0 ] && [ -z "$missing" ] && break
	[ "$(date +%s)" -lt $end ] || break
	sleep 0.1
done
for f in /sys/class/graphics/fb?; do
	echo "device: /dev/${f##*/} $(cat $f/virtual_size) $(cat $f/bits_per_pixel) bpp"
done
if [ -e /dev/vda ]; then
	# The card: a FAT disk, as a device may mount it.
	mkdir -p /mnt/sd
	mount -t vfat -o noexec,shortname=lower /dev/vda /mnt/sd || poweroff -f
	cd /mnt/sd/wordmill || poweroff -f
else
	# In RAM, where half of the 64 MB is all the root file system gets:
	# without the definitions, which no phase reads.
	cd /card && unzip -q wordmill.zip -x wordmill/definitions &&
		rm wordmill.zip && cd wordmill || poweroff -f
fi
while read -r name vars; do
	set --
	for v in $vars; do
		case $v in SDL_FBDEV=@*) v=SDL_FBDEV=$(cat /tmp/fb-${v#SDL_FBDEV=@}) ;; esac
		set -- "$@" "$v"
	done
	echo "device: phase $name starting"
	# By sh, as a menu starts it: a noexec card runs no script either.
	env "$@" setsid sh -c 'exec 0<>/dev/tty1 1>&0 2>/dev/ttyAMA0; sh ./wordmill.sh' &
	app=$!
	# The front end's peak, as long as it runs.
	rm -f /tmp/hwm
	while [ -e /proc/$app ]; do
		pid=$(pidof 2wordmill) && grep VmHWM /proc/$pid/status >/tmp/hwm.new 2>/dev/null &&
			mv /tmp/hwm.new /tmp/hwm
		sleep 0.2
	done
	wait $app
	echo "device: phase $name: 2wordmill ended with status $?"
	echo "device: 2wordmill $(cat /tmp/hwm)"
done </phases
./wordmill >/dev/null 2>&1
if [ $? -ne 126 ]; then
	for search in "-l c+o+s+o+d" "-s relationship" "-a conversation 3"; do
		time -v ./wordmill $search 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): */device: wordmill peak kB: /p'
	done
fi
cd /
umount /mnt/sd 2>/dev/null
echo "device: done"
poweroff -f
EOF
	chmod 755 "$root/init"
	(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1 >"$work/initrd-$1") ||
		fail "cannot make the initramfs of $1"
}

# --- the vexpress board's screen and card. Debian's device tree with a
# 320x240 panel on the board's CLCD; its bandwidth lowered so that the
# driver takes 16 bits a pixel (6.4 MHz at 2 bytes). The card: the zip's
# folder on a FAT disk.
dtc -q -I dtb -O dts -o "$work/ca9.dts" "$dtb" || fail "cannot read $dtb"
awk '
	/^\tclcd@10020000 \{/ { clcd = 1 }
	clcd && /max-memory-bandwidth/ { sub(/<[^>]*>/, "<0xc35000>") }
	clcd && /remote-endpoint/ { sub(/<[^>]*>/, "<0x7ff0>") }
	clcd && /phandle = / { endpoint = $3; sub(/;/, "", endpoint) }
	clcd && /^\t\};/ { clcd = 0 }
	{ lines[++n] = $0 }
	END {
		for (i = 1; i < n; i++) print lines[i]
		print "\tpanel {\n\t\tcompatible = \"panel-dpi\";\n\t\tport {\n\t\t\tendpoint {"
		print "\t\t\t\tremote-endpoint = " endpoint ";\n\t\t\t\tphandle = <0x7ff0>;\n\t\t\t};\n\t\t};"
		print "\t\tpanel-timing {\n\t\t\tclock-frequency = <6400000>;\n\t\t\thactive = <320>;"
		print "\t\t\tvactive = <240>;\n\t\t\thfront-porch = <20>;\n\t\t\thback-porch = <38>;"
		print "\t\t\thsync-len = <30>;\n\t\t\tvfront-porch = <4>;\n\t\t\tvback-porch = <15>;"
		print "\t\t\tvsync-len = <3>;\n\t\t};\n\t};"
		print lines[n]
	}' "$work/ca9.dts" >"$work/ca9-320.dts" && grep -q 'endpoint = <0x' "$work/ca9-320.dts" &&
	dtc -q -I dts -O dtb -o "$work/ca9-320.dtb" "$work/ca9-320.dts" || fail "cannot add the panel to $dtb"
(cd "$work" && unzip -q "$zip") || fail "cannot unpack $zip"
mkfs.vfat -F 32 -C "$work/card.img" 65536 >/dev/null &&
	MTOOLS_SKIP_CHECK=1 mcopy -s -i "$work/card.img" "$work/wordmill" ::/ || fail "cannot make the FAT card"

# --- the devices
mkfifo "$work/monitor.in" "$work/monitor.out"
# The monitor's commands, through its machine protocol (which echoes nothing).
monitor() {
	printf '{"execute":"human-monitor-command","arguments":{"command-line":"%s"}}\n' "$*" >&4
}
# boot MACHINE QEMU_ARGS...: starts the machine, its console in
# OUT/serial-MACHINE.log.
boot() {
	machine=$1
	shift
	serial=$out/serial-$machine.log
	rm -f "$serial"
	start=$(date +%s.%N)
	boot_time=
	timeout 600 qemu-system-arm -m 64 -nic none -kernel "$kernel" -initrd "$work/initrd-$machine" \
		-serial "file:$serial" -qmp "pipe:$work/monitor" -display none "$@" &
	qemu_pid=$!
	cat "$work/monitor.out" >"$work/monitor-$machine.log" &
	cat_pid=$!
	exec 4<>"$work/monitor.in"
	echo '{"execute":"qmp_capabilities"}' >&4
}
shots=0
pending=
# Asks for a screen dump of $screen (a display device, or "" for the first),
# or once the one asked for is written, compares it with the desktop's
# picture of $step ($size bytes: 15 of header, 3 a pixel).
shows() {
	if [ -z "$pending" ]; then
		shots=$((shots + 1))
		pending=$work/shot-$shots.ppm
		monitor "screendump $pending $screen"
		return 1
	fi
	[ "$(stat -c %s "$pending" 2>/dev/null || echo 0)" -ge "$size" ] || return 1
	mv "$pending" "$work/got.ppm"
	pending=
	compare -metric AE "$work/got.ppm" "$work/expected-$step.png" null: 2>/dev/null
}
device_fail() {
	[ -f "$work/got.ppm" ] && cp "$work/got.ppm" "$out/got-$machine-$step.ppm"
	cp "$work/expected-$step.png" "$out/expected-$step.png" 2>/dev/null
	sed 's/^/serial: /' "$serial" >&2
	fail "$machine: $* (pictures: $out/got-$machine-$step.ppm, $out/expected-$step.png)"
}
said() { grep -q "^device: $1" "$serial" 2>/dev/null; }
# press BUTTON...: the buttons' keys through the monitor; "hold" is R held.
press() {
	for button in "$@"; do
		case $button in
		hold) monitor "sendkey $(qemu_key "$(key_of R)") 1500" ;;
		*) monitor "sendkey $(qemu_key "$(key_of "$button")")" ;;
		esac
	done
}
# The learning screen is up: more of the picture lit than a console's
# cursor (its first lines light some 500 pixels).
learning() {
	monitor "screendump $work/learning.ppm"
	poll 30 test -s "$work/learning.ppm" || return 1
	lit=$(compare -metric AE "$work/learning.ppm" "$work/black.png" null: 2>&1)
	rm -f "$work/learning.ppm"
	[ "${lit%%[!0-9]*}" -gt 300 ] 2>/dev/null
}
# At least $1 seconds since the phase's first picture was shown.
since_first() { awk -v s="$first" -v e="$(date +%s.%N)" -v n="$1" 'BEGIN { exit e - s < n }'; }
# phase NAME STEPS: waits for the phase to start, plays STEPS (a step of
# the desktop's; STEP-wide: its picture centred at 400x240; STEP-blind:
# its buttons alone; "teach": the learning screen is taught), each shown as
# on the desktop, and quits with Select+Start.
phase() {
	step=start
	POLL_PAUSE=0.5 poll 300 said "phase $1 starting" || device_fail "phase $1 did not start"
	first=
	for step in $2; do
		case $step in
		teach)
			POLL_PAUSE=0.5 poll 120 learning || device_fail "no learning screen"
			for key in $teach; do monitor "sendkey $(qemu_key "$key")"; done
			continue
			;;
		*-blind)
			# shellcheck disable=SC2046
			press $(buttons_of "${step%-blind}")
			continue
			;;
		esac
		# shellcheck disable=SC2046
		press $(buttons_of "${step%-wide}")
		POLL_PAUSE=0.2 poll 120 shows || device_fail "phase $1, step $step: the screen is not the desktop's"
		[ -z "$boot_time" ] && boot_time=$(awk -v s="$start" -v e="$(date +%s.%N)" \
			'BEGIN { printf "%.1f", e - s }')
		[ -z "$first" ] && first=$(date +%s.%N)
		echo "device: $machine, phase $1, step $step: as on the desktop"
	done
	# Two buttons held within a second of the start ask to learn the
	# buttons anew (RELEARN_MS): the chord that quits comes after that,
	# counted from the first picture shown.
	POLL_PAUSE=0.1 poll 10 since_first 1.5
	monitor "sendkey $(qemu_key "$(key_of Select)")-$(qemu_key "$(key_of Start)")"
	step=quit
	POLL_PAUSE=0.5 poll 120 said "phase $1: 2wordmill ended" || device_fail "phase $1 did not end after Select+Start"
	said "phase $1: 2wordmill ended with status 0" ||
		device_fail "$(grep "phase $1: 2wordmill ended" "$serial")"
	sed -n 's/^device: 2wordmill VmHWM: */device: 2wordmill peak: /p' "$serial" | tail -n 1
}
# halt: waits for the machine to finish.
halt() {
	step=halt
	POLL_PAUSE=0.5 poll 120 said "done" || device_fail "the machine did not finish"
	wait "$qemu_pid"
	kill "$cat_pid" 2>/dev/null
	exec 4>&-
	qemu_pid='' cat_pid=''
	echo "device: $machine: power-on to the help screen: $boot_time s"
}

# The virt machine: 32 bits at 320x240 and 400x240. Its first screen
# (gpu0) plays; a short phase on the second shows the help centred.
initramfs virt "virtio_mmio virtio_dma_buf drm drm_kms_helper drm_shmem_helper virtio-gpu
virtio_input evdev joydev" "play WORDMILL_KEYS=$MAP SDL_VIDEODRIVER=directfb SDL_FBDEV=@320x240
wide WORDMILL_KEYS=$MAP SDL_FBDEV=@400x240"
# fbcon=map:01 puts a console on each frame buffer, which turns both on.
boot virt -M virt -cpu cortex-a15 -global virtio-mmio.force-legacy=false \
	-append 'console=ttyAMA0 rdinit=/init quiet fbcon=map:01' \
	-device virtio-gpu-device,xres=320,yres=240,id=gpu0 \
	-device virtio-gpu-device,xres=400,yres=240,id=gpu1 -device virtio-keyboard-device
screen=gpu0 size=230415
phase play "help letters select search scroll tidy-blind"
screen=gpu1 size=288015
phase wide "help-wide"
halt
peak=$(sed -n 's/^device: wordmill peak kB: //p' "$serial" | sort -n | tail -n 1)
[ -n "$peak" ] || device_fail "no peak memory of the engine"
echo "device: wordmill peak (usual searches): $peak kB"

# The vexpress board: 16 bits at 320x240, the FAT card. No map knows its
# keyboard: the first start learns the buttons, and plays with them (the
# help names them, so the first picture compared is the search's); then
# the miyoo map plays.
initramfs vexpress "ambakmi virtio_mmio virtio_blk fat vfat nls_cp437 nls_ascii nls_utf8 evdev
joydev" "learn SDL_VIDEODRIVER=directfb
play WORDMILL_KEYS=$MAP SDL_VIDEODRIVER=directfb"
convert -size 320x240 xc:black "$work/black.png" || fail "cannot make a black picture"
boot vexpress -M vexpress-a9 -dtb "$work/ca9-320.dtb" -audiodev none,id=silent -global pl041.audiodev=silent \
	-append 'console=ttyAMA0 rdinit=/init quiet' \
	-drive if=none,file="$work/card.img",format=raw,id=card -device virtio-blk-device,drive=card
screen="" size=230415
MAP=learned
phase learn "teach letters-blind select-blind search scroll meaning pick picked tidy-blind"
MAP=miyoo
phase play "$steps"
halt
said "/dev/fb0 320,240 16 bpp" || device_fail "no 16-bit screen: $(grep fb0 "$serial")"
kept=$(MTOOLS_SKIP_CHECK=1 mtype -i "$work/card.img" ::wordmill/.settings)
case $kept in *"list large"*) ;; *) device_fail "the card did not keep the list: $kept" ;; esac
learned=$(MTOOLS_SKIP_CHECK=1 mtype -i "$work/card.img" ::wordmill/keys)
[ -n "$learned" ] || device_fail "the card did not keep the buttons learned"
echo "device: ok"
