# shellcheck shell=sh
# Sourced by the shell tests and the benches: poll TRIES COMMAND... runs the
# command until it succeeds, at most TRIES times, POLL_PAUSE seconds apart
# (a tenth of a second unless set).
poll() {
	tries=$1
	shift
	while ! "$@"; do
		tries=$((tries - 1))
		[ "$tries" -gt 0 ] || return 1
		sleep "${POLL_PAUSE:-0.1}"
	done
}
