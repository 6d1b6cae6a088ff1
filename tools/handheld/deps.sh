#!/bin/sh
# Installs what the handheld builds need and lays out each target's sysroot.
#
#   usage: tools/handheld/deps.sh ARCH...     (armhf, arm64 or armel)
#
# The cross compilers, qemu, zip and unzip are Debian packages, installed
# through tools/deps.sh (its handheld group) when missing. Everything of the
# target itself is only downloaded and unpacked into build-ARCH/sysroot,
# through a private apt configuration in build-ARCH/apt (its own sources,
# lists and cache; the system's apt sources and architectures stay as they
# are):
# - armhf and arm64: Debian 11's C library, SDL 1.2 with what it needs at
#   run time, and GoogleTest (with GoogleMock, which its CMake files name).
#   The programs built against the older C library start on firmware with
#   glibc 2.28 (armhf) or 2.17 (arm64) on; qemu runs them from the sysroot.
# - armel: GoogleTest, and SDL 1.2 built here from Debian's source package,
#   static, with only the frame-buffer and dummy video drivers and Linux
#   input events; both programs link fully static. Also the parts of the
#   emulated device (tests/handheld/device.sh): Debian's armmp kernel with
#   its modules and a static busybox, in build-armel/device.
# A sysroot that is complete is kept (build-ARCH/sysroot/.complete holds
# its layout; another one is laid anew, and the build configured anew).
set -e
cd "$(dirname "$0")/../.."
jobs=${JOBS:-3}
for arch in "$@"; do
	case $arch in
	armhf | arm64 | armel) ;;
	*) echo "deps.sh: unknown architecture $arch" >&2; exit 1 ;;
	esac
done
# The cross builds configure the whole project, so the native build's
# packages are needed as well.
sh tools/deps.sh build handheld

# The system's own Debian mirror and release, for the private sources.
. /etc/os-release
# shellcheck disable=SC2016
mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 2>/dev/null |
	sed -n "s| $VERSION_CODENAME\$||p" | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}

# private_apt DIR ARCH SUITE [deb-src]: sets $apt to apt options that use
# only DIR (the packages of SUITE for ARCH, and with deb-src the sources of
# that suite; lists and cache of its own, no installed packages), and
# updates its lists.
private_apt() {
	mkdir -p "$1/lists/partial" "$1/cache/archives/partial"
	dir=$(cd "$1" && pwd)
	printf 'deb [arch=%s] %s %s main\n' "$2" "$mirror" "$3" >"$dir/sources.list"
	[ -n "${4:-}" ] && printf '%s %s %s main\n' "$4" "$mirror" "$3" >>"$dir/sources.list"
	apt="-o Dir::Etc::sourcelist=$dir/sources.list -o Dir::Etc::sourceparts=-
		-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache
		-o Dir::State::status=/dev/null -o APT::Architecture=$2
		-o APT::Architectures=$2 -o Acquire::Languages=none"
	# apt's own download user cannot write into the build folder.
	[ "$(id -u)" -eq 0 ] && apt="$apt -o APT::Sandbox::User=root"
	# shellcheck disable=SC2086
	apt-get $apt update -qq
}

# closure PACKAGE...: the packages these need to run, themselves included.
closure() {
	# shellcheck disable=SC2086
	apt-cache $apt depends --recurse --no-recommends --no-suggests --no-conflicts \
		--no-breaks --no-replaces --no-enhances "$@" | grep '^[a-z0-9]' | sort -u
}

# unpack ROOT PACKAGE...: downloads the packages and unpacks them into ROOT.
unpack() {
	root=$1
	shift
	rm -rf "$root/debs"
	mkdir -p "$root/debs"
	# shellcheck disable=SC2086
	(cd "$root/debs" && apt-get $apt download -qq "$@")
	for deb in "$root"/debs/*.deb; do
		dpkg-deb -x "$deb" "$root"
	done
	rm -rf "$root/debs"
}

# The linker follows the development links (libm.so -> /lib/...) on the
# host: they must point inside the sysroot.
relative_links() {
	find "$1" -type l -lname '/*' | while read -r link; do
		ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$1$(readlink "$link")")" "$link"
	done
}

# SDL 1.2 for ARMv5TE, static, from Debian's source package (its patches
# applied), installed into the sysroot $1.
build_sdl() {
	root=$(cd "$1" && pwd)
	src=build-armel/sdl
	rm -rf "$src"
	mkdir -p "$src"
	# shellcheck disable=SC2086
	(cd "$src" && apt-get $apt source -qq libsdl1.2 >/dev/null)
	cd "$src"/libsdl1.2-*/
	# Only what the front end uses: the console's frame buffer (and the
	# dummy driver for tests), keys and joystick through input events.
	# --build too: with --host alone configure warns that it guesses.
	./configure -q --build="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)" \
		--host=arm-linux-gnueabi --prefix=/usr \
		CC="arm-linux-gnueabi-gcc -march=armv5te --sysroot=$root" CFLAGS=-O2 \
		--disable-shared --enable-static --disable-audio --disable-cdrom \
		--disable-loadso --disable-video-x11 --disable-dga --disable-video-dga \
		--disable-video-directfb --disable-video-ggi --disable-video-svga \
		--disable-video-aalib --disable-video-caca --disable-video-opengl \
		--disable-video-nanox --disable-video-qtopia --disable-video-picogui \
		--disable-video-ps2gs --disable-video-ps3 --disable-input-tslib --disable-esd \
		--disable-pulseaudio --disable-arts --disable-nas --disable-alsa --disable-oss \
		--disable-rpath --enable-video-fbcon --enable-video-dummy --enable-input-events \
		--enable-joystick >/dev/null
	make -s -j "$jobs" >/dev/null 2>&1 || make -j1
	# Staged with DESTDIR, libtool reminds that "libtool --finish /usr/lib"
	# is to be run: that is for a system's own library folder, not a
	# sysroot. Its output is shown only when the install fails.
	make -s install DESTDIR="$root" >../install.log 2>&1 || { cat ../install.log >&2; exit 1; }
	cd - >/dev/null
	rm -rf "$src"
}

layout="bullseye for armhf and arm64, SDL from source for armel"
for arch in "$@"; do
	root=build-$arch/sysroot
	[ "$(cat "$root/.complete" 2>/dev/null)" = "$layout" ] && continue
	rm -rf "$root" "build-$arch/CMakeCache.txt" "build-$arch/Makefile"
	mkdir -p "$root"
	case $arch in
	armhf | arm64)
		private_apt "build-$arch/apt" "$arch" bullseye
		# shellcheck disable=SC2046
		unpack "$root" $(closure libsdl1.2debian libc6-dev libgcc-s1) \
			libsdl1.2-dev libx11-dev x11proto-dev libgtest-dev libgmock-dev
		;;
	armel)
		private_apt build-armel/apt armel "$VERSION_CODENAME" deb-src
		unpack "$root" libgtest-dev
		echo "building SDL 1.2 for armel (a minute or two, once)"
		build_sdl "$root"
		;;
	esac
	relative_links "$root"
	echo "$layout" >"$root/.complete"
done

# The emulated device: an ARM kernel of the release with its modules, and a
# static busybox for its initramfs.
case " $* " in *" armel "*)
	device=build-armel/device
	if [ ! -f "$device/.complete" ]; then
		rm -rf "$device"
		mkdir -p "$device"
		private_apt build-armel/apt-device armhf "$VERSION_CODENAME"
		kernel=$(closure linux-image-armmp | grep '^linux-image-[0-9]')
		unpack "$device" "$kernel" busybox-static
		touch "$device/.complete"
	fi
	;;
esac
