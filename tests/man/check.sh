#!/bin/sh
# Checks a built manual page: mandoc's lint and groff's warnings are clean,
# and man renders it with the sections it must have.
# usage: check.sh PAGE SECTION...
set -u
page=$1
shift
fail=0

# scdoc opens every heading and paragraph with .PP, which mandoc notes as
# redundant; those notes say nothing about the page, anything else does.
lint=$(mandoc -T lint -W warning "$page" 2>&1 |
	grep -v 'skipping paragraph macro: PP \(empty\|after SH\)')
[ -z "$lint" ] || { echo "FAIL: mandoc -T lint:"; echo "$lint"; fail=1; }

text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$page.warnings")
[ ! -s "$page.warnings" ] || { echo "FAIL: man --warnings:"; cat "$page.warnings"; fail=1; }
rm -f "$page.warnings"
for section in NAME SYNOPSIS DESCRIPTION "$@"; do
	printf '%s\n' "$text" | grep -qx "$section" ||
		{ echo "FAIL: $page renders without $section"; fail=1; }
done
exit $fail
