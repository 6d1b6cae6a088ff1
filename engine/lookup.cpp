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

// The list of a coded line: its word's first letter, lowered.
static inline int coded_list(const char *line)
{
	const char *word = line + 1 + ((unsigned char)*line & SCORED ? 1 : 0);
	return lower(*word) - 'a';
}

// Calls visit(line) for the coded lines kept, in the order found: list by
// list, the lines of its text, then those of its records (written as coded
// lines to recs).
template <class Visit>
static void each_coded(const word_sink *sink, const text_list *recs,
                       Visit visit)
{
	const char *r = recs->bytes, *rend = recs->bytes + recs->used;
	for (int i = 0; i < 26; i++) {
		if (sink->text_lists >> i & 1) {
			const text_list *t = &sink->lists->as_text[i];
			for (const char *p = t->bytes, *end = p + t->used; p < end;
			     p += coded_len((unsigned char)*p) + 1)
				visit(p);
		}
		for (; r < rend && coded_list(r) == i;
		     r += coded_len((unsigned char)*r) + 1)
			visit(r);
	}
}

// Points by byte: a letter's tile value, 0 for any other byte.
struct byte_points_table {
	unsigned char of[256];
};
static byte_points_table make_byte_points(void)
{
	byte_points_table t = {};
	for (int c = 'a'; c <= 'z'; c++)
		t.of[c] = tile_value[c - 'a'];
	return t;
}

// The points and length of the word of a coded line, as one key. Without
// a rack every letter scores: a table's sum, the first letter lowered.
static inline int points_key(const char *line, const letter_bag *rack, int full,
                             const byte_points_table *value)
{
	int code = (unsigned char)*line;
	size_t len = (size_t)(code & (SCORED - 1));
	const unsigned char *w =
	    (const unsigned char *)line + 1 + (code & SCORED ? 1 : 0);
	if (!rack) {
		int points = len ? value->of[lower(w[0])] : 0;
		for (size_t k = 1; k < len; k++)
			points += value->of[w[k]];
		return points * WORD_SIZE + (int)len;
	}
	char word[WORD_SIZE];
	memcpy(word, w, len);
	word[0] = (char)lower(word[0]);
	word[len] = '\0';
	int n, points = word_points(word, rack, full, &n);
	return points * WORD_SIZE + n;
}

// -P: prints the words kept most points first, those of equal points
// longest first, then in the order found: one counting sort by points and
// length together, of the lines of the lists kept as text and of the
// records kept (lists that take merged words), these written as such lines
// first. The lines stay where they are: the sort moves pointers.
static void print_by_points(word_sink *sink)
{
	text_list recs = {NULL, 0, 0, 1};
	for (size_t k = 0; k < sink->count; k++) {
		const word_rec *r = sink->kept[k];
		add_text(&recs, r->text, strlen(r->text), r->capital, r->score);
	}
	size_t n = 0;
	each_coded(sink, &recs, [&](const char *) { n++; });
	enum { KEYS = (MOST_POINTS + 1) * WORD_SIZE };
	uint16_t *key = (uint16_t *)xrealloc(NULL, 2 * (n + 1) * sizeof *key);
	uint16_t *sorted = key + n + 1;
	const char **order = (const char **)xrealloc(NULL, (n + 1) * sizeof *order);
	size_t *at = (size_t *)xrealloc(NULL, KEYS * sizeof *at);
	memset(at, 0, KEYS * sizeof *at);
	int full = full_rack(sink->rack);
	const byte_points_table value = make_byte_points();
	size_t k = 0;
	each_coded(sink, &recs, [&](const char *line) {
		key[k] = (uint16_t)points_key(line, sink->rack, full, &value);
		at[key[k++]]++;
	});
	size_t first = 0; // most points, then longest, first
	for (int v = KEYS - 1; v >= 0; v--) {
		size_t c = at[v];
		at[v] = first;
		first += c;
	}
	k = 0;
	each_coded(sink, &recs, [&](const char *line) {
		size_t to = at[key[k]]++;
		sorted[to] = key[k++];
		order[to] = line;
	});
	char line[8 + WORD_SIZE + 3];
	memset(line, ' ', 5);
	for (k = 0; k < n; k++) {
		int points = sorted[k] / WORD_SIZE;
		int digits = points >= 100 ? 3 : points >= 10 ? 2 : 1;
		for (int i = digits - 1; i >= 0; i--, points /= 10)
			line[i] = (char)('0' + points % 10);
		for (int i = digits; i < 4; i++)
			line[i] = ' ';
		size_t len = coded_len((unsigned char)*order[k]);
		memcpy(line + 5, order[k] + 1, len);
		out_line(sink->out, line, 5 + len);
	}
	free(at);
	free(order);
	free(key);
	free(recs.bytes);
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
