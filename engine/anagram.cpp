// Anagram search (-a)
//
// The result is that of a plain depth-first walk: the candidates (the words
// that fit the letters, one record per text, in byte order) are chosen in
// ascending order, a word possibly again, each level trying every candidate
// from the one chosen before it; a line is printed when the words use up the
// letters, and no line holds more than max_words words. The code prints
// exactly those lines in that order, but fast:
//
//   - each level passes on only the candidates that fit its letters;
//   - a word is tried only if the words still allowed, none longer than the
//     longest candidate left, can use up the letters it leaves;
//   - a line's text is written only when it prints, and only its words that
//     changed since the last.
//
// One walk, level(), serves letters with blanks and without: a template
// over the walk's kind, whose few functions of their own (look_at,
// last_word, last_two, hand_down, descend) say how a candidate fits and
// what goes down to the next level. Without blanks (packed_walk) the letter
// counts are packed in machine words, so "does this word fit what is left"
// and "what is left after it" are one subtraction, and the last two words
// are looked up by their counts; with blanks (blank_walk) the counts are
// plain and kept in the walk, and the last word is chosen from the words
// of the one length that ends the line. The compiler makes each kind a walk
// of its own, with no test of the kind left in it.

#include "anagram.h"

#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "output.h"
#include "points.h"
#include "records.h"

// Letter counts packed in K 64-bit words. Each character of the letters owns
// a field wide enough for its count, with a guard bit on top. The counts
// left keep their guard bits set; subtracting a word's counts clears a guard
// bit exactly when the word needs more of that character than remain, and
// never borrows across fields.
template <int K>
struct packed_bag {
	uint64_t w[K]; // the fields, low bits first
};

template <int K>
static bool bag_fits(const packed_bag<K> &left, const packed_bag<K> &need,
                     const packed_bag<K> &guard)
{
	for (int k = 0; k < K; k++)
		if (((left.w[k] - need.w[k]) & guard.w[k]) != guard.w[k])
			return false;
	return true;
}

template <int K>
static packed_bag<K> bag_minus(const packed_bag<K> &left,
                               const packed_bag<K> &need)
{
	packed_bag<K> r;
	for (int k = 0; k < K; k++)
		r.w[k] = left.w[k] - need.w[k];
	return r;
}

template <int K>
static uint64_t bag_hash(const packed_bag<K> &b)
{
	uint64_t h = 0;
	for (int k = 0; k < K; k++)
		h = (h ^ b.w[k]) * 0x9E3779B97F4A7C15ull;
	return h ^ (h >> 31);
}

template <int K>
static bool bag_equal(const packed_bag<K> &a, const packed_bag<K> &b)
{
	for (int k = 0; k < K; k++)
		if (a.w[k] != b.w[k])
			return false;
	return true;
}

// The most letters an operand holds need fields of at most 238 bits, which
// fit in 5 words without splitting a field.
enum { MAX_BAG_WORDS = 5 };

// Where each character's field lies.
struct bag_layout {
	int words;                     // 64-bit words in use
	int word_of[256];              // the word of a character's field, or -1
	int shift[256];                // the field's lowest bit in that word
	uint64_t bits[256];            // the field's count bits, in that word
	uint64_t guard[MAX_BAG_WORDS]; // the guard bits of all fields
};

static void plan_layout(bag_layout *lay, const letter_bag *counts)
{
	int word = 0, used = 0;
	memset(lay->guard, 0, sizeof lay->guard);
	for (int c = 0; c < 256; c++) {
		lay->word_of[c] = -1;
		if (!counts->count[c])
			continue;
		int bits = 0;
		while (counts->count[c] >> bits)
			bits++;
		if (used + bits + 1 > 64) {
			if (++word == MAX_BAG_WORDS)
				break; // cannot happen with operands of LINE_SIZE
			used = 0;
		}
		lay->word_of[c] = word;
		lay->shift[c] = used;
		lay->bits[c] = (((uint64_t)1 << bits) - 1) << used;
		lay->guard[word] |= (uint64_t)1 << (used + bits);
		used += bits + 1;
	}
	lay->words = word + 1;
}

// A line is the words with at most three characters more each ("<", ">" and
// a blank), and as many words as letters at most.
enum { ANAG_LINE_SIZE = (LINE_SIZE - 1) * 4 + 1 };

// Room before the words for the total as "%-4lld " writes it.
enum { TOTAL_ROOM = 24 };

// The walks one search makes.
struct anag_walk {
	output *out;          // where the lines go
	int max_words;        // most words to a line, -w's aside; negative: none
	int tiles;            // letters and blanks the words use up
	int best_first;       // -L: a walk for each count of words, from 1 up
	const word_rec *must; // -w: the word that leads every line, or NULL
	// -P: the tile points of every line, written in place of the total of
	// the scores; -1 without -P. An anagram uses up every tile, so all its
	// lines score the points of the rack's letters, blanks scoring nothing.
	long long points;
};

