// The look-ups: -l (words that fit a mask) and -s (words spelled from some
// of the letters), printed in list order, or longest first (-L) or most
// tile points first (-P) once the search is over; and the message that
// answers a refused operand.
#ifndef ENGINE_LOOKUP_H
#define ENGINE_LOOKUP_H

#include "output.h"
#include "query.h"
#include "records.h"

// -l: the words of the lists that fit the mask, to out.
void list_word(const query *q, word_lists *lists, output *out);
// -s: the words of the lists the letters can spell that fit the mask.
void words_in_seq(const query *q, word_lists *lists, output *out);
// The message that answers a query with a refused operand; returns 1.
int refuse(const query *q, output *out);

#endif
