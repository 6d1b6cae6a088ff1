// Definitions (-D): what a word means, from the definitions file that
// tools/mkdefs makes from WordNet; and the words that file marks for -H.
#ifndef ENGINE_DEFS_H
#define ENGINE_DEFS_H

#include "hide.h"
#include "wordfiles.h"

// -D: each base form of word, then its senses; nothing for a word the file
// does not hold, or that hidden holds. 1, once it has said so, without a
// definitions file.
int define(const char *word, const places *at, const hide_set *hidden);

// Adds the words a definitions file marks offensive in every sense.
void hide_marked(hide_set *h, const places *at);

#endif
