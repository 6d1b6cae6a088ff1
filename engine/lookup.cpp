// The look-ups, -l and -s: each reads the first-letter lists it needs and
// prints, or keeps for -L and -P, the words that pass its test. A list kept
// as text (see load.h) is printed whole, as it stands.
#include "lookup.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "masks.h"
#include "output.h"
#include "points.h"
#include "records.h"

// Writes one found word: capital restored, in angle brackets when scored.
static void print_word(output *out, const word_rec *r)
{
	char line[WORD_SIZE + 3];
	char *end =
	    format_word(line, r->text, strlen(r->text), r->capital, r->score, '\n');
	out_line(out, line, (size_t)(end - line));
}

// Where the words of -l and -s go: printed as found or, for -L, kept in the
// order found and printed longest first when the search is over. A kept
// word is a pointer to its record, so the words kept are bounded by the
// dictionary; a list kept as text is kept whole, as it stands.
struct word_sink {
	word_lists *lists;      // the lists searched
	output *out;            // where the words go
	int keep;               // -L or -P: keep the words
	int points;             // -P: most points first, then longest, the
	                        // points leading
	const letter_bag *rack; // -s: the letters; blanks score nothing
	const word_rec **kept;  // the words found so far
	size_t count;           // how many
	size_t size;            // room in kept
	uint32_t text_lists;    // bit i: as_text[i] is kept
};

static void keep_word(word_sink *sink, const word_rec *r)
{
	if (sink->count == sink->size) {
		sink->size = sink->size ? 2 * sink->size : 1024;
		sink->kept = (const word_rec **)xrealloc(
		    sink->kept, sink->size * sizeof *sink->kept);
	}
	sink->kept[sink->count++] = r;
}

static void found_word(word_sink *sink, const word_rec *r)
{
	if (sink->keep)
		keep_word(sink, r);
	else
		print_word(sink->out, r);
}

// Writes a word led by its points (at most MOST_POINTS) in a 4-wide column,
// as "%-4d " writes it.
static void print_points(output *out, const word_rec *r, int points)
{
	char line[8 + WORD_SIZE + 3] = "     ";
	int digits = points >= 100 ? 3 : points >= 10 ? 2 : 1;
	for (int i = digits - 1; i >= 0; i--, points /= 10)
		line[i] = (char)('0' + points % 10);
	char *end = format_word(line + 5, r->text, strlen(r->text), r->capital,
	                        r->score, '\n');
	out_line(out, line, (size_t)(end - line));
}

// Puts the n words of from into to, by key from most to least, those of
// one key in the order they stand: a counting sort. Their keys go to
// to_key, when given.
static void sort_down(const word_rec **from, const word_rec **to, size_t n,
                      const int *key, int most, int *to_key = NULL)
{
	size_t *at = (size_t *)xrealloc(NULL, ((size_t)most + 1) * sizeof *at);
	memset(at, 0, ((size_t)most + 1) * sizeof *at);
	for (size_t k = 0; k < n; k++)
		at[key[k]]++;
	size_t first = 0;
	for (int v = most; v >= 0; v--) {
		size_t c = at[v];
		at[v] = first;
		first += c;
	}
	for (size_t k = 0; k < n; k++) {
		if (to_key)
			to_key[at[key[k]]] = key[k];
		to[at[key[k]]++] = from[k];
	}
	free(at);
}

// Writes what a search prints of list i, or keeps it for -L: the list kept
// as text, or else its records that pass the search's test, through found.
template <class Found>
static void print_list(word_sink *sink, int i, Found found)
{
	const text_list *t = &sink->lists->as_text[i];
	output *out = sink->out;
	if (sink->keep && t->used)
		sink->text_lists |= (uint32_t)1 << i;
	else if (!sink->keep)
		out_block(out, t->bytes, t->used);
	for (const word_rec *r = sink->lists->head[i]; r; r = r->next) {
		found(r);
		out_work(out, 1);
	}
}

// -L: puts the lines of a coded list in order of their words' lengths,
// longest first, in file order within a length, without their codes: the
// words of length l then stand from from[l] on, bytes[l] of them. The list
// is copied to scratch, which holds any list and LINE_COPY bytes more, and
// its lines back in their order. A line is copied as LINE_COPY bytes, which
// costs less than a copy of its own length, where its group has room.
enum { LINE_COPY = 32 }; // no line is longer: WORD_SIZE - 1 characters and 3
struct line_copy {
	char bytes[LINE_COPY];
};

static inline size_t coded_len(int code)
{
	return (size_t)(code & (SCORED - 1)) + (code & SCORED ? 3 : 1);
}

static void group_by_length(text_list *t, char *scratch, size_t from[WORD_SIZE],
                            size_t bytes[WORD_SIZE])
{
	for (int l = 0; l < WORD_SIZE; l++)
		bytes[l] = 0;
	const char *end = t->bytes + t->used;
	for (const char *p = t->bytes; p < end;) {
		int code = (unsigned char)*p;
		size_t len = coded_len(code);
		bytes[code & (SCORED - 1)] += len;
		p += len + 1;
	}
	size_t at = 0, to[WORD_SIZE], stop[WORD_SIZE];
	for (int l = WORD_SIZE - 1; l >= 0; l--) {
		from[l] = to[l] = at;
		at += bytes[l];
		stop[l] = at;
	}
	memcpy(scratch, t->bytes, t->used);
	end = scratch + t->used;
	for (const char *p = scratch; p < end;) {
		int code = (unsigned char)*p++, word = code & (SCORED - 1);
		size_t len = coded_len(code);
		if (to[word] + LINE_COPY <= stop[word])
			*(line_copy *)(t->bytes + to[word]) = *(const line_copy *)p;
		else
			memcpy(t->bytes + to[word], p, len);
		to[word] += len;
		p += len;
	}
	t->used = at;
	t->coded = 0;
}

