// Letter bags: the letters a word may be spelled from, with blank tiles
// ("?") that stand for any letter a to z, and the test of a word against
// them.
#ifndef ENGINE_BAGS_H
#define ENGINE_BAGS_H

#include <string.h>

#include "basics.h"

// Counts of the letters, spaces aside, and of the blank tiles ("?"). Byte for
// byte: case counts, and so does any other character. A count never goes
// below 0 between tests; within one it may, by the blanks it takes.
struct letter_bag {
	signed char count[256]; // how many of each byte, at most 119
	int blanks;             // "?": each stands for any one letter a to z
};

static inline void fill_bag(letter_bag *bag, const char *letters)
{
	memset(bag, 0, sizeof *bag);
	for (const unsigned char *p = (const unsigned char *)letters; *p; p++) {
		if (*p == '?')
			bag->blanks++;
		else if (*p != ' ')
			bag->count[*p]++;
	}
}

// 1 when word can be spelled with the letters of bag, each used at most once,
// a blank standing for a letter a to z that has run out. The word's letters
// are taken out of bag and put back, which leaves bag as it was and costs
// less than a copy of it for every word tested. BLANKS 0: bag has none, and
// the test costs nothing more than without them.
template <int BLANKS>
static inline int in_word(letter_bag *bag, const char *word)
{
	const unsigned char *w = (const unsigned char *)word, *p = w;
	while (*p && bag->count[*p])
		bag->count[*p++]--;
	if (BLANKS && *p) {
		// Each letter short takes a blank; its count goes below 0.
		int blanks = bag->blanks;
		while (*p && (bag->count[*p] > 0 || (is_az(*p) && blanks-- > 0)))
			bag->count[*p++]--;
	}
	int fits = *p == '\0';
	while (p > w)
		bag->count[*--p]++;
	return fits;
}

#endif
