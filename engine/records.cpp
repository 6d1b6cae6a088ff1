// Records come in blocks from a pool: an allocation per word would cost
// more than the word. Records given back are handed out again first.
#include "records.h"

#include <stdlib.h>

void free_lists(word_lists *lists)
{
	for (int i = 0; i < 26; i++)
		free(lists->as_text[i].bytes);
	rec_pool *pool = &lists->pool;
	while (pool->blocks) {
		rec_block *b = pool->blocks;
		pool->blocks = b->older;
		free(b);
	}
	*lists = word_lists{};
}

word_rec *new_block_rec(rec_pool *pool)
{
	rec_block *b = (rec_block *)xrealloc(NULL, sizeof *b);
	b->older = pool->blocks;
	pool->blocks = b;
	pool->used = 1;
	return &b->recs[0];
}

void free_rec(rec_pool *pool, word_rec *rec)
{
	rec->next = pool->spare;
	pool->spare = rec;
}