// Calls run(words, exact) for each walk: one to max_words, or for -L one for
// each count of words from 1 up to it (or to the tiles, which no line
// outnumbers), each printing only lines of exactly that many words. A walk
// whose words, none longer than longest, cannot hold all the tiles would
// print nothing, and is not made.
template <class Run>
static void each_walk(const anag_walk *w, int longest, Run run)
{
	auto can_end = [&](int words) {
		return words < 0 || (long long)words * longest >= w->tiles;
	};
	if (!w->best_first) {
		if (can_end(w->max_words))
			run(w->max_words, 0);
		return;
	}
	int top =
	    w->max_words < 0 || w->max_words > w->tiles ? w->tiles : w->max_words;
	for (int words = 1; words <= top; words++)
		if (can_end(words))
			run(words, 1);
}

// What every walk shares, with blanks or without. Candidates are numbered
// in the order of the walk: initial letter first, then place in the
// candidate list.
// The line being written.
struct walk_line {
	int built;               // words of path whose text stands in text
	int path[LINE_SIZE];     // the candidates chosen for the line so far
	int ends[LINE_SIZE + 1]; // the length of the text after each word;
	                         // ends[0]: after -w's word
	char text[TOTAL_ROOM + ANAG_LINE_SIZE]; // total, then the words
};

struct walk_base {
	output *out;           // where the lines go
	int count;             // candidates
	const word_rec **cand; // their records
	int *len;              // their lengths
	int longest;           // the longest of them
	int *stack;            // candidate lists of the levels on the path
	int stack_used;        // entries of stack in use
	int stack_size;        // entries allocated
	int exact;             // -L: only lines of exactly max_words words
	long long points;      // -P: what every line scores, else -1
	// Apart: as a field it would put those of each kind of walk beyond the
	// short offsets an ARM load of 64 or 16 bits reaches.
	walk_line *line;
};

// One level of a walk, received by value. Letters is what the walk of W
// passes down of the letters left (the walk with blanks keeps them itself).
template <class W>
struct walk_state {
	int lists;                   // where in the stack this level's choices
	                             // start
	int count;                   // how many: those that fit the letters of
	                             // the level above, among others when it
	                             // kept no list
	typename W::letters letters; // the letters still to use
	int tiles;                   // how many: letters and blanks
	long long total;             // of the scores; cannot overflow here
	int depth;                   // words on the line so far
	int max_words;               // most words to a line; negative: none
};

// The top level's state: all n candidates, no word on the line but -w's.
template <class S>
static void start_state(S &st, int n, const anag_walk *walk)
{
	st.tiles = walk->tiles;
	st.lists = 0;
	st.count = n;
	st.total = walk->must ? walk->must->score : 0;
	st.depth = 0;
}

// Numbers the candidates in walk order, with their lengths, and makes the
// top level's list (all of them) and the line's start (-w's word).
static void walk_begin(walk_base *w, const word_rec **cand, int n,
                       const anag_walk *walk)
{
	w->out = walk->out;
	w->count = n;
	w->cand = cand;
	w->len = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	w->stack_size = n + 1;
	w->stack = (int *)xrealloc(NULL, (size_t)w->stack_size * sizeof(int));
	w->stack_used = n;
	w->longest = 0;
	for (int c = 0; c < n; c++) {
		w->len[c] = (int)strlen(cand[c]->text);
		w->stack[c] = c;
		if (w->len[c] > w->longest)
			w->longest = w->len[c];
	}
	w->points = walk->points;
	w->line = (walk_line *)xrealloc(NULL, sizeof *w->line);
	w->line->built = 0;
	w->line->ends[0] = 0;
	if (walk->must) {
		const word_rec *r = walk->must;
		char *words = w->line->text + TOTAL_ROOM;
		w->line->ends[0] = (int)(format_word(words, r->text, strlen(r->text),
		                                     r->capital, r->score, ' ') -
		                         words);
	}
}

static void walk_end(walk_base *w)
{
	free(w->line);
	free(w->stack);
	free(w->len);
}

// Makes room for entries up to need in the stack.
static void grow_stack(walk_base *w, int need)
{
	if (need > w->stack_size) {
		w->stack_size = 2 * need;
		w->stack =
		    (int *)xrealloc(w->stack, (size_t)w->stack_size * sizeof(int));
	}
}

// Writes the line printf("%-4lld %s\n", total, words) would, in one piece:
// the total goes into the TOTAL_ROOM bytes before the words.
static void print_words(output *out, char *words, int end, long long total)
{
	words[end] = '\n';
	char digits[TOTAL_ROOM];
	int n = 0;
	unsigned long long v = total < 0 ? 0ull - (unsigned long long)total
	                                 : (unsigned long long)total;
	do {
		digits[n++] = (char)('0' + v % 10);
		v /= 10;
	} while (v);
	if (total < 0)
		digits[n++] = '-';
	int width = n < 4 ? 4 : n;
	char *start = words - width - 1;
	for (int i = 0; i < width + 1; i++)
		start[i] = i < n ? digits[n - 1 - i] : ' ';
	out_line(out, start, (size_t)(words + end + 1 - start));
}

