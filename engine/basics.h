// The engine's sizes and the few helpers every unit uses: case changes of
// the POSIX locale, an allocation that cannot fail, a number read safely.
#ifndef ENGINE_BASICS_H
#define ENGINE_BASICS_H

#include <limits.h>
#include <stddef.h>

enum {
	LINE_SIZE = 120, // operands, terminator included
	WORD_SIZE = 30,  // a word's text and its printing copy, terminator included
	LINE_KEEP = 1024 // bytes of a word-file line that count: word and score
};

// The characters an entry may begin with and a letter sequence may hold.
extern const char vchars[];

// Case changes of the POSIX locale, written out so that bytes above 127
// never reach the <ctype.h> tables.
static inline int lower(int c)
{
	return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
static inline int upper(int c)
{
	return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
static inline int is_az(int c)
{
	return c >= 'a' && c <= 'z';
}

// Every allocation goes through here: a run without memory says so and
// stops, rather than print a partial answer as if complete.
void *xrealloc(void *old, size_t size);

// A decimal number read as atoi reads it, but held inside the range of an
// int instead of overflowing.
static inline int read_int(const char *s)
{
	while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
		s++;
	int negative = 0;
	if (*s == '+' || *s == '-')
		negative = *s++ == '-';
	long long v = 0;
	for (; *s >= '0' && *s <= '9'; s++)
		if (v <= INT_MAX)
			v = v * 10 + (*s - '0');
	if (negative)
		return v > -(long long)INT_MIN ? INT_MIN : (int)-v;
	return v > INT_MAX ? INT_MAX : (int)v;
}

#endif
