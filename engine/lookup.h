// The look-ups: -l (words that fit a mask) and -s (words spelled from some
// of the letters), printed in list order, or longest first (-L) or most
// tile points first (-P) once the search is over; and the message that
// answers a refused operand.
#ifndef ENGINE_LOOKUP_H
#define ENGINE_LOOKUP_H

#include "query.h"

// -l: the words that fit the mask.
void list_word(const query *q);
// -s: the words the letters can spell that fit the mask.
void words_in_seq(const query *q);
// The message that answers a query with a refused operand; returns 1.
int refuse(const query *q);

#endif
