#!/bin/sh
# Starts the word finder. Handheld menus start scripts from anywhere, and the
# programs find their files relative to the current folder: go to ours first.
# SDL on the frame buffer gives up without a mouse unless told there is none.
cd "$(dirname "$0")" || exit 1
SDL_NOMOUSE=${SDL_NOMOUSE-1}
export SDL_NOMOUSE
exec ./2wordmill
