#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is
# missing. Runs as root, or through sudo when that is there.
set -e
pkgs="cmake make g++ libgtest-dev libsdl1.2-dev wamerican xvfb xdotool imagemagick"
# the dictionary's word lists; the man pages' maker, checker and reader;
# the desktop entry's checker
pkgs="$pkgs scowl scdoc mandoc man-db desktop-file-utils"
[ -n "$EXTRA_PKGS" ] && pkgs="$pkgs $EXTRA_PKGS"
missing=""
for p in $pkgs; do
	dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
# sudo resets the environment, so the setting goes through env.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