// Puts candidate c in place depth of the line. Its text is written only when
// a line prints: most words tried never reach one.
static inline void choose(walk_base *w, int depth, int c)
{
	w->line->path[depth] = c;
	if (w->line->built > depth)
		w->line->built = depth;
}

// Prints the line of the first words of path, with the text of the words
// that changed since the last line written anew.
__attribute__((always_inline)) static inline void
print_line(walk_base *w, int words, long long total)
{
	walk_line *ln = w->line;
	char *text = ln->text + TOTAL_ROOM;
	int end = ln->ends[ln->built];
	for (int d = ln->built; d < words; d++) {
		int c = ln->path[d];
		const word_rec *r = w->cand[c];
		end = (int)(format_word(text + end, r->text, (size_t)w->len[c],
		                        r->capital, r->score, ' ') -
		            text);
		ln->ends[d + 1] = end;
	}
	ln->built = words;
	print_words(w->out, text, end, w->points >= 0 ? w->points : total);
}

// The candidates a level chooses from. A level keeps its own list of the
// candidates that fit its letters only when they are at most half of the
// list it chooses from; else it chooses from that list, testing each
// candidate again, at most twice the work. So the lists on the path of the
// walk add up to at most twice the candidates, however deep it goes, where
// a list for every level grew with the depth times the candidates (75 MB
// for 119 blanks with LARGE).
struct level_list {
	int own;     // where the level's entries of the stack start
	int list;    // where its choices start
	int count;   // how many
	int kept;    // its own list: every choice fits
	int fitting; // how many fit
	int longest; // the longest that fits
};

template <class W, class Look>
static level_list own_list(W *w, const walk_state<W> &st, const Look &look)
{
	level_list l;
	l.own = w->stack_used;
	int n = 0, longest = 0, half = st.count / 2;
	grow_stack(w, l.own + half);
	const int *from = w->stack + st.lists;
	int *mine = w->stack + l.own;
	for (int k = 0; k < st.count; k++) {
		int c = from[k];
		if (look.fits(c)) {
			if (n < half)
				mine[n] = c;
			n++;
			if (w->len[c] > longest)
				longest = w->len[c];
		}
	}
	l.kept = n <= half;
	l.list = l.kept ? l.own : st.lists;
	l.count = l.kept ? n : st.count;
	l.fitting = n;
	l.longest = longest;
	w->stack_used = l.kept ? l.own + n : l.own;
	return l;
}

// One level: tries, in candidate order, every candidate from the one chosen
// before it on; a word that uses up the letters ends a line, any other word
// goes on to the next level with the letters it leaves. The last level, and
// for the walk without blanks the last two, are answered by look-ups.
template <class W>
static void level(W *w, walk_state<W> st)
{
	if (st.depth == st.max_words || st.count == 0)
		return;
	out_work(w->out, st.count);
	auto look = look_at(w, st);
	if (st.depth + 1 == st.max_words) {
		last_word(w, st, look);
		return;
	}
	if (last_two(w, st))
		return;
	level_list l = own_list(w, st, look);
	// Words a line may still take after this level's, none longer than
	// longest; a negative limit is never reached.
	long long more = st.max_words < 0 ? INT_MAX : st.max_words - st.depth - 1;
	auto hand = hand_down(w, st, l, look, more);
	for (int k = 0; k < l.count; k++) {
		// The stack may move in a deeper level: index it afresh each time.
		int c = w->stack[l.list + k];
		if (!l.kept && !look.fits(c))
			continue;
		int left = st.tiles - w->len[c];
		if (left > more * l.longest)
			continue;
		choose(w, st.depth, c);
		walk_state<W> next = st;
		next.total = st.total + w->cand[c]->score;
		next.depth = st.depth + 1;
		if (left == 0) {
			if (!w->exact)
				print_line(w, next.depth, next.total);
			continue;
		}
		next.lists = l.list + k; // this word again, or a later one
		next.count = l.count - k;
		next.tiles = left;
		hand.narrow(w, c, &next);
		descend(w, c, next);
	}
	w->stack_used = l.own;
}

// Runs the walks of the search from the top level st.
template <class W>
static void run_walks(W *w, const anag_walk *walk, walk_state<W> st)
{
	each_walk(walk, w->longest, [&](int max_words, int exact) {
		w->exact = exact;
		st.max_words = max_words;
		level(w, st);
	});
}

// ---------------------------------------------------------------------------
// Without blanks: letter counts packed in machine words, a candidate's fit
// and what it leaves one subtraction each, and the last two words looked up
// by their counts.

// Two last words of a line, or one when b is -1.
struct word_pair {
	int a, b; // candidate numbers, a <= b
};

