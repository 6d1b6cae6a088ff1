// The sieve: a look at a few bytes of each line of the main file that
// passes over most of those the search cannot use, before they are read.
#ifndef ENGINE_SIEVE_H
#define ENGINE_SIEVE_H

#include <stddef.h>
#include <string.h>

#include "basics.h"
#include "scan.h"

struct load_plan;

// The sieve: most lines of the main file cannot give a word the search
// keeps, and a look at a few of their bytes tells so before the line is
// split and read. Every test is one the full reading of the line would fail
// as well, so the sieve changes no answer; a line it is unsure of (a
// carriage return or a NUL byte in its word, a list that takes merged
// words) is read in full.

// What a byte of a word's text, after its first, tells the sieve.
enum {
	GOES_ON, // the word goes on and may still be kept
	ENDS,    // a blank or the newline: the word ends here
	UNSURE,  // a carriage return or a NUL byte: the line is read in full
	FAILS,   // no word kept holds it: the line is passed over
	BLANK    // a letter a blank tile must stand for
};

// What a line's first byte tells the sieve.
enum {
	PASS_OVER,   // no list the search reads, or -n leaves it out
	SIFT,        // the rest of the word is sifted
	SIFT_BLANK,  // the same, the first letter taking a blank tile
	READ_IN_FULL // a list that takes merged words keeps every line
};

struct rare_hits;

struct line_sieve {
	typedef rare_hits hits;   // what sift keeps of a block (see lines.h)
	int on;                   // the sieve may pass lines over: it is used
	unsigned char first[256]; // by a line's first byte: PASS_OVER, SIFT ...
	unsigned char later[256]; // by a later byte of the word: GOES_ON, ENDS ...
	int blanks;               // the BLANK bytes a word may hold
	size_t min_len, max_len;  // the lengths a kept word may have
	// The mask's rarest letter, looked for with find_byte: a line without it
	// holds no word that fits. -1: no such letter, or lists that take merged
	// words keep every line.
	int rare;
	long rare_cost;    // its bytes per 100,000 of an English list, upper
	                   // case counted where it counts
	int rare_upper;    // the same letter in upper case, when it may begin the
	                   // word (that counts only at a line's start); or -1
	const char *group; // the mask's run of characters without "*" that holds
	                   // rare: the letters around a hit must fit it
	size_t group_len;  // its length
	size_t rare_at;    // rare's place in it
	int from_start;    // the run begins the mask: it begins the word
	int to_end;        // the run ends the mask: it ends the word
	// Where memchr looks a byte at a time or a word: the longest run of
	// letters of group after its first (never a word's first, so always in
	// lower case), of at least three, looked for by skips (Horspool's)
	// instead of rare; else none (skip_len 0).
	const char *skip;         // its letters
	size_t skip_len;          // how many
	size_t skip_at;           // its place in group
	unsigned char shift[256]; // by the byte under its last letter: how far
	                          // the run may move on
};
// A mask whose rare letter is rarer than this fits few lines: holding them
// costs less than a look at every line's order (see wordfiles.cpp).
enum { SPARSE_COST = 4000 };

// Sets up the sieve of the main file, once the lists that take merged words
// are known.
void plan_sieve(line_sieve *s, const load_plan *plan);

static inline int ends_word(int c)
{
	return c == ' ' || c == '\n' || c == '\r' || c == '\0';
}

// Whether a hit of the rare letter at h may stand in a word that fits: the
// letters of its run around it, in either case, and the run's place at the
// word's start or end. p is the start of a line at or before h's, end the
// end of the bytes read.
static inline int rare_fits(const line_sieve *s, const char *p, const char *h,
                            const char *end)
{
	if ((size_t)(h - p) < s->rare_at)
		return 0; // the run would begin before the line
	const char *g = h - s->rare_at;
	if (s->from_start && g != p && g[-1] != '\n')
		return 0;
	for (size_t m = 0; m < s->group_len; m++) {
		if (g + m >= end)
			return 1; // the rest is not read yet
		if (s->group[m] != '+' && lower(g[m]) != s->group[m])
			return 0;
	}
	return !s->to_end || g + s->group_len >= end || ends_word(g[s->group_len]);
}

static inline char *line_start(char *p, char *h)
{
	while (h > p && h[-1] != '\n')
		h--;
	return h;
}

// The next hits of the rare letter in lower and upper case, of one block
// of bytes read: NULL before the first look.
struct rare_hits {
	char *lo, *up;
};

// next_rare by the skips of the run of letters.
static inline char *next_skip(const line_sieve *s, char *p, char *end)
{
	const size_t m = s->skip_len;
	const char last = s->skip[m - 1];
	for (char *t = p + m - 1; t < end;) {
		unsigned char c = (unsigned char)*t;
		if (c == (unsigned char)last) {
			char *r = t - (m - 1);
			size_t k = 0;
			while (k < m - 1 && r[k] == s->skip[k])
				k++;
			if (k == m - 1 && (size_t)(r - p) >= s->skip_at) {
				char *h = r - s->skip_at + s->rare_at;
				if (rare_fits(s, p, h, end))
					return line_start(p, r);
			}
		}
		t += s->shift[c];
	}
	return line_start(p, end);
}

// From the line start p, the start of the first line that may hold a hit of
// the rare letter that fits; that of the unfinished line at end when none
// does.
static inline char *next_rare(const line_sieve *s, rare_hits *hits, char *p,
                              char *end)
{
	if (s->skip_len)
		return next_skip(s, p, end);
	char *&lo = hits->lo, *&up = hits->up;
	for (char *from = p;;) {
		if (!lo || lo < from) {
			lo = find_byte(from, end, s->rare);
			if (!lo)
				lo = end;
		}
		if (s->rare_upper < 0) {
			up = end;
		} else if (!up || up < from) {
			up = find_byte(from, end, s->rare_upper);
			if (!up)
				up = end;
		}
		char *h = lo < up ? lo : up;
		if (h == end)
			return line_start(p, end);
		// An upper-case letter counts only where it begins a line.
		if ((h == lo || h == p || h[-1] == '\n') && rare_fits(s, p, h, end))
			return line_start(p, h);
		from = h + 1;
	}
}
// From the line start p, the first line the sieve does not pass over; sets
// nl to its newline when it has found that already.
static inline char *sift(const line_sieve *s, rare_hits *hits, char *p,
                         char *end, char **nl)
{
	for (;;) {
		if (s->rare >= 0)
			p = next_rare(s, hits, p, end);
		const unsigned char *q = (const unsigned char *)p;
		int first = s->first[*q];
		if (first == READ_IN_FULL)
			return p;
		int k = FAILS;
		if (first != PASS_OVER) {
			int blanks = s->blanks - (first == SIFT_BLANK);
			for (q++;; q++) {
				k = s->later[*q];
				if (k == GOES_ON || (k == BLANK && blanks-- > 0))
					continue;
				break;
			}
			if (k == UNSURE)
				return p;
			size_t len = (size_t)((const char *)q - p);
			if (k == ENDS && (char *)q < end && len >= s->min_len &&
			    len <= s->max_len && blanks >= 0) {
				if (*q == '\n')
					*nl = (char *)q;
				return p;
			}
		}
		while (*q != '\n')
			q++;
		if ((char *)q == end)
			return p; // unfinished: read once the rest is in
		p = (char *)q + 1;
	}
}

#endif
