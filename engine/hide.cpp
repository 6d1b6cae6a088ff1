// Hidden words (-H): the set, filled from the definitions file's marked
// words and the player's HIDE file, then sorted for look-ups.
#include "hide.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "files.h"
#include "lines.h"

void hide_word(hide_set *h, const char *w, size_t len)
{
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

void hide_ready(hide_set *h)
{
	h->words =
	    (const char **)xrealloc(h->words, (h->count + 1) * sizeof(char *));
	size_t n = 0;
	for (size_t at = 0; at < h->used; at += strlen(h->bytes + at) + 1)
		h->lengths[pair_index(h->words[n++] = h->bytes + at)] |=
		    (uint32_t)1 << strlen(h->bytes + at);
	qsort(h->words, n, sizeof *h->words, compare_words);
}

void free_hide_set(hide_set *h)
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

void read_hide_file(hide_set *h, const char *hide_path)
{
	// A HIDE that is there but cannot be read would show what the player
	// hid: the run ends, as for a word file.
	FILE *f = present(hide_path) ? open_word_file(hide_path) : NULL;
	if (present(hide_path) && !f)
		exit(1);
	if (f)
		read_lines(f, hide_path, [h](char *line, size_t len, char *blank) {
			hide_word(h, line, blank ? (size_t)(blank - line) : len);
		});
}
