// Hidden words (-H): the set, filled from the definitions file's marked
// words and the player's HIDE file, then sorted for look-ups.
#include "hide.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defs.h"
#include "forms.h"
#include "lines.h"
#include "wordfiles.h"

// Adds a word of len characters (up to a NUL), lowered, to pile.
static void pile_word(word_pile *p, const char *w, size_t len)
{
	const char *nul = (const char *)memchr(w, '\0', len);
	if (nul)
		len = (size_t)(nul - w);
	if (!len || len >= WORD_SIZE)
		return;
	if (p->size - p->used < WORD_SIZE) {
		p->size = p->size ? 2 * p->size : 1 << 12;
		p->bytes = (char *)xrealloc(p->bytes, p->size);
	}
	char *at = p->bytes + p->used;
	for (size_t i = 0; i < len; i++)
		at[i] = (char)lower(w[i]);
	at[len] = '\0';
	p->used += len + 1;
	p->count++;
}

void hide_word(hide_set *h, const char *w, size_t len)
{
	pile_word(&h->hidden, w, len);
}

static int compare_words(const void *a, const void *b)
{
	return strcmp(*(const char *const *)a, *(const char *const *)b);
}

// The words of a pile, sorted, in a new array.
static const char **sorted_pile(const word_pile *p)
{
	// Each word holds no NUL but its end (pile_word), so count words are
	// there.
	const char **words =
	    (const char **)xrealloc(NULL, (p->count + 1) * sizeof(char *));
	const char *at = p->bytes;
	for (size_t n = 0; n < p->count; n++) {
		words[n] = at;
		at += strlen(at) + 1;
	}
	// The definitions file's words come sorted: most runs sort nothing.
	for (size_t n = 1; n < p->count; n++)
		if (strcmp(words[n - 1], words[n]) > 0) {
			qsort(words, p->count, sizeof *words, compare_words);
			break;
		}
	return words;
}

// Sorts the words added, once all are in, and leaves out those kept.
static void hide_ready(hide_set *h)
{
	h->words = sorted_pile(&h->hidden);
	const char **kept = sorted_pile(&h->kept);
	size_t n = 0;
	for (size_t i = 0; i < h->hidden.count; i++) {
		const char *w = h->words[i];
		if (bsearch(&w, kept, h->kept.count, sizeof *kept, compare_words))
			continue;
		h->words[n++] = w;
		size_t len = strlen(w);
		h->lengths[pair_index(w)] |= (uint32_t)1 << len;
		uint32_t bit = hide_hash(w, len) % HIDE_BLOOM_BITS;
		h->bloom[bit / 32] |= (uint32_t)1 << bit % 32;
	}
	h->count = n;
	free(kept);
}

void release_hidden(hide_set *h)
{
	free(h->hidden.bytes);
	free(h->kept.bytes);
	free(h->words);
	*h = hide_set{};
}

int in_hide_set(const hide_set *h, const char *word, size_t len)
{
	char low[WORD_SIZE];
	for (size_t i = 0; i < len; i++)
		low[i] = (char)lower(word[i]);
	low[len] = '\0';
	const char *key = low;
	return bsearch(&key, h->words, h->count, sizeof *h->words, compare_words) !=
	       NULL;
}

int load_hidden(hide_set *h, const places *at, const char *hide_path)
{
	if (!hide_marked(h, at))
		return 0;
	// A HIDE that is there but cannot be read would show what the player
	// hid: the run ends, as for a word file.
	FILE *f = present(hide_path) ? open_word_file(hide_path) : NULL;
	if (present(hide_path) && !f)
		return 0;
	if (f)
		read_lines(f, hide_path, [h](char *line, size_t len, char *blank) {
			size_t n = blank ? (size_t)(blank - line) : len;
			word_pile *to = &h->hidden;
			if (n && line[0] == '+') {
				to = &h->kept;
				line++;
				n--;
			}
			for (size_t i = 0; i < n; i++)
				line[i] = (char)lower(line[i]);
			each_form(line, n, [to](const char *form, size_t flen) {
				pile_word(to, form, flen);
			});
		});
	hide_ready(h);
	return 1;
}
