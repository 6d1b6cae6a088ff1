#!/bin/sh
# Checks that every C++ file keeps the house style of .clang-format;
# `make format` applies it.
# usage: check.sh SOURCE_DIR
set -u
cd "$1" || exit 1
command -v clang-format >/dev/null || {
	echo "clang-format not found (Debian package clang-format)" >&2
	exit 1
}
sh tools/cxx-files.sh | xargs clang-format --dry-run --Werror
