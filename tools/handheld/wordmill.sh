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
./2wordmill
exit $?