template <int K>
struct packed_walk : walk_base {
	typedef packed_bag<K> letters; // the counts left, guards set
	packed_bag<K> *need;           // the candidates' letter counts
	int *same_next;                // next candidate with equal counts, or -1
	int *table;                    // counts hash to first such candidate, or -1
	uint64_t table_mask;           // slots of table less one
	packed_bag<K> guard;           // the guard bits of the layout
	int chars;                     // distinct characters of the letters
	int char_word[LINE_SIZE];      // each one's word of the packed counts
	uint64_t char_bits[LINE_SIZE]; // and the bits of its count there
	// Per distinct character, the candidates of the list a pair level
	// chooses from that hold it, in order.
	int *with;
	int with_size;                 // entries allocated
	int with_start[LINE_SIZE + 1]; // where each character's run starts
	word_pair *pairs; // the last two words of the lines of a pair level
	int pairs_size;   // entries allocated
};

// A level's test of the candidates: whether one fits the letters left.
template <int K>
struct packed_look {
	const packed_walk<K> *w;
	packed_bag<K> letters;
	bool fits(int c) const { return bag_fits(letters, w->need[c], w->guard); }
};

template <int K>
static packed_look<K> look_at(const packed_walk<K> *w,
                              const walk_state<packed_walk<K>> &st)
{
	return packed_look<K>{w, st.letters};
}

// The slot of the table that holds the candidates with these counts, or the
// empty slot where they would go. The table is never more than a quarter
// full, so that the many look-ups that find nothing end soon.
template <int K>
static inline int *count_slot(packed_walk<K> *w, const packed_bag<K> &counts)
{
	uint64_t i = bag_hash(counts) & w->table_mask;
	while (w->table[i] >= 0 && !bag_equal(w->need[w->table[i]], counts))
		i = (i + 1) & w->table_mask;
	return &w->table[i];
}

// The counts of a bag of letters left, without its guard bits.
template <int K>
static packed_bag<K> unguarded(const packed_walk<K> *w,
                               const packed_bag<K> &letters)
{
	packed_bag<K> r;
	for (int k = 0; k < K; k++)
		r.w[k] = letters.w[k] ^ w->guard.w[k];
	return r;
}

// Whether counts hold distinct character i of the letters.
template <int K>
static bool holds(const packed_walk<K> *w, const packed_bag<K> &counts, int i)
{
	return (counts.w[w->char_word[i]] & w->char_bits[i]) != 0;
}

// The last allowed word: only a candidate with exactly the letters left can
// end the line, so those are looked up by their counts, in candidate order;
// the ones before this level's first choice are skipped.
template <int K>
static void last_word(packed_walk<K> *w, const walk_state<packed_walk<K>> &st,
                      const packed_look<K> &)
{
	int first = w->stack[st.lists];
	for (int c = *count_slot(w, unguarded(w, st.letters)); c >= 0;
	     c = w->same_next[c]) {
		if (c < first)
			continue;
		choose(w, st.depth, c);
		print_line(w, st.depth + 1, st.total + w->cand[c]->score);
	}
}

static int pair_order(const void *x, const void *y)
{
	const word_pair *p = (const word_pair *)x, *q = (const word_pair *)y;
	if (p->a != q->a)
		return p->a < q->a ? -1 : 1;
	return p->b < q->b ? -1 : p->b > q->b;
}

template <int K>
static void keep_pair(packed_walk<K> *w, int n, int a, int b)
{
	if (n == w->pairs_size) {
		w->pairs_size = 2 * n + 64;
		w->pairs = (word_pair *)xrealloc(w->pairs, (size_t)w->pairs_size *
		                                               sizeof *w->pairs);
	}
	w->pairs[n].a = a;
	w->pairs[n].b = b;
}

// Files the n candidates of list that fit letters under the characters they
// hold, for the pair levels that choose from it.
template <int K>
static void sort_by_char(packed_walk<K> *w, const int *list, int n,
                         const packed_bag<K> &letters)
{
	int held = 0;
	for (int i = 0; i < w->chars; i++) {
		w->with_start[i] = held;
		for (int k = 0; k < n; k++) {
			if (!holds(w, w->need[list[k]], i) ||
			    !bag_fits(letters, w->need[list[k]], w->guard))
				continue;
			if (held == w->with_size) {
				w->with_size = 2 * held + 1024;
				w->with = (int *)xrealloc(w->with, (size_t)w->with_size *
				                                       sizeof *w->with);
			}
			w->with[held++] = list[k];
		}
	}
	w->with_start[w->chars] = held;
}

// The character left that the fewest candidates of the pair level hold.
template <int K>
static int rarest_char(const packed_walk<K> *w, const packed_bag<K> &letters)
{
	const int *start = w->with_start;
	int rare = -1;
	for (int i = 0; i < w->chars; i++)
		if (holds(w, letters, i) &&
		    (rare < 0 ||
		     start[i + 1] - start[i] < start[rare + 1] - start[rare]))
			rare = i;
	return rare;
}

