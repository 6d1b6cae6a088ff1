# Sourced by the shell tests: poll TRIES COMMAND... runs the command until it
# succeeds, at most TRIES times, a tenth of a second apart.
poll() {
	tries=$1
	shift
	while ! "$@"; do
		tries=$((tries - 1))
		[ "$tries" -gt 0 ] || return 1
		sleep 0.1
	done
}
