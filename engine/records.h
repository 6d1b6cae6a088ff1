// Records: the dictionary's words as a run keeps them, in first-letter
// lists a to z, either as records (word, capital, score) drawn from a pool
// or, where a search prints the list as it stands, as the lines it prints.
#ifndef ENGINE_RECORDS_H
#define ENGINE_RECORDS_H

#include <stddef.h>

#include "output.h"

// One dictionary word.
struct word_rec {
	int capital;          // the file wrote its first letter in upper case
	int score;            // the number after the word; printed when above 0
	char text[WORD_SIZE]; // the word, its first letter lowered
	word_rec *next;       // the next record of its list
};

// A first-letter list kept as the lines a search prints (see load.h).
struct text_list {
	char *bytes; // the lines, each ended by a newline
	size_t used; // bytes in use
	size_t size; // bytes allocated
	int coded;   // -L: each line follows a byte of its word's
	             // length, with SCORED when it stands in brackets
};

enum { SCORED = 32 }; // above any word length

enum { RECS_PER_BLOCK = 8192 };

struct rec_block {
	rec_block *older;              // the block filled before this one
	word_rec recs[RECS_PER_BLOCK]; // handed out from the first on
};

// Where records come from.
struct rec_pool {
	rec_block *blocks; // the newest block, or NULL
	int used;          // records handed out of it
	word_rec *spare;   // records given back, handed out again first
};

// What loading fills and the searches read: the words of a run in
// first-letter lists, a to z, and the pool of their records.
struct word_lists {
	word_rec *head[26];    // the lists of records
	text_list as_text[26]; // the same lists, kept as text instead
	rec_pool pool;         // where their records come from
};

// The first record of a new block.
word_rec *new_block_rec(rec_pool *pool);

// A new record, empty. Inline: loading makes one for most words it keeps.
static inline word_rec *get_rec(rec_pool *pool)
{
	word_rec *rec;
	if (pool->spare) {
		rec = pool->spare;
		pool->spare = rec->next;
	} else if (!pool->blocks || pool->used == RECS_PER_BLOCK) {
		rec = new_block_rec(pool);
	} else {
		rec = &pool->blocks->recs[pool->used++];
	}
	rec->capital = 0;
	rec->score = 0;
	rec->text[0] = '\0';
	rec->next = NULL;
	return rec;
}
// Gives a record back to the pool, to be handed out again.
void free_rec(rec_pool *pool, word_rec *rec);
// Gives back every record and list kept as text, and empties the lists.
void free_lists(word_lists *lists);

// Makes room for a line and, when the list is coded, writes its code.
__attribute__((always_inline)) static inline char *
text_room(text_list *t, size_t len, int score)
{
	if (t->size - t->used < WORD_SIZE + 4) {
		t->size = t->size ? 2 * t->size : 1 << 14;
		t->bytes = (char *)xrealloc(t->bytes, t->size);
	}
	char *p = t->bytes + t->used;
	if (t->coded)
		*p++ = (char)(len | (score > 0 ? SCORED : 0));
	return p;
}

// Adds the line that prints a word of len characters.
static inline void add_text(text_list *t, const char *text, size_t len,
                            int capital, int score)
{
	char *end =
	    format_word(text_room(t, len, score), text, len, capital, score, '\n');
	t->used = (size_t)(end - t->bytes);
}

// Adds a word without capital or score, as it prints.
__attribute__((always_inline)) static inline void
add_line(text_list *t, const char *word, size_t len)
{
	char *p = text_room(t, len, 0);
	size_t used = (size_t)(p - t->bytes) + len + 1; // before the bytes land
	memcpy(p, word, len);
	p[len] = '\n';
	t->used = used;
}

#endif
