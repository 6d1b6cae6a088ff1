#!/bin/sh
# Lists the project's C++ sources, one a line, for the style check and
# `make format`: git's list in a checkout, else the source folders.
set -eu
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
	git ls-files '*.cpp' '*.h'
else
	find bench engine files finder frame fuzz tests tools \
		-name '*.cpp' -o -name '*.h'
fi
