// Reading a file's lines in blocks: the word files and HIDE. However long a
// line, it stays one line, and memory stays one block.
#ifndef ENGINE_LINES_H
#define ENGINE_LINES_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "basics.h"
#include "scan.h"

// A sieve passes over lines it can tell the reader does not want (see
// sieve.h): sift(sieve, &hits, p, end, &nl) returns the first line from p on
// that it does not pass over, and may set nl to its newline; hits is what it
// keeps of a block. The type of no sieve, for files read whole.
struct no_sieve {
	struct hits {}; // nothing
};
static inline char *sift(const no_sieve *, no_sieve::hits *, char *p, char *,
                         char **)
{
	return p;
}

// The first newline from p on; end holds one, as a guard.
static inline char *next_newline(char *p, char *end)
{
	return find_byte(p, end + 1, '\n');
}

// The newline that ends the line at p, end's own when the block does not
// hold it. A line is short: where the C library's memchr is vectorised it
// pays, elsewhere its call costs more than a look at each byte.
static inline char *line_end(char *p, char *end)
{
	if (SCAN_BY_LIBRARY)
		return (char *)memchr(p, '\n', (size_t)(end - p + 1));
	while (*p != '\n')
		p++;
	return p;
}

// The next byte c of the block from the line p to nl on, or a place past
// nl before which there is none: at is what it gave for an earlier line
// (or NULL). Where memchr is vectorised, the rest of the block is looked
// at once; elsewhere by windows, so that a search that takes few lines
// looks near those alone.
static inline char *look_for(char *at, char *p, char *nl, char *end, int c)
{
	enum { WINDOW = 512 };
	if (SCAN_BY_LIBRARY) {
		if (!at || at < p) {
			at = find_byte(p, end, c);
			return at ? at : end;
		}
		return at;
	}
	if (at && at >= p && (at >= nl || *at == c))
		return at;
	char *from = at && at > p ? at : p;
	for (;;) {
		size_t n = (size_t)(end - from);
		if (!SCAN_BY_LIBRARY && n > WINDOW)
			n = WINDOW;
		char *found = find_byte(from, from + n, c);
		if (found)
			return found;
		from += n;
		if (from >= nl)
			return from;
	}
}

// Where the line from p to eol (its newline or the end of the file) stops
// counting: before a carriage return that ends it, at its first NUL byte
// (nul, or past eol), and after LINE_KEEP bytes.
static inline char *line_stop(char *p, char *eol, char *nul)
{
	if (eol > p && eol[-1] == '\r')
		eol--;
	if (nul < eol)
		eol = nul;
	return eol - p > LINE_KEEP ? p + LINE_KEEP : eol;
}

// Takes the whole lines of a block from p to end (where a newline stands as
// the sieve's guard); returns the start of the unfinished line at the end.
template <class Take, class Sieve>
static inline char *take_lines(char *p, char *end, Take &take,
                               const Sieve *sieve)
{
	// The next NUL and blank of the block, each looked for once rather
	// than once a line: most lines have neither.
	char *nul = NULL, *blank = NULL, *nl;
	*end = '\n';
	typename Sieve::hits hits = {};
	for (;;) {
		nl = NULL;
		if (sieve)
			p = sift(sieve, &hits, p, end, &nl);
		if (!nl)
			nl = line_end(p, end);
		if (nl == end)
			return p;
		nul = look_for(nul, p, nl, end, '\0');
		blank = look_for(blank, p, nl, end, ' ');
		char *stop = line_stop(p, nl, nul);
		*stop = '\0';
		take(p, (size_t)(stop - p), blank < stop ? blank : NULL);
		p = nl + 1;
	}
}

// Takes the line from p to end, which has no newline: the file's last, or
// one already past LINE_KEEP, whose rest is then skipped.
template <class Take>
static inline void take_unended(char *p, char *end, Take &take)
{
	char *stop = (char *)memchr(p, '\0', (size_t)(end - p));
	stop = line_stop(p, end, stop ? stop : end);
	*stop = '\0';
	take(p, (size_t)(stop - p), (char *)memchr(p, ' ', (size_t)(stop - p)));
}

// Calls take(line, len, blank) for every line of f, the file at path, and
// closes it: line ends where it stops counting, blank is its first blank or
// NULL. With a sieve, lines it passes over are not taken. A file that fails
// while read ends the run: its words would be missing.
template <class Take, class Sieve = no_sieve>
static void read_lines(FILE *f, const char *path, Take take,
                       const Sieve *sieve = NULL)
{
	enum { BLOCK = 1 << 16 };
	size_t held = 0;  // bytes of an unfinished line at the start of buf
	int skipping = 0; // in the unkept rest of a long line
	char *buf = (char *)xrealloc(NULL, BLOCK + 1 + SCAN_SLACK);
	for (;;) {
		size_t got = fread(buf + held, 1, BLOCK - held, f);
		char *p = buf, *end = buf + held + got;
		if (skipping) { // then nothing is held
			char *nl = (char *)memchr(p, '\n', got);
			if (!nl && got)
				continue;
			if (!nl)
				break;
			p = nl + 1;
			skipping = 0;
		}
		p = take_lines(p, end, take, sieve);
		held = (size_t)(end - p);
		// The last line need not end with a newline; a line already past
		// LINE_KEEP is taken now, and its rest skipped.
		if (held && (got ? held > LINE_KEEP : !ferror(f))) {
			take_unended(p, end, take);
			skipping = got != 0;
			held = 0;
		}
		if (got == 0)
			break;
		memmove(buf, p, held);
	}
	if (ferror(f)) {
		fprintf(stderr, "wordmill: cannot read the word file %s: %s\n", path,
		        strerror(errno));
		exit(1);
	}
	free(buf);
	fclose(f);
}

#endif
