// Hidden words (-H): those the definitions file marks offensive in every
// sense, and the player's own .dictionary/HIDE. Kept lowered and sorted, for
// a binary search; a table of first and second letters and lengths turns
// most words away before it.
#ifndef ENGINE_HIDE_H
#define ENGINE_HIDE_H

#include <stddef.h>
#include <stdint.h>

#include "basics.h"
struct hide_set {
	char *bytes;        // the words, each ended by a NUL
	size_t used, size;  // bytes in use, allocated
	const char **words; // sorted, once all are in
	size_t count;       // how many
	// By first and second character (26: another, or none), bit n set
	// when some word hidden of n characters begins so.
	uint32_t lengths[27 * 27];
};

// The place of a character in the table of hide_set: a letter of either
// case 0 to 25, any other 26. A table costs less than the tests.
struct pair_place_table {
	unsigned char of[256]; // by byte
};

static constexpr pair_place_table make_pair_places(void)
{
	pair_place_table t = {};
	for (int c = 0; c < 256; c++)
		t.of[c] = 26;
	for (int c = 0; c < 26; c++)
		t.of['a' + c] = t.of['A' + c] = (unsigned char)c;
	return t;
}
static constexpr pair_place_table pair_places = make_pair_places();

static inline int pair_index(const char *w)
{
	const unsigned char *u = (const unsigned char *)w;
	return pair_places.of[u[0]] * 27 + pair_places.of[u[0] ? u[1] : 0];
}

// Whether the word of len characters is in the set, whatever its case.
int in_hide_set(const hide_set *h, const char *word, size_t len);

// Whether the word of len characters is hidden, whatever its case. Most
// words leave at the table; this runs for every entry read with -H.
static inline int is_hidden(const hide_set *h, const char *word, size_t len)
{
	return h && len < WORD_SIZE && h->lengths[pair_index(word)] >> len & 1 &&
	       in_hide_set(h, word, len);
}

// Adds a word of len characters, lowered; words too long for any entry are
// none.
void hide_word(hide_set *h, const char *w, size_t len);
// Adds the words of the player's HIDE file at path, one a line (up to a
// blank), when it is there; one that is there but cannot be read ends the
// run.
void read_hide_file(hide_set *h, const char *path);
// Sorts the words added, for look-ups, once all are in.
void hide_ready(hide_set *h);
// Gives back what the set holds, and empties it.
void free_hide_set(hide_set *h);

#endif
