#!/bin/sh
# The static ARM9 engine under qemu's arm926 CPU (ARMv5TE, an ARMv7
# instruction there is fatal) against the native engine on the same run
# folder: every search must print the same bytes and end the same way.
#
#   usage: tests/handheld/armel_test.sh ARMEL_WORDMILL NATIVE_RUN_DIR
set -u
armel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cd "$2" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
	./wordmill "$@" >"$work/native" 2>&1
	native=$?
	qemu-arm -cpu arm926 -0 ./wordmill "$armel" "$@" >"$work/armel" 2>&1
	status=$?
	if [ $status -ne $native ] || ! cmp -s "$work/native" "$work/armel"; then
		echo "armel-test: FAIL: wordmill $* (status $status, native $native)"
		diff "$work/native" "$work/armel" | head -5
		failed=1
	fi
}
check -l 'c+o+s+o+d'
check -l ''
check -l '*ology'
check -s relationship
check -s retains 's*'
check -a listen 2
check -a conversation 3
check -l 'C@t'
check -a
[ $failed -eq 0 ] && echo "armel-test: ok"
exit $failed
