// The anagram search (-a): every set of at most so many words that uses up
// the letters exactly, blank tiles standing for any letter.
#ifndef ENGINE_ANAGRAM_H
#define ENGINE_ANAGRAM_H

#include "output.h"
#include "query.h"
#include "records.h"

// Prints every set of words of the lists that uses up the letters, spaces
// aside, to out.
void anag(const query *q, const word_lists *lists, output *out);

#endif
