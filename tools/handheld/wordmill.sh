#!/bin/sh
# Starts the word finder. Handheld menus start scripts from anywhere, and
# through links too, and the programs find their files relative to the
# current folder: go to ours (where this script really is) first. A system
# without readlink -f still gets the folder it was called by.
here=$(readlink -f "$0" 2>/dev/null) || here=$0
cd "$(dirname "$here")" || exit 1
exec ./2wordmill
