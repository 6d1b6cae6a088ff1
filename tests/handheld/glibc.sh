#!/bin/sh
# Checks that programs ask no more of the device's C library than LIMIT, the
# highest glibc symbol version the toolchain itself makes them need, and
# prints what each needs. One call that a newer glibc brought in (a C++
# library routine, say) would keep the program off older firmwares.
#
#   usage: glibc.sh OBJDUMP LIMIT PROGRAM...
objdump=$1
limit=$2
shift 2
status=0
for program in "$@"; do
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
