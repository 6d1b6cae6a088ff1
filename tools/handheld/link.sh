#!/bin/sh
# The armel build's linker launcher (armel.cmake): runs the link command it
# is given and passes on what it says, but for one harmless warning. Linked
# statically, GoogleTest's listener that streams results over a socket
# makes ld warn that getaddrinfo needs the C library's shared parts at run
# time; the tests never turn that listener on, and the programs do not link
# GoogleTest.
#
#   usage: link.sh COMMAND...
said=$(mktemp) || exit 1
"$@" 2>"$said"
status=$?
awk '
	/in function `testing::internal::StreamingListener::/ { held = $0; next }
	held != "" && /warning: Using .getaddrinfo. in statically linked/ { held = ""; next }
	held != "" { print held; held = "" }
	{ print }
	END { if (held != "") print held }' "$said" >&2
rm -f "$said"
exit $status
