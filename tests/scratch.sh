# shellcheck shell=sh
# Sourced by the shell tests that start a program: a scratch folder $tmp
# (its physical path, as /proc shows a program's folder), and $pid, the
# program started, if any; on any exit the program is stopped and the
# folder removed. fail MESSAGE says what failed, after the test's $name,
# and exits 1.
tmp=$(cd "$(mktemp -d)" && pwd -P) || exit 1
pid=
cleanup() {
	[ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
	rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
	echo "${name:?}: FAIL: $*" >&2
	exit 1
}
