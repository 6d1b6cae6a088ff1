#!/bin/sh
# Runs shellcheck over every shell script of the project (.shellcheckrc at
# the top holds its settings): the files named *.sh or *.sh.in and those
# that start with a sh or bash line, git's list in a checkout, else the
# source folders.
# usage: shellcheck.sh SOURCE_DIR
set -u
cd "$1" || exit 1
command -v shellcheck >/dev/null || {
	echo "shellcheck not found (Debian package shellcheck)" >&2
	exit 1
}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
	git ls-files
else
	find .ci bench engine finder frame fuzz tests tools -type f
fi | while read -r f; do
	case $f in
	*.sh | *.sh.in) echo "$f" ;;
	*) head -n 1 "$f" 2>/dev/null | grep -q '^#!.*[/ ]\(ba\)\{0,1\}sh$' && echo "$f" ;;
	esac
done | tr '\n' '\0' | xargs -0 shellcheck