// Keeps the pairs of the lines that end at this level, from pair n on:
// those whose word holding rare is one of its candidates from first on,
// the other looked up by the counts it leaves. Returns the pairs kept.
template <int K>
static int find_pairs(packed_walk<K> *w, const packed_bag<K> &letters,
                      int first, int rare, int n)
{
	// The candidates holding rare are in order: skip those before first.
	const int *e = w->with + w->with_start[rare];
	const int *end = w->with + w->with_start[rare + 1];
	int lo = 0, hi = (int)(end - e);
	while (lo < hi) {
		int mid = (lo + hi) / 2;
		if (e[mid] < first)
			lo = mid + 1;
		else
			hi = mid;
	}
	e += lo;
	out_work(w->out, (int)(end - e));
	for (; e < end; e++) {
		int a = *e;
		if (!bag_fits(letters, w->need[a], w->guard))
			continue;
		packed_bag<K> rest = unguarded(w, bag_minus(letters, w->need[a]));
		for (int c = *count_slot(w, rest); c >= 0; c = w->same_next[c]) {
			if (c < first || (c < a && holds(w, w->need[c], rare)))
				continue;
			keep_pair(w, n++, c < a ? c : a, c < a ? a : c);
		}
	}
	return n;
}

// Puts the n pairs in the walk's order. Few and nearly in order: an
// insertion sort beats qsort's set-up.
static void sort_pairs(word_pair *pairs, int n)
{
	if (n > 32) {
		qsort(pairs, (size_t)n, sizeof *pairs, pair_order);
		return;
	}
	for (int k = 1; k < n; k++) {
		word_pair p = pairs[k];
		int j = k;
		for (; j > 0 && pair_order(&p, &pairs[j - 1]) < 0; j--)
			pairs[j] = pairs[j - 1];
		pairs[j] = p;
	}
}

// The last two allowed words. One of them holds the character left that the
// fewest candidates hold, so only those candidates are tried, each with the
// rest looked up by its counts; a pair whose both words hold it is taken from
// the smaller. A single word that uses up the letters ends a line too. The
// lines are those of the walk, sorted into its order before they print.
template <int K>
static void last_pair(packed_walk<K> *w, const walk_state<packed_walk<K>> &st)
{
	int first = w->stack[st.lists];
	int n = 0;
	for (int c = *count_slot(w, unguarded(w, st.letters)); c >= 0;
	     c = w->same_next[c])
		if (c >= first)
			keep_pair(w, n++, c, -1);
	n = find_pairs(w, st.letters, first, rarest_char(w, st.letters), n);
	sort_pairs(w->pairs, n);
	for (int k = 0; k < n; k++) {
		const word_pair *p = &w->pairs[k];
		choose(w, st.depth, p->a);
		long long total = st.total + w->cand[p->a]->score;
		if (p->b < 0) {
			if (!w->exact)
				print_line(w, st.depth + 1, total);
		} else {
			choose(w, st.depth + 1, p->b);
			print_line(w, st.depth + 2, total + w->cand[p->b]->score);
		}
	}
}

// The level of the last two words: answered by last_pair.
template <int K>
static bool last_two(packed_walk<K> *w, const walk_state<packed_walk<K>> &st)
{
	if (st.depth + 2 != st.max_words)
		return false;
	if (st.depth == 0) // else the level above filed its list
		sort_by_char(w, w->stack + st.lists, st.count, st.letters);
	last_pair(w, st);
	return true;
}

// What a level hands down beyond its list: the level above a pair level
// files its list by characters; the letters go down by value.
struct packed_hand {
	template <class W, class S>
	void narrow(W *, int, S *) const
	{
	}
};

template <int K, class Look>
static packed_hand hand_down(packed_walk<K> *w,
                             const walk_state<packed_walk<K>> &st,
                             const level_list &l, const Look &, long long)
{
	if (st.depth + 3 == st.max_words)
		sort_by_char(w, w->stack + l.list, l.count, st.letters);
	return packed_hand{};
}

template <int K>
static void descend(packed_walk<K> *w, int c, walk_state<packed_walk<K>> next)
{
	next.letters = bag_minus(next.letters, w->need[c]);
	level(w, next);
}

// Packs the candidates' counts and indexes them by counts. The table is
// filled from the last candidate back, so that each chain of equal counts
// runs in candidate order.
template <int K>
static void pack_candidates(packed_walk<K> *w, const bag_layout *lay)
{
	int n = w->count;
	size_t slots = 16;
	while (slots < 4 * (size_t)n)
		slots *= 2;
	w->need =
	    (packed_bag<K> *)xrealloc(NULL, ((size_t)n + 1) * sizeof *w->need);
	w->same_next = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	w->table = (int *)xrealloc(NULL, slots * sizeof(int));
	w->table_mask = slots - 1;
	for (int c = 0; c < n; c++) {
		memset(&w->need[c], 0, sizeof w->need[c]);
		for (const unsigned char *p = (const unsigned char *)w->cand[c]->text;
		     *p; p++)
			w->need[c].w[lay->word_of[*p]] += (uint64_t)1 << lay->shift[*p];
	}
	for (size_t i = 0; i < slots; i++)
		w->table[i] = -1;
	for (int c = n - 1; c >= 0; c--) {
		int *slot = count_slot(w, w->need[c]);
		w->same_next[c] = *slot;
		*slot = c;
	}
}

