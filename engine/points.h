// Points (-P): the Scrabble tile values of the letters, and what a word
// scores from a rack.
#ifndef ENGINE_POINTS_H
#define ENGINE_POINTS_H

#include "bags.h"

// Standard English Scrabble tile values, a to z.
extern const unsigned char tile_value[26];
enum { MOST_POINTS = 10 * (WORD_SIZE - 1) };

// The tile points of a word: its letters' values, but for those that a
// blank of the rack stood for (the letters the rack runs short of, from the
// word's start on, as in_word takes them), which score nothing. Without a
// rack, every letter scores. Inline: -P runs it for every word kept.
static inline int word_points(const char *text, const letter_bag *rack)
{
	int have[26], points = 0;
	for (int i = 0; i < 26; i++)
		have[i] = rack ? rack->count['a' + i] : 1;
	for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
		if (!is_az(*p) || have[*p - 'a'] <= 0)
			continue;
		if (rack)
			have[*p - 'a']--;
		points += tile_value[*p - 'a'];
	}
	return points;
}

#endif
