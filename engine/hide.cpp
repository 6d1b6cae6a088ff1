// Hidden words (-H): the set, filled from the definitions file's marked
// words and the player's HIDE file, then sorted for look-ups.
#include "hide.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defs.h"
#include "lines.h"
#include "wordfiles.h"

void hide_word(hide_set *h, const char *w, size_t len)
{
	const char *nul = (const char *)memchr(w, '\0', len);
	if (nul)
		len = (size_t)(nul - w);
	if (!len || len >= WORD_SIZE)
		return;
	if (h->size - h->used < WORD_SIZE) {
		h->size = h->size ? 2 * h->size : 1 << 12;
		h->bytes = (char *)xrealloc(h->bytes, h->size);
	}
	char *at = h->bytes + h->used;
	for (size_t i = 0; i < len; i++)
		at[i] = (char)lower(w[i]);
	at[len] = '\0';
	h->used += len + 1;
	h->count++;
}

static int compare_words(const void *a, const void *b)
{
	return strcmp(*(const char *const *)a, *(const char *const *)b);
}

// Sorts the words added, once all are in.
static void hide_ready(hide_set *h)
{
	h->words =
	    (const char **)xrealloc(h->words, (h->count + 1) * sizeof(char *));
	// Each word holds no NUL but its end (hide_word), so count words are
	// there.
	const char *at = h->bytes;
	for (size_t n = 0; n < h->count; n++) {
		size_t len = strlen(at);
		h->words[n] = at;
		h->lengths[pair_index(at)] |= (uint32_t)1 << len;
		at += len + 1;
	}
	qsort(h->words, h->count, sizeof *h->words, compare_words);
}

void release_hidden(hide_set *h)
{
	free(h->bytes);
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
			hide_word(h, line, blank ? (size_t)(blank - line) : len);
		});
	hide_ready(h);
	return 1;
}
