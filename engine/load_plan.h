// The load plan: what a run keeps of the word files, and the cheap tests
// that spare most words the full test of the mask or the letters.
#ifndef ENGINE_LOAD_PLAN_H
#define ENGINE_LOAD_PLAN_H

#include <stdint.h>
#include <string.h>

#include "hide.h"
#include "masks.h"
#include "query.h"

// Making records is most of the cost of a run, so a main-file word that the
// search can never print or use makes none: one outside the lists it reads,
// or that fails its mask or its letters. The output stays the same, since
// each search prints or takes only words that pass exactly these tests. A
// list that takes supplementary words keeps every word, since where a merged
// word lands depends on all the words before it. The entries that -m and -n
// leave out are read as if the files did not hold them, merged or not.
//
// A look-up or a letter sequence prints exactly the words kept of a list
// that takes no merged word, in file order (-L: by length, then in file
// order); such a list is kept as the lines it prints (as_text), with no
// record, no second test and no formatting when it is written.

// What any word that fits the mask must have, read off the mask once: cheap
// tests that spare most words the full match, which stays the judge. Lead
// and tail are compared in place, so only the letters between them are
// looked for.
struct mask_outline {
	size_t fixed_len;    // mask characters other than "*": the fewest a
	                     // word that fits has
	int exact;           // no "*": the word is exactly fixed_len long
	size_t lead;         // mask characters before the first "*", each fits one
	size_t tail;         // letters after the last "*" when they end the mask
	const char *tail_at; // where those stand in the mask
	uint32_t letters;    // bit i: letter a + i stands between lead and tail
};

struct load_plan {
	size_t min_len;       // -m: shorter entries are left out
	int wanted[26];       // lists the search reads
	char wanted_by[256];  // by first byte: lines of wanted entries, -n
	                      // leaving out those with a capital
	int merged_into[26];  // lists that take supplementary words, kept whole
	const char *mask;     // a word must fit this mask, unless NULL
	mask_outline outline; // of that mask
	letter_bag *bag;      // a word must be spelled from this bag, unless NULL
	int blanks;           // bag has blanks
	int text;             // main-file words go to as_text, not records,
	                      // in lists that take no merged word
	int by_length;        // -L or -P: as_text's lists are coded
	int keeps_all;        // no test but -m's: a plain line is kept as it
	                      // stands
	int streamable;       // -l in list order: the lines kept may be written
	                      // as the file is read, when it is in list order
	const hide_set *hide; // -H: these entries are left out, or NULL
};

// Sets up the tests of the query's search; none is wanted when its answer
// is a message. hide: the words -H hides.
void plan_load(load_plan *plan, query *q, const hide_set *hide);

static inline int same(const char *a, const char *b, size_t n)
{
	for (size_t k = 0; k < n; k++)
		if (a[k] != b[k])
			return 0;
	return 1;
}

// Bit i for the letter a + i, none for any other byte: a table costs less
// than a test of each character.
struct letter_bit_table {
	uint32_t of[256]; // by byte
};

static constexpr letter_bit_table make_letter_bits(void)
{
	letter_bit_table t = {};
	for (int c = 'a'; c <= 'z'; c++)
		t.of[c] = (uint32_t)1 << (c - 'a');
	return t;
}
static constexpr letter_bit_table letter_bits = make_letter_bits();

static inline int fits_outline(const load_plan *plan, const char *word,
                               size_t len)
{
	const mask_outline *o = &plan->outline;
	if (len < o->fixed_len || (o->exact && len != o->fixed_len))
		return 0;
	for (size_t k = 0; k < o->lead; k++)
		if (plan->mask[k] != '+' && plan->mask[k] != word[k])
			return 0;
	if (!same(word + len - o->tail, o->tail_at, o->tail))
		return 0;
	if (!o->letters)
		return 1;
	uint32_t seen = 0;
	for (const unsigned char *p = (const unsigned char *)word; *p; p++)
		seen |= letter_bits.of[*p];
	return (seen & o->letters) == o->letters;
}

// Whether a word of a wanted list needs a record; merged_later: it comes
// from the supplementary file.
static inline int worth_keeping(const load_plan *plan, int list,
                                const char *word, size_t len, int merged_later)
{
	if (merged_later || plan->merged_into[list])
		return 1;
	if (plan->mask &&
	    !(fits_outline(plan, word, len) && match(word, plan->mask)))
		return 0;
	if (!plan->bag)
		return 1;
	return plan->blanks ? in_word<1>(plan->bag, word)
	                    : in_word<0>(plan->bag, word);
}

#endif
