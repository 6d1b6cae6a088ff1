// The anagram search (-a): every set of at most so many words that uses up
// the letters exactly, blank tiles standing for any letter.
#ifndef ENGINE_ANAGRAM_H
#define ENGINE_ANAGRAM_H

#include "query.h"

// Prints every set of words that uses up the letters, spaces aside.
void anag(const query *q);

#endif
