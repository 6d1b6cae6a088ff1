#!/bin/sh
# Checks what programs ask of the device's C library and loader, and prints
# what each needs: no glibc symbol version above LIMIT, the highest the build
# is meant to need (one call that a newer glibc brought in, a C++ library
# routine say, would keep the program off older firmwares), or with LIMIT
# "static" no C library at all; and no library search path (RPATH or
# RUNPATH), which would point into the build machine.
#
#   usage: glibc.sh OBJDUMP LIMIT PROGRAM...
objdump=$1
limit=$2
shift 2
status=0
for program in "$@"; do
	headers=$("$objdump" -p "$program") || exit 1
	if echo "$headers" | grep -E '^ *(RPATH|RUNPATH) '; then
		echo "$(basename "$program"): has a library search path"
		status=1
	fi
	if [ "$limit" = static ]; then
		echo "$(basename "$program"): static"
		if echo "$headers" | grep -E '^ *NEEDED |^ *INTERP'; then
			echo "  is not static"
			status=1
		fi
		continue
	fi
	need=$("$objdump" -T "$program" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' |
		sort -Vu | tail -n 1)
	echo "$(basename "$program"): glibc ${need:-none}"
	highest=$(printf '%s\n%s\n' "${need:-0}" "$limit" | sort -V | tail -n 1)
	if [ "$highest" != "$limit" ]; then
		echo "  more than $limit, for:"
		"$objdump" -T "$program" | grep "GLIBC_$need"
		status=1
	fi
done
exit $status