// -P: prints the kept records most points first, those of equal points
// longest first, then in the order found: one counting sort by points and
// length together.
static void print_by_points(word_sink *sink)
{
	size_t n = sink->count;
	int *key = (int *)xrealloc(NULL, 2 * (n + 1) * sizeof *key);
	const word_rec **order =
	    (const word_rec **)xrealloc(NULL, (n + 1) * sizeof *order);
	int full = full_rack(sink->rack);
	for (size_t k = 0; k < n; k++) {
		int len,
		    points = word_points(sink->kept[k]->text, sink->rack, full, &len);
		key[k] = points * WORD_SIZE + len;
	}
	int *sorted = key + n + 1;
	sort_down(sink->kept, order, n, key, (MOST_POINTS + 1) * WORD_SIZE - 1,
	          sorted);
	for (size_t k = 0; k < n; k++)
		print_points(sink->out, order[k], sorted[k] / WORD_SIZE);
	free(order);
	free(key);
}

// -L: prints the kept words longest first, those of one length in the
// order found: a counting sort by length, of the records kept and of the
// lists kept as text.
static void print_by_length(word_sink *sink)
{
	size_t n = sink->count, at[WORD_SIZE + 1] = {};
	unsigned char *len = (unsigned char *)xrealloc(NULL, n + 1);
	const word_rec **order =
	    (const word_rec **)xrealloc(NULL, (n + 1) * sizeof *order);
	for (size_t k = 0; k < n; k++)
		at[len[k] = (unsigned char)strlen(sink->kept[k]->text)]++;
	size_t first = 0;
	for (int l = WORD_SIZE; l >= 0; l--) {
		size_t c = at[l];
		at[l] = first;
		first += c;
	}
	for (size_t k = 0; k < n; k++)
		order[at[len[k]]++] = sink->kept[k];
	// Found in list order: of one length, the lines of list i, as text or
	// as records, come before those of list i + 1.
	text_list *as_text = sink->lists->as_text;
	size_t from[26][WORD_SIZE], bytes[26][WORD_SIZE];
	size_t most = 0;
	for (int i = 0; i < 26; i++)
		if (sink->text_lists >> i & 1 && as_text[i].used > most)
			most = as_text[i].used;
	char *scratch = (char *)xrealloc(NULL, most + LINE_COPY);
	for (int i = 0; i < 26; i++)
		if (sink->text_lists >> i & 1)
			group_by_length(&as_text[i], scratch, from[i], bytes[i]);
	free(scratch);
	size_t k = 0;
	for (int l = WORD_SIZE - 1; l >= 0; l--) {
		for (int i = 0; i < 26; i++) {
			if (sink->text_lists >> i & 1)
				out_block(sink->out, as_text[i].bytes + from[i][l],
				          bytes[i][l]);
			for (; k < n && order[k]->text[0] - 'a' == i &&
			       strlen(order[k]->text) == (size_t)l;
			     k++)
				print_word(sink->out, order[k]);
		}
	}
	free(order);
	free(len);
}

// Prints the words kept for -L or -P, when the search is over.
static void print_kept(word_sink *sink)
{
	if (!sink->keep)
		return;
	if (sink->points)
		print_by_points(sink);
	else
		print_by_length(sink);
	free(sink->kept);
	sink->kept = NULL;
	sink->count = sink->size = 0;
	sink->text_lists = 0;
}

int refuse(const query *q, output *out)
{
	char line[40];
	int len = snprintf(line, sizeof line, "Invalid character (%c)%s\n",
	                   q->refused, q->refused_in_mask ? " in mask" : "");
	out_line(out, line, (size_t)len);
	return 1;
}

// A mask led by a letter reads that letter's list alone.
void list_word(const query *q, word_lists *lists, output *out)
{
	const char *mask = q->mask;
	word_sink sink = {
	    lists, out, q->best_first || q->points, q->points, NULL, NULL, 0, 0, 0};
	auto found = [&](const word_rec *r) {
		if (match(r->text, mask))
			found_word(&sink, r);
	};
	if (mask[0] >= 'a' && mask[0] <= 'z') {
		print_list(&sink, mask[0] - 'a', found);
	} else {
		for (int i = 0; i < 26; i++)
			print_list(&sink, i, found);
	}
	print_kept(&sink);
}

// Prints, list by list, the words that the letters can spell and that fit
// the mask.
void words_in_seq(const query *q, word_lists *lists, output *out)
{
	letter_bag bag = q->bag; // in_word's to take letters out of
	word_sink sink = {lists,     out,     q->best_first || q->points,
	                  q->points, &q->bag, NULL,
	                  0,         0,       0};
	for (int i = 0; i < 26; i++) {
		if (bag.blanks) {
			print_list(&sink, i, [&](const word_rec *r) {
				if (in_word<1>(&bag, r->text) && match(r->text, q->mask))
					found_word(&sink, r);
			});
		} else if (bag.count['a' + i]) {
			print_list(&sink, i, [&](const word_rec *r) {
				if (in_word<0>(&bag, r->text) && match(r->text, q->mask))
					found_word(&sink, r);
			});
		}
	}
	print_kept(&sink);
}
