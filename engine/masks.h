// Masks and letter bags: the two tests a word meets. A mask of letters, "+"
// (one character) and "*" (any run); a bag of the letters a word may be
// spelled from, with blank tiles ("?") that stand for any letter a to z.
// And the tile points a word's letters score.
#ifndef ENGINE_MASKS_H
#define ENGINE_MASKS_H

#include <string.h>

#include "basics.h"

// Lowers the mask in place, writes each "?" as the "+" it means, and moves
// each "*" behind a "+" that follows it (both forms fit the same words), up
// to the first character outside the mask set. Returns the position of that
// character, or -1.
int shape_mask(char *mask);

// 1 when word fits the shaped mask: "+" takes one character, "*" any run.
// When the rest fails, only the last "*" met takes one character more (an
// earlier one never needs to), so there is no recursion. Plain loops: this
// runs for every word of a list, and while loading.
static inline int match(const char *word, const char *mask)
{
	const char *star = NULL, *star_word = NULL; // after the last "*" met
	while (*word) {
		if (*mask == '*') {
			while (*mask == '*')
				mask++;
			if (!*mask)
				return 1; // a final "*" takes whatever is left
			star = mask;
			star_word = word;
		} else if (*mask && (*mask == '+' || *mask == *word)) {
			mask++;
			word++;
		} else if (star) {
			mask = star;
			word = ++star_word;
		} else {
			return 0;
		}
	}
	while (*mask == '*')
		mask++;
	return *mask == '\0';
}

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

// Standard English Scrabble tile values, a to z.
extern const unsigned char tile_value[26];
enum { MOST_POINTS = 10 * (WORD_SIZE - 1) };

#endif
