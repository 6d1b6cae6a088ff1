// Records come in blocks from a pool: an allocation per word would cost
// more than the word. Records given back are handed out again first.
#include "records.h"

#include <stdlib.h>

enum { RECS_PER_BLOCK = 8192 };

struct rec_block {
	rec_block *older;              // the block filled before this one
	word_rec recs[RECS_PER_BLOCK]; // handed out from the first on
};

struct rec_pool {
	rec_block *blocks; // the newest block, or NULL
	int used;          // records handed out of it
	word_rec *spare;   // records given back, handed out again first
};

word_rec *head[26];
text_list as_text[26];
static rec_pool pool; // where records come from

void release_records(void)
{
	for (int i = 0; i < 26; i++) {
		free(as_text[i].bytes);
		as_text[i] = text_list{};
		head[i] = NULL;
	}
	while (pool.blocks) {
		rec_block *b = pool.blocks;
		pool.blocks = b->older;
		free(b);
	}
	pool.used = 0;
	pool.spare = NULL;
}

word_rec *get_rec(void)
{
	word_rec *rec;
	if (pool.spare) {
		rec = pool.spare;
		pool.spare = rec->next;
	} else {
		if (!pool.blocks || pool.used == RECS_PER_BLOCK) {
			rec_block *b = (rec_block *)xrealloc(NULL, sizeof *b);
			b->older = pool.blocks;
			pool.blocks = b;
			pool.used = 0;
		}
		rec = &pool.blocks->recs[pool.used++];
	}
	rec->capital = 0;
	rec->score = 0;
	rec->text[0] = '\0';
	rec->next = NULL;
	return rec;
}

void free_rec(word_rec *rec)
{
	rec->next = pool.spare;
	pool.spare = rec;
}
