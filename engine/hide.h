// Hidden words (-H): those the definitions file marks, and the player's own
// .dictionary/HIDE, each with its forms, but for those HIDE keeps. Kept
// lowered and sorted, for a binary search; a table of first and second
// letters and lengths turns most words away before it.
#ifndef ENGINE_HIDE_H
#define ENGINE_HIDE_H

#include <stddef.h>
#include <stdint.h>

#include "basics.h"
enum { HIDE_BLOOM_BITS = 1 << 15 };

// The hash of a word of len characters, whatever its case (FNV-1a).
static inline uint32_t hide_hash(const char *w, size_t len)
{
	uint32_t h = 2166136261u;
	for (size_t i = 0; i < len; i++)
		h = (h ^ (unsigned char)lower(w[i])) * 16777619u;
	return h;
}

// Words one after the other, each ended by a NUL.
struct word_pile {
	char *bytes;       // the words
	size_t used, size; // bytes in use, allocated
	size_t count;      // how many
};

struct hide_set {
	word_pile hidden;   // the words hidden, as they come
	word_pile kept;     // the words HIDE keeps, shown whatever hides them
	const char **words; // hidden and not kept, sorted, once all are in
	size_t count;       // how many
	// By first and second character (26: another, or none), bit n set
	// when some word hidden of n characters begins so.
	uint32_t lengths[27 * 27];
	// Bit hide_hash(word) % HIDE_BLOOM_BITS set for every word hidden: of
	// the words the table lets by, it turns most of the rest away.
	uint32_t bloom[HIDE_BLOOM_BITS / 32];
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
	if (!h || len >= WORD_SIZE || !(h->lengths[pair_index(word)] >> len & 1))
		return 0;
	uint32_t bit = hide_hash(word, len) % HIDE_BLOOM_BITS;
	return h->bloom[bit / 32] >> bit % 32 & 1 && in_hide_set(h, word, len);
}

struct places;

// -H: the words the definitions file marks, and those of the player's HIDE
// file at hide_path, ready for look-ups. A line of HIDE is a word (up to a
// blank), hidden with its forms (forms.h), or + and a word, kept with its
// forms: shown, whatever else hides it. 0,
// once it has said why, when either is there but cannot be used: the run
// must not then show what they would hide.
int load_hidden(hide_set *h, const places *at, const char *hide_path);
// Empties the set, so that a process can run the engine again.
void release_hidden(hide_set *h);
// Adds a word of len characters (up to a NUL) to those hidden, lowered;
// words too long for any entry are none.
void hide_word(hide_set *h, const char *w, size_t len);

#endif