// The top level's letters, packed with their guards set; and the distinct
// characters of the letters, and where their counts lie.
template <int K>
static packed_bag<K> pack_letters(packed_walk<K> *w, const bag_layout *lay,
                                  const letter_bag *counts)
{
	packed_bag<K> letters;
	memset(&letters, 0, sizeof letters);
	w->chars = 0;
	for (int b = 0; b < 256; b++) {
		if (!counts->count[b])
			continue;
		letters.w[lay->word_of[b]] += (uint64_t)counts->count[b]
		                              << lay->shift[b];
		w->char_word[w->chars] = lay->word_of[b];
		w->char_bits[w->chars++] = lay->bits[b];
	}
	for (int k = 0; k < K; k++)
		letters.w[k] |= w->guard.w[k];
	return letters;
}

// The walk without blanks, over packed counts in K words.
template <int K>
static void start_packed_walk(const word_rec **cand, int n,
                              const bag_layout *lay, const letter_bag *counts,
                              const anag_walk *walk)
{
	packed_walk<K> *w = (packed_walk<K> *)xrealloc(NULL, sizeof *w);
	walk_begin(w, cand, n, walk);
	for (int k = 0; k < K; k++)
		w->guard.w[k] = k < lay->words ? lay->guard[k] : 0;
	pack_candidates(w, lay);
	w->with = NULL;
	w->with_size = 0;
	w->pairs = NULL;
	w->pairs_size = 0;
	walk_state<packed_walk<K>> st;
	st.letters = pack_letters(w, lay, counts);
	start_state(st, n, walk);
	run_walks(w, walk, st);
	free(w->pairs);
	free(w->with);
	free(w->table);
	free(w->same_next);
	free(w->need);
	walk_end(w);
	free(w);
}

// ---------------------------------------------------------------------------
// With blanks: the same walk, over plain counts. A candidate fits when the
// blanks left can stand for the letters a to z it needs beyond those left;
// such a test cannot be one subtraction of packed counts, and the last word
// cannot be looked up by its counts, so every level scans, and the level
// above the last hands it the words of the length that ends the line alone.

struct blank_walk : walk_base {
	struct letters {};         // kept in left, not passed down
	int *chars;                // candidate c's characters: pairs chars[c] on,
	                           // up to chars[c + 1]
	unsigned char *pair_char;  // a character of a candidate
	unsigned char *pair_count; // how often it holds it
	uint32_t *letter_bits;     // candidate c's letters: bit i for a + i
	letter_bag left;           // the letters and blanks left, never below 0
};

// The blanks candidate c needs beyond the letters left, or INT_MAX when it
// needs more of a character other than a to z than is left. have: bit i
// set when letter a + i is left; each letter of c outside it takes a blank,
// which answers most candidates that do not fit at once. Inline: a call for
// each candidate tried cost ARMv5TE 15 % of a search with blanks.
__attribute__((always_inline)) static inline int
blanks_needed(const blank_walk *w, int c, uint32_t have)
{
	int blanks = w->left.blanks;
	for (uint32_t missing = w->letter_bits[c] & ~have; missing;
	     missing &= missing - 1)
		if (blanks-- == 0)
			return INT_MAX;
	int needed = 0;
	for (int k = w->chars[c]; k < w->chars[c + 1]; k++) {
		int short_by = w->pair_count[k] - w->left.count[w->pair_char[k]];
		if (short_by > 0) {
			if (!is_az(w->pair_char[k]))
				return INT_MAX;
			needed += short_by;
		}
	}
	return needed;
}

// A level's test of the candidates: whether one fits the tiles left.
struct blank_look {
	const blank_walk *w;
	uint32_t have; // bit i: letter a + i is left
	int tiles;     // letters and blanks left
	bool fits(int c) const
	{
		return w->len[c] <= tiles &&
		       blanks_needed(w, c, have) <= w->left.blanks;
	}
};

static blank_look look_at(const blank_walk *w, const walk_state<blank_walk> &st)
{
	uint32_t have = 0;
	for (int i = 0; i < 26; i++)
		if (w->left.count['a' + i] > 0)
			have |= (uint32_t)1 << i;
	return blank_look{w, have, st.tiles};
}

// The last word: one that uses up exactly the tiles left.
static void last_word(blank_walk *w, const walk_state<blank_walk> &st,
                      const blank_look &look)
{
	for (int k = 0; k < st.count; k++) {
		int c = w->stack[st.lists + k];
		if (w->len[c] != st.tiles ||
		    blanks_needed(w, c, look.have) > w->left.blanks)
			continue;
		choose(w, st.depth, c);
		print_line(w, st.depth + 1, st.total + w->cand[c]->score);
	}
}

