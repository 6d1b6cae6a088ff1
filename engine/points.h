// Points (-P): the Scrabble tile values of the letters, and what a word
// scores from a rack.
#ifndef ENGINE_POINTS_H
#define ENGINE_POINTS_H

#include "bags.h"

// Standard English Scrabble tile values, a to z.
extern const unsigned char tile_value[26];
enum {
	RACK_TILES = 7, // the tiles of a full rack
	BINGO = 50,     // points more for a word that uses them all
	MOST_POINTS = 10 * (WORD_SIZE - 1) + BINGO
};

// The length of a word that uses every tile of a full rack: one that holds
// RACK_TILES tiles, blanks included, besides the letters it holds of the
// board (those the mask fixes, which such a word takes too); 0 when the
// rack is not full, or there is none.
static inline int full_rack(const letter_bag *rack)
{
	int tiles = rack ? rack->blanks - rack->board : 0;
	for (int i = 0; rack && i < 26; i++)
		tiles += rack->count['a' + i];
	return tiles == RACK_TILES ? RACK_TILES + rack->board : 0;
}

// The tile points of a word spelled from rack: its letters' values, but for
// those that a blank of the rack stood for (the letters the rack runs short
// of, from the word's start on, as in_word takes them), which score
// nothing; and BINGO more when the word is full characters long
// (full_rack): it uses every tile. Without a rack, every letter scores. The
// word's length goes to *len. Inline: -P runs it for every word kept.
static inline int word_points(const char *text, const letter_bag *rack,
                              int full, int *len)
{
	int have[26], points = 0;
	const unsigned char *p = (const unsigned char *)text;
	if (!rack) { // every letter scores: no tiles to count
		for (; *p; p++)
			if (is_az(*p))
				points += tile_value[*p - 'a'];
		*len = (int)(p - (const unsigned char *)text);
		return points;
	}
	for (int i = 0; i < 26; i++)
		have[i] = rack->count['a' + i];
	for (; *p; p++) {
		if (!is_az(*p) || have[*p - 'a'] <= 0)
			continue;
		have[*p - 'a']--;
		points += tile_value[*p - 'a'];
	}
	// Each character of a word spelled from the rack takes one of its
	// letters.
	*len = (int)(p - (const unsigned char *)text);
	if (full && *len == full)
		points += BINGO;
	return points;
}

#endif
