#!/bin/sh
# Copies the data files that one build made into another: those that FROM's
# list data-files names (tools/data-files.cmake), each only when it differs,
# so that what depends on it is not made again for nothing.
#
#   usage: tools/share-data.sh FROM_BUILD TO_BUILD
set -eu
from=$1
to=$2
if [ ! -f "$from/data-files" ]; then
	echo "share-data: $from has no data-files: build it first (make build)" >&2
	exit 1
fi
while IFS= read -r file; do
	if [ ! -f "$from/$file" ]; then
		echo "share-data: $from/$file is missing: build $from first (make build)" >&2
		exit 1
	fi
	cmp -s "$from/$file" "$to/$file" && continue
	mkdir -p "$(dirname "$to/$file")"
	cp "$from/$file" "$to/$file.new"
	mv "$to/$file.new" "$to/$file"
done <"$from/data-files"
