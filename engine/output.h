// Output: result lines gather in one buffer and leave in few system calls,
// by time when a reader waits for them; and the one way a word is written.
#ifndef ENGINE_OUTPUT_H
#define ENGINE_OUTPUT_H

#include <stddef.h>
#include <string.h>

#include "basics.h"

enum {
	OUT_SIZE = 1 << 14,  // bytes held before they are written
	WORK_PER_LOOK = 1024 // steps of work between two looks at the clock
};
// The longest a line waits in the buffer for a reader on a pipe.
static const long long FLUSH_WAIT_NS = 4000000; // 4 ms

// The result lines of a run, and when they must leave.
struct output {
	int timed;          // a reader waits for the lines: written by time
	long long due;      // when the oldest line held must be written, in ns
	int work_left;      // steps before the clock is read again
	size_t used;        // bytes held
	char buf[OUT_SIZE]; // the bytes held
};

// Starts a run's output: by time when standard output is a pipe, a socket
// or a terminal, else in full buffers.
void out_start(output *out);
// Writes what is held.
void out_flush(output *out);
// Writes whole lines: held when they fit, else after what is held, at once.
void out_block(output *out, const char *lines, size_t len);
// Writes the lines held when the oldest is due.
void out_look(output *out);
long long clock_ns(void);

// Counts steps of work; once per WORK_PER_LOOK of them, writes the lines held
// when the oldest is due.
static inline void out_work(output *out, int steps)
{
	if ((out->work_left -= steps) < 0)
		out_look(out);
}

// Holds one line of at most OUT_SIZE bytes, newline included.
static inline void out_line(output *out, const char *line, size_t len)
{
	if (out->used + len > OUT_SIZE)
		out_flush(out);
	if (!out->used && out->timed)
		out->due = clock_ns() + FLUSH_WAIT_NS;
	memcpy(out->buf + out->used, line, len);
	out->used += len;
	out_work(out, 1);
}

// Writes a word of len characters as it prints, at p: capital restored, in
// angle brackets when scored, then the character end (a newline, or the
// blank between the words of an anagram). Returns the end of what it wrote.
static inline char *format_word(char *p, const char *text, size_t len,
                                int capital, int score, char end)
{
	if (score > 0)
		*p++ = '<';
	memcpy(p, text, len);
	if (capital)
		*p = (char)upper(*p);
	p += len;
	if (score > 0)
		*p++ = '>';
	*p++ = end;
	return p;
}

#endif