static bool last_two(blank_walk *, const walk_state<blank_walk> &)
{
	return false;
}

// When the next word is the last, it must use up exactly the tiles it
// finds: the level's list grouped by length, each group in order, hands it
// the words of that length alone, from its place in the list on.
struct blank_hand {
	int by_len;               // where the groups start in the stack; -1:
	                          // none
	int fitting;              // words in them
	int start[WORD_SIZE + 1]; // where the group of each length starts
	int at[WORD_SIZE + 1];    // where its next word is
	void narrow(blank_walk *w, int c, walk_state<blank_walk> *next)
	{
		if (by_len < 0)
			return;
		// left is at most longest, shorter than WORD_SIZE
		int left = next->tiles;
		int end = left + 1 < WORD_SIZE ? start[left + 1] : fitting;
		while (at[left] < end && w->stack[by_len + at[left]] < c)
			at[left]++;
		next->lists = by_len + at[left];
		next->count = end - at[left];
	}
};

static blank_hand hand_down(blank_walk *w, const walk_state<blank_walk> &,
                            const level_list &l, const blank_look &look,
                            long long more)
{
	blank_hand h;
	h.by_len = -1;
	if (more != 1)
		return h;
	h.by_len = w->stack_used;
	h.fitting = l.fitting;
	grow_stack(w, h.by_len + l.fitting);
	memset(h.start, 0, sizeof h.start);
	for (int k = 0; k < l.count; k++) {
		int c = w->stack[l.list + k];
		if (l.kept || look.fits(c))
			h.start[w->len[c]]++;
	}
	for (int len = 0, first = 0; len <= WORD_SIZE; len++) {
		int words = h.start[len];
		h.at[len] = h.start[len] = first;
		first += words;
	}
	for (int k = 0; k < l.count; k++) {
		int c = w->stack[l.list + k];
		if (l.kept || look.fits(c))
			w->stack[h.by_len + h.at[w->len[c]]++] = c;
	}
	memcpy(h.at, h.start, sizeof h.at); // where each group's next word is
	w->stack_used = h.by_len + l.fitting;
	return h;
}

// Takes candidate c's letters out of those left, blanks for those short,
// for the next level, and puts them back after.
static void descend(blank_walk *w, int c, walk_state<blank_walk> next)
{
	signed char before[WORD_SIZE];
	int blanks = w->left.blanks;
	for (int j = w->chars[c]; j < w->chars[c + 1]; j++) {
		signed char *have = &w->left.count[w->pair_char[j]];
		before[j - w->chars[c]] = *have;
		int short_by = w->pair_count[j] - *have;
		w->left.blanks -= short_by > 0 ? short_by : 0;
		*have = (signed char)(short_by > 0 ? 0 : -short_by);
	}
	level(w, next);
	for (int j = w->chars[c]; j < w->chars[c + 1]; j++)
		w->left.count[w->pair_char[j]] = before[j - w->chars[c]];
	w->left.blanks = blanks;
}

// Lists each candidate's distinct characters with how often it holds them,
// and its letters a to z as bits.
static void count_chars(blank_walk *w)
{
	int n = w->count, pairs = 0;
	w->chars = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	w->pair_char = (unsigned char *)xrealloc(NULL, (size_t)n * WORD_SIZE + 1);
	w->pair_count = (unsigned char *)xrealloc(NULL, (size_t)n * WORD_SIZE + 1);
	w->letter_bits =
	    (uint32_t *)xrealloc(NULL, ((size_t)n + 1) * sizeof(uint32_t));
	for (int c = 0; c < n; c++) {
		const char *text = w->cand[c]->text;
		w->chars[c] = pairs;
		w->letter_bits[c] = 0;
		for (int k = 0; k < w->len[c]; k++) {
			unsigned char ch = (unsigned char)text[k];
			if (memchr(text, ch, (size_t)k))
				continue; // counted at its first place
			int times = 0;
			for (int j = k; j < w->len[c]; j++)
				times += (unsigned char)text[j] == ch;
			w->pair_char[pairs] = ch;
			w->pair_count[pairs++] = (unsigned char)times;
			if (is_az(ch))
				w->letter_bits[c] |= (uint32_t)1 << (ch - 'a');
		}
	}
	w->chars[n] = pairs;
}

// The walk with blanks.
static void start_blank_walk(const word_rec **cand, int n,
                             const letter_bag *counts, const anag_walk *walk)
{
	blank_walk *w = (blank_walk *)xrealloc(NULL, sizeof *w);
	walk_begin(w, cand, n, walk);
	count_chars(w);
	w->left = *counts;
	walk_state<blank_walk> st;
	start_state(st, n, walk);
	run_walks(w, walk, st);
	free(w->letter_bits);
	free(w->pair_count);
	free(w->pair_char);
	free(w->chars);
	walk_end(w);
	free(w);
}

// ---------------------------------------------------------------------------
// The candidates and the search

struct found_rec {
	const word_rec *rec; // a record of head[i] that fits the letters
	int order;           // its place among those
};

