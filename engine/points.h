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
// rack, every letter scores.
int word_points(const char *text, const letter_bag *rack);

#endif
