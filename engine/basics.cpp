// The helpers of basics.h that are not inline.
#include "basics.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

const char vchars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Every allocation goes through here: a run without memory says so and
// stops, rather than print a partial answer as if complete.
void *xrealloc(void *old, size_t size)
{
	void *p = realloc(old, size);
	if (!p) {
		fputs("wordmill: out of memory\n", stderr);
		exit(1);
	}
	return p;
}
