// Output: the buffer of result lines.
//
// Result lines gather in one buffer and leave in few system calls. A file is
// read after the run, so it gets full buffers. A reader on a pipe, a socket
// or a terminal (the front end) waits for them, so there no line stays in the
// buffer longer than FLUSH_WAIT_NS, plus at most WORK_PER_LOOK steps of work:
// about 5 ms on a 200 MHz device. Without a timer: the clock is read when a
// line enters the empty buffer and then once per WORK_PER_LOOK steps that the
// searches report through out_work (a word tested, a line written, a level of
// the anagram walk), so a search that thinks long between two results still
// hands over the first in time, and a flood of lines costs a clock read per
// many lines instead of a system call each.
#include "output.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

void out_start(output *out)
{
	struct stat st;
	out->timed = fstat(STDOUT_FILENO, &st) != 0 || S_ISFIFO(st.st_mode) ||
	             S_ISSOCK(st.st_mode) || isatty(STDOUT_FILENO);
	out->used = 0;
	out->work_left = WORK_PER_LOOK;
}

long long clock_ns(void)
{
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Writes bytes at once. The first failed write ends the run: its reader is
// gone or its disk full, and a search may think for hours more.
static void out_write(const char *p, size_t left)
{
	while (left) {
		ssize_t n = write(STDOUT_FILENO, p, left);
		if (n >= 0) {
			p += n;
			left -= (size_t)n;
		} else if (errno != EINTR) {
			fprintf(stderr, "wordmill: cannot write the output: %s\n",
			        strerror(errno));
			exit(1);
		}
	}
}

void out_flush(output *out)
{
	out_write(out->buf, out->used);
	out->used = 0;
}

void out_look(output *out)
{
	out->work_left = WORK_PER_LOOK;
	if (out->used && out->timed && clock_ns() >= out->due)
		out_flush(out);
}

void out_block(output *out, const char *lines, size_t len)
{
	if (out->used + len <= OUT_SIZE) {
		if (len)
			out_line(out, lines, len);
		return;
	}
	out_flush(out);
	out_write(lines, len);
}
