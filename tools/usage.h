// The build tools' usage line: "usage: PROGRAM SYNOPSIS" on standard error,
// and exit status 1.
#pragma once
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void tool_usage(const char *argv0, const char *synopsis)
{
	fprintf(stderr, "usage: %s %s\n", argv0, synopsis);
	exit(1);
}
