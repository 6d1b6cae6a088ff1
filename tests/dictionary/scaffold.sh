# shellcheck shell=sh disable=SC2034 # fail: the tests read it
# What the tests of this folder start with, sourced after `set -u`: dir, a
# folder of their own that goes at exit; say, which tells a failure and
# notes it in fail; absolute, a program's path made absolute.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
