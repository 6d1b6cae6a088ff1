#!/bin/sh
# Packs a handheld build for the card.
#
#   usage: tools/handheld/pack.sh ARCH BUILD_DIR OUT.zip
#
# ARCH is the build's architecture as the Makefile names it (armhf, arm64
# or armel): it picks the cross strip and what README.txt says the device
# needs.
# The zip holds one folder, wordmill/: both programs, stripped, with their
# data files as the build made them (every word list of .dictionary/, the
# definitions and the licences), the launcher wordmill.sh and
# README.txt, which says what this build needs of the device. Nothing a
# player writes is in it (no SUPP, .settings or keys: the engine reads on
# without SUPP), so that a new card unpacked over the old folder keeps the
# player's words and choices.
set -eu
arch=$1
build=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
# The video drivers of an SDL the programs bring along, for the launcher;
# none where they use the device's.
drivers=
case $arch in
armhf)
	strip=arm-linux-gnueabihf-strip
	needs="ARM Linux on an ARMv7 processor (hard float) with glibc 2.28
or newer and SDL 1.2 (libSDL-1.2.so.0)." ;;
arm64)
	strip=aarch64-linux-gnu-strip
	needs="64-bit ARM Linux with glibc 2.17 or newer, SDL 1.2 (libSDL-1.2.so.0)
and GCC's run-time library libgcc_s.so.1 (most systems have it; this
build does not bring it)." ;;
armel)
	strip=arm-linux-gnueabi-strip
	needs="ARM Linux on an ARMv5TE processor or later (ARM926EJ-S,
ARM11, any Cortex-A), kernel 3.2 or newer, a frame buffer (/dev/fb0) and
a virtual console (/dev/tty0, /dev/tty1 ...): the keys are read through
the console, so the buttons work when the device sends them as keyboard
keys (a joystick is read from /dev/input/event*). Both programs bring
their C library and SDL with them. Start it from the menu, or on the
console (not in an X session or over ssh): cd into the folder and run
./wordmill.sh."
	drivers="fbcon dummy" ;;
*) echo "pack.sh: no card for the architecture $arch" >&2; exit 1 ;;
esac

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir=$stage/wordmill
mkdir -p "$dir/.dictionary"
"$strip" -o "$dir/2wordmill" "$build/run/2wordmill"
"$strip" -o "$dir/wordmill" "$build/run/wordmill"
cp "$build/run/font" "$build/run/2wordmill.bmp" "$here/../../LICENSE" "$dir/"
for list in "$build/run/.dictionary"/*; do
	[ "$(basename "$list")" = SUPP ] || cp "$list" "$dir/.dictionary/"
done
# The word lists' and the definitions' licences, and the definitions, when
# the build had them.
for f in SCOWL-LICENSE definitions WORDNET-LICENSE; do
	[ ! -f "$build/run/$f" ] || cp "$build/run/$f" "$dir/"
done
sed "s/^drivers=\$/drivers=\"$drivers\"/" "$here/wordmill.sh" > "$dir/wordmill.sh"
awk -v needs="$needs" '$0 == "@NEEDS@" { print needs; next } { print }' \
	"$here/README.txt" > "$dir/README.txt"
chmod 755 "$dir/wordmill.sh" "$dir/2wordmill" "$dir/wordmill"
rm -f "$out"
(cd "$stage" && zip -qrX "$out" wordmill)
