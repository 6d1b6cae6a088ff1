#!/bin/sh
# Starts the word finder. Handheld menus start scripts from anywhere, and the
# programs find their files relative to the current folder: go to ours first.
cd "$(dirname "$0")" || exit 1
exec ./2wordmill
