// The definitions file's layout, which tools/mkdefs writes and the engine
// reads, and the checks of its header that a reader makes before it trusts
// any place in it. Header only: mkdefs includes it too.
//
// Numbers are 32-bit little-endian. The file is:
//
//   0   DEFS_MAGIC
//   8   the header's places and lengths, in the order of defs_part
//   48  the parts, in that order
//
// The parts: the sorted lines "word<TAB>as written<TAB>exceptions<TAB>
// senses\n" of the lemmas and the forms WordNet's exception lists hold; the
// gloss index (gloss count + 1 offsets into the glosses); the glosses; the
// hidden words, sorted lines "word\n"; the code words of the glosses,
// "word\n" each. tools/mkdefs.cpp tells what a line's fields hold.
#ifndef ENGINE_DEFS_FORMAT_H
#define ENGINE_DEFS_FORMAT_H

#include <stdint.h>
#include <string.h>

static const char DEFS_MAGIC[] = "WMDEFS2\n"; // 8 bytes, no NUL written

enum {
	DEFS_MAGIC_LEN = 8,
	DEFS_HEAD = 48,             // bytes of the header
	DEFS_CODES = 128,           // code words of the glosses at most
	DEFS_CODE_LEN = 31,         // bytes of a code word at most
	DEFS_HIDDEN_MOST = 1 << 20, // bytes of hidden words: far more than any
	DEFS_HIDDEN_WORD = 29,      // bytes of a hidden word at most
	DEFS_GLOSS_MOST = 1023      // bytes of a gloss as written at most
};

// The places and lengths of the header, in its order.
enum defs_part {
	WORDS_AT,
	WORDS_LEN,
	INDEX_AT,
	GLOSSES, // the gloss count; the index holds GLOSSES + 1 offsets
	TEXT_AT,
	TEXT_LEN,
	HIDDEN_AT,
	HIDDEN_LEN,
	CODES_AT,
	CODES_LEN,
	DEFS_PARTS
};

static inline uint32_t defs_le32(const char *p)
{
	const unsigned char *u = (const unsigned char *)p;
	return u[0] | u[1] << 8 | u[2] << 16 | (uint32_t)u[3] << 24;
}

// Reads the header's numbers into part and checks them against the file's
// size: NULL when every part lies inside the file, after the header, else
// what is wrong. A reader trusts no place before this.
static inline const char *defs_header(const char head[DEFS_HEAD], uint64_t size,
                                      uint32_t part[DEFS_PARTS])
{
	if (memcmp(head, DEFS_MAGIC, DEFS_MAGIC_LEN) != 0)
		return "it is no definitions file";
	for (int k = 0; k < DEFS_PARTS; k++)
		part[k] = defs_le32(head + DEFS_MAGIC_LEN + 4 * k);
	const struct {
		int at;
		uint64_t len;
	} spans[] = {
	    {WORDS_AT, part[WORDS_LEN]},
	    {INDEX_AT, 4 * ((uint64_t)part[GLOSSES] + 1)},
	    {TEXT_AT, part[TEXT_LEN]},
	    {HIDDEN_AT, part[HIDDEN_LEN]},
	    {CODES_AT, part[CODES_LEN]},
	};
	for (const auto &s : spans)
		if (part[s.at] < DEFS_HEAD || part[s.at] + s.len > size)
			return "a part of it lies outside the file (cut short?)";
	// The hidden words are read whole with -H: a bound keeps a forged
	// length from costing the run more than a glance.
	if (part[HIDDEN_LEN] > DEFS_HIDDEN_MOST)
		return "its hidden words are too many";
	if (part[CODES_LEN] > DEFS_CODES * (DEFS_CODE_LEN + 1))
		return "its code words are too long";
	return NULL;
}

// Whether the hidden words, len bytes, are as mkdefs writes them: lines of
// 1 to DEFS_HIDDEN_WORD bytes, none holding a NUL, the last ended too.
static inline int defs_hidden_ok(const char *p, size_t len)
{
	size_t start = 0;
	for (size_t i = 0; i < len; i++) {
		if (p[i] == '\0')
			return 0;
		if (p[i] == '\n') {
			if (i == start || i - start > DEFS_HIDDEN_WORD)
				return 0;
			start = i + 1;
		}
	}
	return start == len;
}

// WordNet's detachment rules (morphy(7WN)), in the order morphy tries
// them: the part of speech, an ending and what replaces it.
struct morph_rule {
	char pos;
	const char *ending, *base;
};
static const morph_rule MORPH_RULES[] = {
    {'n', "s", ""},      {'n', "ses", "s"},   {'n', "xes", "x"},
    {'n', "zes", "z"},   {'n', "ches", "ch"}, {'n', "shes", "sh"},
    {'n', "men", "man"}, {'n', "ies", "y"},   {'v', "s", ""},
    {'v', "ies", "y"},   {'v', "es", "e"},    {'v', "es", ""},
    {'v', "ed", "e"},    {'v', "ed", ""},     {'v', "ing", "e"},
    {'v', "ing", ""},    {'a', "er", ""},     {'a', "est", ""},
    {'a', "er", "e"},    {'a', "est", "e"},
};

// The base morphy gives the lower-case word w of len bytes for part of
// speech pos (n, v, a, r) when w has no exception of that part: the first
// rule whose base differs from w and is a lemma of pos (defined(base,
// pos)). Adverbs have none; a noun in -ss or of two letters or fewer none;
// a noun in -ful has its rules applied to what stands before the -ful,
// which then follows the base (handsful: handful). Writes the base to out,
// size bytes, and returns 1, or returns 0.
// The part of the noun w the rules apply to: cuts a -ful off *len and
// names it in *end; returns 0 when a noun of this shape has no base.
static inline int morph_noun_stem(const char *w, size_t *len, const char **end)
{
	if (*len > 3 && !strcmp(w + *len - 3, "ful")) {
		*len -= 3;
		*end = "ful";
		return 1;
	}
	return !((*len >= 2 && !strcmp(w + *len - 2, "ss")) || *len <= 2);
}

template <class Defined>
static int morph_base(const char *w, size_t len, char pos, Defined defined,
                      char *out, size_t size)
{
	const char *end = "";
	if (pos == 'r')
		return 0;
	if (pos == 'n' && !morph_noun_stem(w, &len, &end))
		return 0;
	for (const morph_rule &r : MORPH_RULES) {
		size_t e = strlen(r.ending), b = strlen(r.base);
		if (r.pos != pos || len <= e || strncmp(w + len - e, r.ending, e))
			continue;
		if (len - e + b + 4 > size)
			continue;
		memcpy(out, w, len - e);
		memcpy(out + len - e, r.base, b + 1);
		if ((len - e + b == len && !strncmp(out, w, len)) || !defined(out, pos))
			continue;
		strcat(out, end);
		return 1;
	}
	return 0;
}

#endif