static int ascending_text(const void *a, const void *b)
{
	const found_rec *x = (const found_rec *)a, *y = (const found_rec *)b;
	int order = strcmp(x->rec->text, y->rec->text);
	return order ? order : x->order - y->order;
}

// The candidates: the records of head[i] that fit the letters, list after
// list a to z, each list's in byte order of text and with a text once, the
// record of its first in head[i]. They are the dictionary's own records,
// not copies, which would double the memory of a search with many. Returns
// them, and their number in *count.
template <int BLANKS>
static const word_rec **make_candidates(word_rec *const *head, letter_bag *bag,
                                        int *count)
{
	found_rec *found = NULL;
	size_t size = 0;
	const word_rec **cand = NULL;
	size_t cand_size = 0, all = 0;
	for (int i = 0; i < 26; i++) {
		if (!bag->count['a' + i] && !bag->blanks)
			continue;
		size_t n = 0;
		for (const word_rec *r = head[i]; r; r = r->next) {
			if (!in_word<BLANKS>(bag, r->text))
				continue;
			if (n == size) {
				size = size ? 2 * size : 1024;
				found = (found_rec *)xrealloc(found, size * sizeof *found);
			}
			found[n].rec = r;
			found[n].order = (int)n;
			n++;
		}
		// Of equal texts the one met first in head[i] sorts first, and is
		// kept.
		if (n > 1)
			qsort(found, n, sizeof *found, ascending_text);
		if (all + n > cand_size) {
			cand_size = 2 * (all + n);
			cand = (const word_rec **)xrealloc(cand, cand_size * sizeof *cand);
		}
		for (size_t k = 0; k < n; k++)
			if (k == 0 || strcmp(found[k].rec->text, found[k - 1].rec->text))
				cand[all++] = found[k].rec;
	}
	free(found);
	*count = (int)all;
	return cand;
}

// -w: takes the word's letters out of bag, blanks standing in for those it
// runs short of, and finds its record: the first of its text in its list,
// the one the candidates would keep. NULL when the letters cannot give the
// word or the dictionary does not hold it; then no line holds it.
static const word_rec *take_must(word_rec *const *head, const char *must,
                                 letter_bag *bag)
{
	for (const unsigned char *p = (const unsigned char *)must; *p; p++) {
		if (bag->count[*p] > 0)
			bag->count[*p]--;
		else if (bag->blanks > 0)
			bag->blanks--;
		else
			return NULL;
	}
	for (const word_rec *r = head[must[0] - 'a']; r; r = r->next)
		if (strcmp(r->text, must) == 0)
			return r;
	return NULL;
}

// Makes the walks of the letters of bag, with or without blanks.
static void walk_letters(word_rec *const *head, letter_bag *bag,
                         const anag_walk *walk)
{
	int n;
	if (bag->blanks) {
		const word_rec **cand = make_candidates<1>(head, bag, &n);
		start_blank_walk(cand, n, bag, walk);
		free(cand);
		return;
	}
	const word_rec **cand = make_candidates<0>(head, bag, &n);
	bag_layout lay;
	plan_layout(&lay, bag);
	if (lay.words == 1)
		start_packed_walk<1>(cand, n, &lay, bag, walk);
	else if (lay.words == 2)
		start_packed_walk<2>(cand, n, &lay, bag, walk);
	else if (lay.words <= MAX_BAG_WORDS)
		start_packed_walk<MAX_BAG_WORDS>(cand, n, &lay, bag, walk);
	free(cand);
}

// Prints every set of words that uses up the letters, spaces aside. With -w
// the set holds the word: it leads the line, and the other words are those
// of the letters it leaves, one fewer allowed.
void anag(const query *q, const word_lists *lists, output *out)
{
	if (!q->letters[0])
		return;
	anag_walk walk = {out, q->max_words, 0, q->best_first, NULL, -1};
	if (q->points) {
		walk.points = 0;
		for (int i = 0; i < 26; i++)
			walk.points += q->bag.count['a' + i] * tile_value[i];
	}
	letter_bag bag = q->bag; // in_word's to take letters out of
	if (q->must[0] && !(walk.must = take_must(lists->head, q->must, &bag)))
		return;
	walk.tiles = bag.blanks;
	for (int c = 0; c < 256; c++)
		walk.tiles += bag.count[c];
	if (walk.must) {
		if (walk.tiles == 0) { // the word alone
			const word_rec *r = walk.must;
			char line[TOTAL_ROOM + WORD_SIZE + 3], *words = line + TOTAL_ROOM;
			char *end = format_word(words, r->text, strlen(r->text), r->capital,
			                        r->score, ' ');
			print_words(out, words, (int)(end - words),
			            walk.points >= 0 ? walk.points : r->score);
			return;
		}
		if (walk.max_words == 1)
			return;
		if (walk.max_words > 0)
			walk.max_words--;
	}
	walk_letters(lists->head, &bag, &walk);
}
