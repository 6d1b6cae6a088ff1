# shellcheck shell=sh
# Sourced by the shell tests and the benches: poll SECONDS COMMAND... runs
# the command until it succeeds, for at most SECONDS by the clock, POLL_PAUSE
# seconds apart (a tenth of a second unless set). The bound is time, not a
# count of tries: on a loaded machine the tries pass quickly while what they
# wait for is slow to come.
poll() {
	poll_end=$(($(date +%s) + $1))
	shift
	while ! "$@"; do
		[ "$(date +%s)" -lt "$poll_end" ] || return 1
		sleep "${POLL_PAUSE:-0.1}"
	done
}
