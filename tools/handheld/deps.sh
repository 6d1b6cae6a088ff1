#!/bin/sh
# Installs what the handheld builds need and lays out each target's sysroot.
#
#   usage: tools/handheld/deps.sh ARCH...     (armhf, arm64 or armel)
#
# The cross compilers, qemu-user, zip and unzip are Debian packages, installed
# through tools/deps.sh (its handheld group) when missing. The target's SDL
# 1.2 (run time and headers) and GoogleTest come as that architecture's
# Debian packages too, but are only downloaded and unpacked into
# build-ARCH/sysroot: installing them beside the native ones would replace
# the native SDL headers. The sysroot also holds everything SDL needs at
# run time (C library included), so qemu runs the target's programs from it
# alone. armel is the engine on its own, linked statically: it needs the
# compiler only.
set -e
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -eq 0 ]; then
	sudo=""
	# apt's own download user cannot write into the build folder.
	sandbox="-o APT::Sandbox::User=root"
else
	sudo=sudo
	sandbox=""
fi
apt_get() {
	DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"
}

for arch in "$@"; do
	case $arch in
	armhf | arm64 | armel) ;;
	*) echo "deps.sh: unknown architecture $arch" >&2; exit 1 ;;
	esac
done
# The cross builds configure the whole project, so the native build's
# packages are needed as well.
sh tools/deps.sh build handheld
updated=""

# The packages a sysroot is made of: SDL's run-time closure, plus the two
# whose headers and static libraries the build links with.
for arch in "$@"; do
	[ "$arch" = armel ] && continue
	root=build-$arch/sysroot
	[ -f "$root/.complete" ] && continue
	if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
		$sudo dpkg --add-architecture "$arch"
		updated=""
	fi
	if [ -z "$updated" ] && ! apt-cache show "libsdl1.2debian:$arch" >/dev/null 2>&1; then
		apt_get update -qq
		updated=1
	fi
	closure=$(apt-cache depends --recurse --no-recommends --no-suggests \
		--no-conflicts --no-breaks --no-replaces --no-enhances \
		"libsdl1.2debian:$arch" | grep "^[a-z0-9].*:$arch\$" | sort -u)
	echo "sysroot for $arch:" $closure
	rm -rf "$root"
	mkdir -p "$root/debs"
	(cd "$root/debs" && apt-get download -qq $sandbox $closure \
		"libsdl1.2-dev:$arch" "libgtest-dev:$arch")
	for deb in "$root"/debs/*.deb; do
		dpkg-deb -x "$deb" "$root"
	done
	rm -rf "$root/debs"
	touch "$root/.complete"
done
