// Records come in blocks from a pool: an allocation per word would cost
// more than the word. Records given back are handed out again first.
#include "records.h"

#include <stdlib.h>

word_rec *head[26];
text_list as_text[26];
rec_pool pool;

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

word_rec *new_block_rec(void)
{
	rec_block *b = (rec_block *)xrealloc(NULL, sizeof *b);
	b->older = pool.blocks;
	pool.blocks = b;
	pool.used = 1;
	return &b->recs[0];
}

void free_rec(word_rec *rec)
{
	rec->next = pool.spare;
	pool.spare = rec;
}
