#!/bin/sh
# Starts the word finder. Handheld menus start scripts from anywhere, and
# through links too, and the programs find their files relative to the
# current folder: go to ours (where this script really is) first. A system
# without readlink -f still gets the folder it was called by.
# SDL on the frame buffer gives up without a mouse unless told there is none.
# 2wordmill runs as a child, not in this shell's place: SDL on the console
# lets go of its controlling terminal, which hangs up a program that leads
# its session, as one started by a menu may.
here=$(readlink -f "$0" 2>/dev/null) || here=$0
cd "$(dirname "$here")" || exit 1
SDL_NOMOUSE=${SDL_NOMOUSE-1}
export SDL_NOMOUSE
# The video drivers of an SDL built into the programs, the first the one to
# use (pack.sh names them; empty: the device's SDL, whose drivers are its
# own). A driver inherited from the menu that the build lacks stops SDL.
drivers=
if [ -n "$drivers" ] && [ -n "${SDL_VIDEODRIVER:-}" ]; then
	case " $drivers " in
	*" $SDL_VIDEODRIVER "*) ;;
	*) SDL_VIDEODRIVER=${drivers%% *} ;;
	esac
	export SDL_VIDEODRIVER
fi
# run PROGRAM: runs it as a child until it ends, with its status. A TERM,
# HUP or INT to this shell is passed on to it as a TERM at once, which it
# takes as a quit (its engine ending with it); an INT would not do, as a
# shell's background child ignores that. Standard input stays the
# shell's own.
stopped=
child=
run() {
	trap 'stopped=1; [ -z "$child" ] || kill -TERM "$child" 2>/dev/null' INT TERM HUP
	exec 3<&0
	"$1" <&3 3<&- &
	child=$!
	exec 3<&-
	[ -z "$stopped" ] || kill -TERM "$child" 2>/dev/null
	# A trapped signal ends a wait early; the child's own status comes
	# from the wait after it has ended.
	wait "$child"
	status=$?
	while kill -0 "$child" 2>/dev/null; do
		wait "$child"
		status=$?
	done
	return $status
}
# A card mounted noexec (or a FAT one that marks no file executable): the
# shell cannot start the engine (status 126). Then the programs run from
# copies in a temporary folder, and read and write their files here as ever;
# the front end starts the engine that WORDMILL_ENGINE names.
./wordmill >/dev/null 2>&1
if [ $? -ne 126 ]; then
	run ./2wordmill
	exit $?
fi
copies=$(mktemp -d "${TMPDIR:-/tmp}/wordmill.XXXXXX") || exit 1
trap 'rm -rf "$copies"' EXIT
trap 'exit 1' INT TERM HUP
cp 2wordmill wordmill "$copies/" && chmod 755 "$copies/2wordmill" "$copies/wordmill" || exit 1
WORDMILL_ENGINE=$copies/wordmill
export WORDMILL_ENGINE
run "$copies/2wordmill"
exit $?
