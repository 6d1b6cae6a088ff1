#!/bin/sh
# The Debian packages the project needs, in named groups, and their
# installer: installs those of the asked groups that are missing, as root or
# through sudo. When none is missing it says nothing and asks no apt.
#
#   usage: sh tools/deps.sh [GROUP...]     (default: build)
#
#   engine    the engine alone (make engine)
#   build     make build, make test, make run, make install
#   fuzz      the fuzz targets (make fuzz)
#   bench     the scripts under bench/
#   handheld  the host side of the ARM builds (tools/handheld/deps.sh)
#
# EXTRA_PKGS adds packages of the caller's own.
set -e
engine="cmake make g++"
pkgs=""
for group in "${@:-build}"; do
	case $group in
	engine) pkgs="$pkgs $engine" ;;
	# the icon maker's zlib; the dictionary's word lists, definitions and
	# the never-suggest words Family hides;
	# the man pages' maker, checker and reader; the desktop entry's checker;
	# the style checks of C++ and shell
	build) pkgs="$pkgs $engine libgtest-dev libsdl1.2-dev zlib1g-dev wamerican xvfb xdotool imagemagick
		scowl wordnet-base hunspell-en-us scdoc mandoc man-db desktop-file-utils clang-format shellcheck" ;;
	fuzz) pkgs="$pkgs cmake make clang libclang-rt-14-dev" ;;
	# the peers and the larger list of bench/engine; the tracers of
	# bench/frontend; WordNet's wn for bench/meanings
	bench) pkgs="$pkgs hyperfine an wordplay time wamerican-large valgrind strace wordnet" ;;
	# (dtc, mtools and mkfs.vfat make the emulated device's screen and card)
	handheld) pkgs="$pkgs qemu-user qemu-system-arm dpkg-dev cpio zip unzip
		device-tree-compiler mtools dosfstools
		g++-arm-linux-gnueabihf g++-aarch64-linux-gnu g++-arm-linux-gnueabi" ;;
	*) echo "usage: sh tools/deps.sh [engine|build|fuzz|bench|handheld]..." >&2; exit 2 ;;
	esac
done
pkgs="$pkgs ${EXTRA_PKGS:-}"
# Without dpkg this is no Debian: what is missing is the user's to find.
command -v dpkg-query >/dev/null || exit 0

# One query for all: the installed ones come back as "ii name".
# shellcheck disable=SC2086
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' $pkgs 2>/dev/null |
	sed -n 's/^ii *//p' | tr '\n' ' ')"
missing=""
for p in $pkgs; do
	case $installed in *" $p "*) ;; *) missing="$missing $p" ;; esac
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
update() { $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq; }
# sudo resets the environment, so the setting goes through env.
install() {
	# shellcheck disable=SC2086
	$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
		install -y -qq $missing >/dev/null
}
update
# A foreign architecture added meanwhile (by another run, on a shared
# machine) leaves lists that apt refuses ("package cache was built for
# different architectures"): fresh lists mend that.
install || { update && install; }
