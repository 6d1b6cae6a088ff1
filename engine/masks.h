// Masks: the words a mask of letters, "+" (one character) and "*" (any run)
// fits, and shaping a mask from what the player typed.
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

#endif
