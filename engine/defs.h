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

// Adds the words the definitions file marks hidden. 0, once it has said
// why, when a definitions file is there but cannot be used; 1 when it is
// used, or there is none.
int hide_marked(hide_set *h, const places *at);

#endif
