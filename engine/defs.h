// Definitions (-D): what a word means, from the definitions file that
// tools/mkdefs makes from WordNet; and the words that file marks for -H.
#ifndef ENGINE_DEFS_H
#define ENGINE_DEFS_H

#include "files.h"
#include "hide.h"
#include "output.h"

// -D: each base form of word, then its senses, to out; nothing for a word
// the file does not hold, or that hidden holds. 1, once it has said so,
// without a definitions file. files: where the definitions are.
int define(const char *word, const run_files *files, const hide_set *hidden,
           output *out);

// Adds the words a definitions file marks offensive in every sense.
void hide_marked(hide_set *h, const run_files *files);

#endif
