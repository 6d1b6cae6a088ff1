// wordmill: the dictionary engine.
//
// One run answers one search and ends:
//
//     wordmill [options] -l <mask>               words that fit a mask of
//                                                letters, "+" or "?" (one
//                                                character) and "*" (any run)
//     wordmill [options] -s <letters> [<mask>]   words spelled from some of
//                                                the letters
//     wordmill [options] -a <letters> [<count>]  sets of at most <count>
//                                                words that use up exactly
//                                                the letters
//     wordmill [-H] -D <word>                    what the word means, from
//                                                the definitions file
//
// A "?" among the letters is a blank: it stands for any one letter a to z.
// The options: -m N (words of at least N characters), -n (no entries written
// with a capital), -L (longest words, or fewest words, first), -P (words
// by their Scrabble tile points, the points leading each line), -w WORD
// (with -a: anagrams that hold WORD), -d FILE (the main word file) and -H
// (no words that the definitions file marks offensive, nor those of
// .dictionary/HIDE).
//
// A run loads "./.dictionary/DICTIONARY" (or the file of -d) in file order,
// merges "./.dictionary/SUPP" into its sorted places, and writes its results
// one to a line. A reader on a pipe gets each line within about 5 ms of its
// finding (see Output): the front end reads them while the search runs and
// kills the run when the player starts another search. Outside a run folder,
// without -d, it reads the installed word files instead.
//
// A run that answers ends with status 0, found words or not. One that cannot
// ends with status 1 and says why: on standard error for a bad command line,
// no word file or unwritable output, on standard output (where the front end
// shows it) for a refused mask or letter sequence.
//
// Plain procedures over a few tables, in sections that each use only what
// stands above them: the output buffer, records, masks, letter bags, the
// query, the load plan, word files, result lines, the three searches, and
// main.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum {
	LINE_SIZE = 120, // operands, terminator included
	WORD_SIZE = 30,  // a word's text and its printing copy, terminator included
	LINE_KEEP = 1024 // bytes of a word-file line that count: word and score
};

// One dictionary word.
struct word_rec {
	int capital;          // the file wrote its first letter in upper case
	int score;            // the number after the word; printed when above 0
	char text[WORD_SIZE]; // the word, its first letter lowered
	word_rec *next;       // the next record of its list
};

// Records come in blocks: an allocation per word would cost more than it.
enum { RECS_PER_BLOCK = 8192 };

struct rec_block {
	rec_block *older;              // the block filled before this one
	word_rec recs[RECS_PER_BLOCK]; // handed out from the first on
};

struct rec_pool {
	rec_block *blocks; // the newest block, or NULL
	int used;          // records handed out of it
	word_rec *spare;   // records given back, handed out again first
};

// A first-letter list kept as the lines a search prints (see the load plan).
struct text_list {
	char *bytes; // the lines, each ended by a newline
	size_t used; // bytes in use
	size_t size; // bytes allocated
	int coded;   // -L: each line follows a byte of its word's
	             // length, with SCORED when it stands in brackets
};

// What a run keeps beyond main's own query and load plan.
static word_rec *head[26];    // first-letter lists, a to z
static text_list as_text[26]; // the same lists, kept as text instead
static rec_pool pool;         // where records come from
// The main word file, and the one merged into it.
static char dict[PATH_MAX] = "./.dictionary/DICTIONARY";
static char sdict[PATH_MAX] = "./.dictionary/SUPP";
// The player's words that -H hides, beside the supplementary file read.
static char hide_file[PATH_MAX + 32] = "./.dictionary/HIDE";
// The definitions file of -D, whose marked words -H hides too: the run
// folder's, else the player's run folder's, else the install's.
static const char defs_name[] = "definitions";
// The word files a run reads: those, or the ones it reads instead.
static char main_name[PATH_MAX + 32], supp_name[PATH_MAX + 32];
// Where an install keeps the word file, for runs outside any run folder:
// the path from the folder of the installed engine, which is found at run
// time, so that the install may go under any prefix.
#ifndef WORDMILL_DATA_FROM_BIN
#define WORDMILL_DATA_FROM_BIN "../share/wordmill"
#endif
static const char *data_from_bin = WORDMILL_DATA_FROM_BIN;

// The characters an entry may begin with and a letter sequence may hold.
static const char vchars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Case changes of the POSIX locale, written out so that bytes above 127
// never reach the <ctype.h> tables.
static int lower(int c)
{
	return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
static int upper(int c)
{
	return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Every allocation goes through here: a run without memory says so and
// stops, rather than print a partial answer as if complete.
static void *xrealloc(void *old, size_t size)
{
	void *p = realloc(old, size);
	if (!p) {
		fputs("wordmill: out of memory\n", stderr);
		exit(1);
	}
	return p;
}

// A decimal number read as atoi reads it, but held inside the range of an
// int instead of overflowing.
static int read_int(const char *s)
{
	while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
		s++;
	int negative = 0;
	if (*s == '+' || *s == '-')
		negative = *s++ == '-';
	long long v = 0;
	for (; *s >= '0' && *s <= '9'; s++)
		if (v <= INT_MAX)
			v = v * 10 + (*s - '0');
	if (negative)
		return v > -(long long)INT_MIN ? INT_MIN : (int)-v;
	return v > INT_MAX ? INT_MAX : (int)v;
}

// ---------------------------------------------------------------------------
// Output
//
// Result lines gather in one buffer and leave in few system calls. A file is
// read after the run, so it gets full buffers. A reader on a pipe, a socket
// or a terminal (the front end) waits for them, so there no line stays in the
// buffer longer than FLUSH_WAIT_NS, plus at most WORK_PER_LOOK steps of work:
// about 5 ms on a 200 MHz device. Without a timer: the clock is read when a
// line enters the empty buffer and then once per WORK_PER_LOOK steps that the
// searches report through out_work (a word tested, a line written, a level of
// the anagram walk), so a search that thinks long between two results still
// hands over the first in time, and a flood of lines costs a clock read per
// many lines instead of a system call each.

enum {
	OUT_SIZE = 1 << 14,  // bytes held before they are written
	WORK_PER_LOOK = 1024 // steps of work between two looks at the clock
};
static const long long FLUSH_WAIT_NS = 4000000; // 4 ms

struct output {
	int timed;          // a reader waits for the lines: written by time
	long long due;      // when the oldest line held must be written, in ns
	int work_left;      // steps before the clock is read again
	size_t used;        // bytes held
	char buf[OUT_SIZE]; // the bytes held
};
static output out;

static long long clock_ns(void)
{
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Writes bytes at once. The first failed write ends the run: its reader is
// gone or its disk full, and a search may think for hours more.
static void out_write(const char *p, size_t left)
{
	while (left) {
		ssize_t n = write(STDOUT_FILENO, p, left);
		if (n >= 0) {
			p += n;
			left -= (size_t)n;
		} else if (errno != EINTR) {
			fprintf(stderr, "wordmill: cannot write the output: %s\n",
			        strerror(errno));
			exit(1);
		}
	}
}

static void out_flush(void)
{
	out_write(out.buf, out.used);
	out.used = 0;
}

// Counts steps of work; once per WORK_PER_LOOK of them, writes the lines held
// when the oldest is due.
static void out_look(void)
{
	out.work_left = WORK_PER_LOOK;
	if (out.used && out.timed && clock_ns() >= out.due)
		out_flush();
}

static inline void out_work(int steps)
{
	if ((out.work_left -= steps) < 0)
		out_look();
}

// Holds one line of at most OUT_SIZE bytes, newline included.
static void out_line(const char *line, size_t len)
{
	if (out.used + len > OUT_SIZE)
		out_flush();
	if (!out.used && out.timed)
		out.due = clock_ns() + FLUSH_WAIT_NS;
	memcpy(out.buf + out.used, line, len);
	out.used += len;
	out_work(1);
}

// Writes whole lines: held when they fit, else after what is held, at once.
static void out_block(const char *lines, size_t len)
{
	if (out.used + len <= OUT_SIZE) {
		if (len)
			out_line(lines, len);
		return;
	}
	out_flush();
	out_write(lines, len);
}

// ---------------------------------------------------------------------------
// Records

// Gives back every record and list kept as text, so that main can start over
// in one process.
static void release_records(void)
{
	for (int i = 0; i < 26; i++) {
		free(as_text[i].bytes);
		as_text[i] = text_list{};
	}
	while (pool.blocks) {
		rec_block *b = pool.blocks;
		pool.blocks = b->older;
		free(b);
	}
	pool.used = 0;
	pool.spare = NULL;
}

// Writes the line that prints a word of len characters: capital restored, in
// angle brackets when scored. Returns the end of the line.
static char *format_word(char *p, const char *text, size_t len, int capital,
                         int score)
{
	if (score > 0)
		*p++ = '<';
	memcpy(p, text, len);
	if (capital)
		*p = (char)upper(*p);
	p += len;
	if (score > 0)
		*p++ = '>';
	*p++ = '\n';
	return p;
}

enum { SCORED = 32 }; // above any word length

// Makes room for a line and, when the list is coded, writes its code.
__attribute__((always_inline)) static inline char *
text_room(text_list *t, size_t len, int score)
{
	if (t->size - t->used < WORD_SIZE + 4) {
		t->size = t->size ? 2 * t->size : 1 << 14;
		t->bytes = (char *)xrealloc(t->bytes, t->size);
	}
	char *p = t->bytes + t->used;
	if (t->coded)
		*p++ = (char)(len | (score > 0 ? SCORED : 0));
	return p;
}

static void add_text(text_list *t, const char *text, size_t len, int capital,
                     int score)
{
	char *end =
	    format_word(text_room(t, len, score), text, len, capital, score);
	t->used = (size_t)(end - t->bytes);
}

// Adds a word without capital or score, as it prints.
__attribute__((always_inline)) static inline void
add_line(text_list *t, const char *word, size_t len)
{
	char *p = text_room(t, len, 0);
	memcpy(p, word, len);
	p[len] = '\n';
	t->used = (size_t)(p + len + 1 - t->bytes);
}

static word_rec *get_rec(void)
{
	word_rec *rec;
	if (pool.spare) {
		rec = pool.spare;
		pool.spare = rec->next;
	} else {
		if (!pool.blocks || pool.used == RECS_PER_BLOCK) {
			rec_block *b = (rec_block *)xrealloc(NULL, sizeof *b);
			b->older = pool.blocks;
			pool.blocks = b;
			pool.used = 0;
		}
		rec = &pool.blocks->recs[pool.used++];
	}
	rec->capital = 0;
	rec->score = 0;
	rec->text[0] = '\0';
	rec->next = NULL;
	return rec;
}

static void put_rec(word_rec *rec)
{
	rec->next = pool.spare;
	pool.spare = rec;
}

// ---------------------------------------------------------------------------
// Masks

// Lowers the mask in place, writes each "?" as the "+" it means, and moves
// each "*" behind a "+" that follows it (both forms fit the same words), up
// to the first character outside the mask set. Returns the position of that
// character, or -1.
static int shape_mask(char *mask)
{
	static const char vmask[] = "abcdefghijklmnopqrstuvwxyz+*";
	int len = (int)strlen(mask);
	for (int i = 0; i < len; i++) {
		mask[i] = (char)lower(mask[i]);
		if (mask[i] == '?')
			mask[i] = '+';
		if (!strchr(vmask, mask[i]))
			return i;
		if (mask[i] == '*' && (mask[i + 1] == '+' || mask[i + 1] == '?')) {
			mask[i] = '+';
			mask[i + 1] = '*';
		}
	}
	return -1;
}

// 1 when word fits the shaped mask: "+" takes one character, "*" any run.
// When the rest fails, only the last "*" met takes one character more (an
// earlier one never needs to), so there is no recursion. Plain loops: this
// runs for every word of a list, and while loading.
static int match(const char *word, const char *mask)
{
	const char *star = NULL, *star_word = NULL; // after the last "*" met
	while (*word) {
		if (*mask == '*') {
			while (*mask == '*')
				mask++;
			if (!*mask)
				return 1; // a final "*" takes whatever is left
			star = mask;
			star_word = word;
		} else if (*mask && (*mask == '+' || *mask == *word)) {
			mask++;
			word++;
		} else if (star) {
			mask = star;
			word = ++star_word;
		} else {
			return 0;
		}
	}
	while (*mask == '*')
		mask++;
	return *mask == '\0';
}

// ---------------------------------------------------------------------------
// Letter bags

// Counts of the letters, spaces aside, and of the blank tiles ("?"). Byte for
// byte: case counts, and so does any other character. A count never goes
// below 0 between tests; within one it may, by the blanks it takes.
struct letter_bag {
	signed char count[256]; // how many of each byte, at most 119
	int blanks;             // "?": each stands for any one letter a to z
};

static int is_az(int c)
{
	return c >= 'a' && c <= 'z';
}

static void fill_bag(letter_bag *bag, const char *letters)
{
	memset(bag, 0, sizeof *bag);
	for (const unsigned char *p = (const unsigned char *)letters; *p; p++) {
		if (*p == '?')
			bag->blanks++;
		else if (*p != ' ')
			bag->count[*p]++;
	}
}

// 1 when word can be spelled with the letters of bag, each used at most once,
// a blank standing for a letter a to z that has run out. The word's letters
// are taken out of bag and put back, which leaves bag as it was and costs
// less than a copy of it for every word tested. BLANKS 0: bag has none, and
// the test costs nothing more than without them.
template <int BLANKS>
static int in_word(letter_bag *bag, const char *word)
{
	const unsigned char *w = (const unsigned char *)word, *p = w;
	while (*p && bag->count[*p])
		bag->count[*p++]--;
	if (BLANKS && *p) {
		// Each letter short takes a blank; its count goes below 0.
		int blanks = bag->blanks;
		while (*p && (bag->count[*p] > 0 || (is_az(*p) && blanks-- > 0)))
			bag->count[*p++]--;
	}
	int fits = *p == '\0';
	while (p > w)
		bag->count[*--p]++;
	return fits;
}

// ---------------------------------------------------------------------------
// Hidden words (-H): those the definitions file marks offensive in every
// sense, and the player's own .dictionary/HIDE. Kept lowered and sorted, for
// a binary search; a table of first and second letters and lengths turns
// most words away before it.

struct hide_set {
	char *bytes;        // the words, each ended by a NUL
	size_t used, size;  // bytes in use, allocated
	const char **words; // sorted, once all are in
	size_t count;       // how many
	// By first and second character (26: another, or none), bit n set
	// when some word hidden of n characters begins so.
	uint32_t lengths[27 * 27];
};

static hide_set hidden;

// The place of a character in the table of hide_set: a letter of either
// case 0 to 25, any other 26. A table costs less than the tests.
struct pair_place_table {
	unsigned char of[256]; // by byte
};

static constexpr pair_place_table make_pair_places(void)
{
	pair_place_table t = {};
	for (int c = 0; c < 256; c++)
		t.of[c] = 26;
	for (int c = 0; c < 26; c++)
		t.of['a' + c] = t.of['A' + c] = (unsigned char)c;
	return t;
}
static constexpr pair_place_table pair_places = make_pair_places();

static inline int pair_index(const char *w)
{
	const unsigned char *u = (const unsigned char *)w;
	return pair_places.of[u[0]] * 27 + pair_places.of[u[0] ? u[1] : 0];
}

// Adds a word of len characters, lowered; words too long for any entry are
// none.
static void hide_word(hide_set *h, const char *w, size_t len)
{
	if (!len || len >= WORD_SIZE)
		return;
	if (h->size - h->used < WORD_SIZE) {
		h->size = h->size ? 2 * h->size : 1 << 12;
		h->bytes = (char *)xrealloc(h->bytes, h->size);
	}
	char *at = h->bytes + h->used;
	for (size_t i = 0; i < len; i++)
		at[i] = (char)lower(w[i]);
	at[len] = '\0';
	h->used += len + 1;
	h->count++;
}

static int compare_words(const void *a, const void *b)
{
	return strcmp(*(const char *const *)a, *(const char *const *)b);
}

// Sorts the words added, once all are in.
static void hide_ready(hide_set *h)
{
	h->words =
	    (const char **)xrealloc(h->words, (h->count + 1) * sizeof(char *));
	size_t n = 0;
	for (size_t at = 0; at < h->used; at += strlen(h->bytes + at) + 1)
		h->lengths[pair_index(h->words[n++] = h->bytes + at)] |=
		    (uint32_t)1 << strlen(h->bytes + at);
	qsort(h->words, n, sizeof *h->words, compare_words);
}

// Empties the set, so that main can start over in one process.
static void release_hidden(void)
{
	free(hidden.bytes);
	free(hidden.words);
	hidden = hide_set{};
	strcpy(hide_file, "./.dictionary/HIDE");
}

static int in_hide_set(const hide_set *h, const char *word, size_t len)
{
	char low[WORD_SIZE];
	for (size_t i = 0; i < len; i++)
		low[i] = (char)lower(word[i]);
	low[len] = '\0';
	const char *key = low;
	return bsearch(&key, h->words, h->count, sizeof *h->words, compare_words) !=
	       NULL;
}

// Whether the word of len characters is hidden, whatever its case. Most
// words leave at the table; this runs for every entry read with -H.
static inline int is_hidden(const hide_set *h, const char *word, size_t len)
{
	return h && len < WORD_SIZE && h->lengths[pair_index(word)] >> len & 1 &&
	       in_hide_set(h, word, len);
}

// ---------------------------------------------------------------------------
// The query: the options and operands read once, for the load plan and the
// searches

struct query {
	int min_len;             // -m: the fewest characters a word may have
	int no_names;            // -n: entries written with a capital are left out
	int best_first;          // -L: longest words, or fewest words, first
	int hide;                // -H: hidden words are left out
	int points;              // -P: tile points first, leading every line
	char must[LINE_SIZE];    // -w: the word every anagram holds, lowered; ""
	const char *main_path;   // -d: the main word file, or NULL
	int option;              // 'l', 's', 'a' or 'D': the search
	char mask[LINE_SIZE];    // -l, -s: shaped for match, "*" when none is given
	char letters[LINE_SIZE]; // -s, -a: the first operand, lowered
	letter_bag bag;          // -s, -a: the counts of letters and blanks
	int max_words;           // -a: most words to a line; negative: no limit
	int refused;             // the first character refused, or 0
	int refused_in_mask;     // 1 when it stands in the mask, else in letters
};

// Takes text as the query's mask: shaped, or refused at its first character
// outside the mask set.
static void take_mask(query *q, const char *text)
{
	strcpy(q->mask, text);
	int bad = shape_mask(q->mask);
	if (bad >= 0) {
		q->refused = q->mask[bad];
		q->refused_in_mask = 1;
	} else if (!q->mask[0]) {
		strcpy(q->mask, "*");
	}
}

// Reads option with its operands, each at most LINE_SIZE - 1 characters, into
// a query whose options are read already.
static void parse_query(query *q, int option, const char *first,
                        const char *second)
{
	q->option = option;
	memset(q->letters, 0, sizeof q->letters);
	q->max_words = q->refused = q->refused_in_mask = 0;
	if (option == 'l') {
		take_mask(q, first);
		return;
	}
	for (int i = 0; first[i]; i++)
		q->letters[i] = (char)lower(first[i]);
	fill_bag(&q->bag, q->letters);
	if (option == 'a') {
		// 0, none or no number: as many words as the letters have characters.
		q->max_words = read_int(second);
		if (q->max_words == 0)
			q->max_words = (int)strlen(q->letters);
		return;
	}
	if (!q->letters[0])
		return; // an empty sequence answers nothing, whatever the mask
	for (const char *p = q->letters; *p; p++) {
		if (*p != '?' && !strchr(vchars, *p)) {
			q->refused = *p;
			return;
		}
	}
	take_mask(q, second);
}

// ---------------------------------------------------------------------------
// The load plan: what a run keeps
//
// Making records is most of the cost of a run, so a main-file word that the
// search can never print or use makes none: one outside the lists it reads,
// or that fails its mask or its letters. The output stays the same, since
// each search prints or takes only words that pass exactly these tests. A
// list that takes supplementary words keeps every word, since where a merged
// word lands depends on all the words before it. The entries that -m and -n
// leave out are read as if the files did not hold them, merged or not.
//
// A look-up or a letter sequence prints exactly the words kept of a list
// that takes no merged word, in file order (-L: by length, then in file
// order); such a list is kept as the lines it prints (as_text), with no
// record, no second test and no formatting when it is written.

// What any word that fits the mask must have, read off the mask once: cheap
// tests that spare most words the full match, which stays the judge. Lead
// and tail are compared in place, so only the letters between them are
// looked for.
struct mask_outline {
	size_t min_len;      // mask characters other than "*"
	int exact;           // no "*": the word is exactly min_len long
	size_t lead;         // mask characters before the first "*", each fits one
	size_t tail;         // letters after the last "*" when they end the mask
	const char *tail_at; // where those stand in the mask
	uint32_t letters;    // bit i: letter a + i stands between lead and tail
};

struct load_plan {
	size_t min_len;       // -m: shorter entries are left out
	int wanted[26];       // lists the search reads
	char wanted_by[256];  // by first byte: lines of wanted entries, -n
	                      // leaving out those with a capital
	int merged_into[26];  // lists that take supplementary words, kept whole
	const char *mask;     // a word must fit this mask, unless NULL
	mask_outline outline; // of that mask
	letter_bag *bag;      // a word must be spelled from this bag, unless NULL
	int blanks;           // bag has blanks
	int text;             // main-file words go to as_text, not records,
	                      // in lists that take no merged word
	int by_length;        // -L: as_text's lists are coded
	int keeps_all;        // no test but -m's: a plain line is kept as it
	                      // stands
	const hide_set *hide; // -H: these entries are left out, or NULL
};

static void plan_outline(mask_outline *o, const char *mask)
{
	size_t len = strlen(mask), stars = 0, lead = len, last = len;
	for (size_t i = 0; i < len; i++) {
		if (mask[i] != '*')
			continue;
		stars++;
		if (lead == len)
			lead = i;
		last = i;
	}
	o->min_len = len - stars;
	o->exact = stars == 0;
	o->lead = lead;
	o->tail = 0;
	if (stars && !strchr(mask + last, '+'))
		o->tail = len - last - 1;
	o->tail_at = mask + len - o->tail;
	o->letters = 0;
	for (size_t i = lead; i < len - o->tail; i++)
		if (mask[i] >= 'a' && mask[i] <= 'z')
			o->letters |= (uint32_t)1 << (mask[i] - 'a');
}

// Sets up the tests of the query's search; none is wanted when its answer
// is a message.
static void plan_load(load_plan *plan, query *q)
{
	memset(plan, 0, sizeof *plan);
	if (q->refused)
		return;
	plan->min_len = (size_t)q->min_len;
	plan->hide = q->hide ? &hidden : NULL;
	if (q->option == 'l') {
		int c = q->mask[0];
		for (int i = 0; i < 26; i++)
			plan->wanted[i] = c == '+' || c == '*' || c == 'a' + i;
	} else {
		// A blank may stand for any first letter.
		for (int i = 0; i < 26; i++)
			plan->wanted[i] = q->bag.count['a' + i] != 0 || q->bag.blanks;
		plan->bag = &q->bag;
		plan->blanks = q->bag.blanks != 0;
	}
	for (int i = 0; i < 26; i++) {
		plan->wanted_by['a' + i] = (char)plan->wanted[i];
		plan->wanted_by['A' + i] = (char)(plan->wanted[i] && !q->no_names);
	}
	// -l and -s print just the words kept, in list order; -L sorts them,
	// and -P sorts their records by points.
	plan->text = q->option != 'a' && !q->points;
	plan->by_length = q->best_first && plan->text;
	plan->keeps_all = !plan->bag && !plan->hide;
	if (q->option != 'a') {
		// A mask of "*" alone fits every word: no test at all.
		int all = q->mask[0] && !q->mask[strspn(q->mask, "*")];
		plan->mask = all ? NULL : q->mask;
		plan->keeps_all = plan->keeps_all && all;
		plan_outline(&plan->outline, q->mask);
	}
}

static int same(const char *a, const char *b, size_t n)
{
	for (size_t k = 0; k < n; k++)
		if (a[k] != b[k])
			return 0;
	return 1;
}

// Bit i for the letter a + i, none for any other byte: a table costs less
// than a test of each character.
struct letter_bit_table {
	uint32_t of[256]; // by byte
};

static constexpr letter_bit_table make_letter_bits(void)
{
	letter_bit_table t = {};
	for (int c = 'a'; c <= 'z'; c++)
		t.of[c] = (uint32_t)1 << (c - 'a');
	return t;
}
static constexpr letter_bit_table letter_bits = make_letter_bits();

static int fits_outline(const load_plan *plan, const char *word, size_t len)
{
	const mask_outline *o = &plan->outline;
	if (len < o->min_len || (o->exact && len != o->min_len))
		return 0;
	for (size_t k = 0; k < o->lead; k++)
		if (plan->mask[k] != '+' && plan->mask[k] != word[k])
			return 0;
	if (!same(word + len - o->tail, o->tail_at, o->tail))
		return 0;
	if (!o->letters)
		return 1;
	uint32_t seen = 0;
	for (const unsigned char *p = (const unsigned char *)word; *p; p++)
		seen |= letter_bits.of[*p];
	return (seen & o->letters) == o->letters;
}

// Whether a word of a wanted list needs a record; merged_later: it comes
// from the supplementary file.
static int worth_keeping(const load_plan *plan, int list, const char *word,
                         size_t len, int merged_later)
{
	if (merged_later || plan->merged_into[list])
		return 1;
	if (plan->mask &&
	    !(fits_outline(plan, word, len) && match(word, plan->mask)))
		return 0;
	if (!plan->bag)
		return 1;
	return plan->blanks ? in_word<1>(plan->bag, word)
	                    : in_word<0>(plan->bag, word);
}

// The sieve: most lines of the main file cannot give a word the search
// keeps, and a look at a few of their bytes tells so before the line is
// split and read. Every test is one the full reading of the line would fail
// as well, so the sieve changes no answer; a line it is unsure of (a
// carriage return or a NUL byte in its word, a list that takes merged
// words) is read in full.

// What a byte of a word's text, after its first, tells the sieve.
enum {
	GOES_ON, // the word goes on and may still be kept
	ENDS,    // a blank or the newline: the word ends here
	UNSURE,  // a carriage return or a NUL byte: the line is read in full
	FAILS,   // no word kept holds it: the line is passed over
	BLANK    // a letter a blank tile must stand for
};

// What a line's first byte tells the sieve.
enum {
	PASS_OVER,   // no list the search reads, or -n leaves it out
	SIFT,        // the rest of the word is sifted
	SIFT_BLANK,  // the same, the first letter taking a blank tile
	READ_IN_FULL // a list that takes merged words keeps every line
};

struct line_sieve {
	int on;                   // the sieve may pass lines over: it is used
	unsigned char first[256]; // by a line's first byte: PASS_OVER, SIFT ...
	unsigned char later[256]; // by a later byte of the word: GOES_ON, ENDS ...
	int blanks;               // the BLANK bytes a word may hold
	size_t min_len, max_len;  // the lengths a kept word may have
	// The mask's rarest letter, looked for with memchr: a line without it
	// holds no word that fits. -1: no such letter, or lists that take merged
	// words keep every line.
	int rare;
	int rare_upper;    // the same letter in upper case, when it may begin the
	                   // word (that counts only at a line's start); or -1
	const char *group; // the mask's run of characters without "*" that holds
	                   // rare: the letters around a hit must fit it
	size_t group_len;  // its length
	size_t rare_at;    // rare's place in it
	int from_start;    // the run begins the mask: it begins the word
	int to_end;        // the run ends the mask: it ends the word
};

// How often each letter stands in an English word list, in lower case and
// (the first letter of a name) in upper case: bytes per 100,000 of the
// default list. Only the speed depends on them.
static const unsigned short lower_per_100k[26] = {
    6960, 1670, 3460, 3310, 10180, 1160, 2620, 2020, 7780, 160, 830, 4690, 2360,
    6320, 5460, 2420, 160,  6420,  7800, 5860, 2960, 890,  780, 230, 1400, 380};
static const unsigned short upper_per_100k[26] = {
    88, 83, 88, 46, 38, 30, 47, 54, 22, 31, 40, 57, 102,
    31, 23, 55, 5,  41, 92, 52, 8,  20, 28, 2,  9,  10};

// Chooses the mask's letter that is cheapest to look for: the rarest, its
// upper case counted too where it may begin the word.
static void plan_rare(line_sieve *s, const load_plan *plan)
{
	const char *mask = plan->mask;
	s->rare = s->rare_upper = -1;
	if (!mask)
		return;
	for (int i = 0; i < 26; i++)
		if (plan->wanted[i] && plan->merged_into[i])
			return;
	long best = LONG_MAX;
	size_t best_at = 0;
	for (size_t k = 0, stars_only = 1; mask[k]; k++) {
		int c = mask[k];
		if (c >= 'a' && c <= 'z') {
			int upper_too = stars_only && plan->wanted_by[c - 'a' + 'A'];
			long cost = lower_per_100k[c - 'a'] +
			            (upper_too ? upper_per_100k[c - 'a'] : 0);
			if (cost < best) {
				best = cost;
				best_at = k;
				s->rare = c;
				s->rare_upper = upper_too ? c - 'a' + 'A' : -1;
			}
		}
		if (c != '*')
			stars_only = 0;
	}
	if (s->rare < 0)
		return;
	size_t g0 = best_at, g1 = best_at;
	while (g0 > 0 && mask[g0 - 1] != '*')
		g0--;
	while (mask[g1] && mask[g1] != '*')
		g1++;
	s->group = mask + g0;
	s->group_len = g1 - g0;
	s->rare_at = best_at - g0;
	s->from_start = g0 == 0;
	s->to_end = mask[g1] == '\0';
}

// Sets up the sieve of the main file, once the lists that take merged words
// are known.
static void plan_sieve(line_sieve *s, const load_plan *plan)
{
	const letter_bag *bag = plan->bag;
	memset(s, 0, sizeof *s);
	s->blanks = bag ? bag->blanks : 0;
	for (int c = 0; c < 256; c++) {
		int first = PASS_OVER;
		if (plan->wanted_by[c]) {
			int lc = lower(c);
			first = plan->merged_into[lc - 'a'] ? READ_IN_FULL
			        : bag && !bag->count[lc]    ? SIFT_BLANK
			                                    : SIFT;
		}
		s->first[c] = (unsigned char)first;
		int later = GOES_ON;
		if (c == ' ' || c == '\n')
			later = ENDS;
		else if (c == '\r' || c == '\0')
			later = UNSURE;
		else if (bag && !bag->count[c])
			later = bag->blanks && is_az(c) ? BLANK : FAILS;
		s->later[c] = (unsigned char)later;
	}
	s->min_len = plan->min_len;
	s->max_len = WORD_SIZE - 1;
	if (plan->mask) {
		const mask_outline *o = &plan->outline;
		if (o->min_len > s->min_len)
			s->min_len = o->min_len;
		if (o->exact && o->min_len < s->max_len)
			s->max_len = o->min_len;
	}
	if (bag) {
		size_t tiles = (size_t)bag->blanks;
		for (int c = 0; c < 256; c++)
			tiles += (size_t)bag->count[c];
		if (tiles < s->max_len)
			s->max_len = tiles;
	}
	plan_rare(s, plan);
	// A sieve that passes few lines over would only cost: one that tests
	// lengths alone is used for a mask, not for -m alone.
	s->on = s->rare >= 0 || bag ||
	        (plan->mask && (s->min_len > 1 || s->max_len < WORD_SIZE - 1));
}

static int ends_word(int c)
{
	return c == ' ' || c == '\n' || c == '\r' || c == '\0';
}

// Whether a hit of the rare letter at h may stand in a word that fits: the
// letters of its run around it, in either case, and the run's place at the
// word's start or end. p is the start of a line at or before h's, end the
// end of the bytes read.
static int rare_fits(const line_sieve *s, const char *p, const char *h,
                     const char *end)
{
	if ((size_t)(h - p) < s->rare_at)
		return 0; // the run would begin before the line
	const char *g = h - s->rare_at;
	if (s->from_start && g != p && g[-1] != '\n')
		return 0;
	for (size_t m = 0; m < s->group_len; m++) {
		if (g + m >= end)
			return 1; // the rest is not read yet
		if (s->group[m] != '+' && lower(g[m]) != s->group[m])
			return 0;
	}
	return !s->to_end || g + s->group_len >= end || ends_word(g[s->group_len]);
}

static char *line_start(char *p, char *h)
{
	while (h > p && h[-1] != '\n')
		h--;
	return h;
}

// The next hits of the rare letter in lower and upper case, of one block
// of bytes read: NULL before the first look.
struct rare_hits {
	char *lo, *up;
};

// From the line start p, the start of the first line that may hold a hit of
// the rare letter that fits; that of the unfinished line at end when none
// does.
static char *next_rare(const line_sieve *s, rare_hits *hits, char *p, char *end)
{
	char *&lo = hits->lo, *&up = hits->up;
	for (char *from = p;;) {
		if (!lo || lo < from) {
			lo = (char *)memchr(from, s->rare, (size_t)(end - from));
			if (!lo)
				lo = end;
		}
		if (s->rare_upper < 0) {
			up = end;
		} else if (!up || up < from) {
			up = (char *)memchr(from, s->rare_upper, (size_t)(end - from));
			if (!up)
				up = end;
		}
		char *h = lo < up ? lo : up;
		if (h == end)
			return line_start(p, end);
		// An upper-case letter counts only where it begins a line.
		if ((h == lo || h == p || h[-1] == '\n') && rare_fits(s, p, h, end))
			return line_start(p, h);
		from = h + 1;
	}
}

// From the line start p, the start of the first line that the sieve does
// not pass over, or of the unfinished line at end (which holds a newline as
// a guard). *nl is set to the line's newline when the sieve met it.
static char *sift(const line_sieve *s, rare_hits *hits, char *p, char *end,
                  char **nl)
{
	for (;;) {
		if (s->rare >= 0)
			p = next_rare(s, hits, p, end);
		const unsigned char *q = (const unsigned char *)p;
		int first = s->first[*q];
		if (first == READ_IN_FULL)
			return p;
		int k = FAILS;
		if (first != PASS_OVER) {
			int blanks = s->blanks - (first == SIFT_BLANK);
			for (q++;; q++) {
				k = s->later[*q];
				if (k == GOES_ON || (k == BLANK && blanks-- > 0))
					continue;
				break;
			}
			if (k == UNSURE)
				return p;
			size_t len = (size_t)((const char *)q - p);
			if (k == ENDS && (char *)q < end && len >= s->min_len &&
			    len <= s->max_len && blanks >= 0) {
				if (*q == '\n')
					*nl = (char *)q;
				return p;
			}
		}
		while (*q != '\n')
			q++;
		if ((char *)q == end)
			return p; // unfinished: read once the rest is in
		p = (char *)q + 1;
	}
}

// ---------------------------------------------------------------------------
// Word files

// Whether a word file stands at path: a file, a link (a dangling one too)
// or a name that cannot be looked up; only an absent one may be passed over.
static int present(const char *path)
{
	struct stat st;
	return lstat(path, &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Opens a word file, or returns NULL after a line on standard error: a word
// file that is there must be read, or every answer would lack its words
// without a sign. One that is not a regular file is refused too (a FIFO or
// a device could block the run or feed it without end). The open never
// waits.
static FILE *open_word_file(const char *path)
{
	int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
	if (fd < 0) {
		fprintf(stderr, "wordmill: cannot open the word file %s: %s\n", path,
		        strerror(errno));
		return NULL;
	}
	struct stat st;
	if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
		fprintf(stderr, "wordmill: the word file %s is not a regular file\n",
		        path);
		close(fd);
		return NULL;
	}
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	FILE *f = fdopen(fd, "rb");
	if (!f)
		close(fd);
	return f;
}

// Where the line from p to eol (its newline or the end of the file) stops
// counting: before a carriage return that ends it, at its first NUL byte
// (nul, or past eol), and after LINE_KEEP bytes.
static char *line_stop(char *p, char *eol, char *nul)
{
	if (eol > p && eol[-1] == '\r')
		eol--;
	if (nul < eol)
		eol = nul;
	return eol - p > LINE_KEEP ? p + LINE_KEEP : eol;
}

// Calls take(line, len, blank) for every line of f, the file at path, and
// closes it: line ends where it stops counting, blank is its first blank or
// NULL. However long a line, it stays one line and memory stays one block.
// With a sieve, lines it passes over are not taken. A file that fails while
// read ends the run: its words would be missing.
template <class Take>
static void read_lines(FILE *f, const char *path, Take take,
                       const line_sieve *sieve = NULL)
{
	enum { BLOCK = 1 << 16 };
	size_t held = 0;  // bytes of an unfinished line at the start of buf
	int skipping = 0; // in the unkept rest of a long line
	char *buf = (char *)xrealloc(NULL, BLOCK + 1);
	for (;;) {
		size_t got = fread(buf + held, 1, BLOCK - held, f);
		char *p = buf, *end = buf + held + got, *nl;
		if (skipping) { // then nothing is held
			nl = (char *)memchr(p, '\n', got);
			if (!nl && got)
				continue;
			if (!nl)
				break;
			p = nl + 1;
			skipping = 0;
		}
		// The next NUL and blank of the block, each looked for once rather
		// than once a line: most lines have neither.
		char *nul = NULL, *blank = NULL;
		*end = '\n'; // the sieve's guard
		rare_hits hits = {NULL, NULL};
		for (;;) {
			nl = NULL;
			if (sieve)
				p = sift(sieve, &hits, p, end, &nl);
			if (!nl)
				nl = (char *)memchr(p, '\n', (size_t)(end - p));
			if (!nl)
				break;
			if (!nul || nul < p) {
				nul = (char *)memchr(p, '\0', (size_t)(end - p));
				if (!nul)
					nul = end;
			}
			if (!blank || blank < p) {
				blank = (char *)memchr(p, ' ', (size_t)(end - p));
				if (!blank)
					blank = end;
			}
			char *stop = line_stop(p, nl, nul);
			*stop = '\0';
			take(p, (size_t)(stop - p), blank < stop ? blank : NULL);
			p = nl + 1;
		}
		held = (size_t)(end - p);
		// The last line need not end with a newline; a line already past
		// LINE_KEEP is taken now, and its rest skipped.
		if (held && (got ? held > LINE_KEEP : !ferror(f))) {
			char *stop = (char *)memchr(p, '\0', held);
			stop = line_stop(p, end, stop ? stop : end);
			*stop = '\0';
			take(p, (size_t)(stop - p),
			     (char *)memchr(p, ' ', (size_t)(stop - p)));
			skipping = got != 0;
			held = 0;
		}
		if (got == 0)
			break;
		memmove(buf, p, held);
	}
	if (ferror(f)) {
		fprintf(stderr, "wordmill: cannot read the word file %s: %s\n", path,
		        strerror(errno));
		exit(1);
	}
	free(buf);
	fclose(f);
}

// Whether a line holds an entry of a list the search reads, and one that -n
// keeps: a table holds the test of vchars, since this runs for every line.
static int wanted_line(const load_plan *plan, const char *line)
{
	return plan->wanted_by[(unsigned char)line[0]];
}

// Reads the entry of a wanted line in place: its first letter lowered, its
// word ended, its capital and score set. Returns the word's length, or -1
// when the plan does not keep it.
static inline int read_entry(const load_plan *plan, char *line, size_t len,
                             char *blank, int merged_later, int *capital,
                             int *score)
{
	*capital = line[0] <= 'Z';
	line[0] = (char)lower(line[0]);
	// The word runs up to the first blank, the score after it.
	*score = 0;
	if (blank) {
		*score = read_int(blank + 1);
		*blank = '\0';
		len = (size_t)(blank - line);
	}
	if (len >= WORD_SIZE) // too long for text: skipped
		return -1;
	if (len < plan->min_len) // -m leaves it out
		return -1;
	if (is_hidden(plan->hide, line, len)) // -H leaves it out
		return -1;
	if (!worth_keeping(plan, line[0] - 'a', line, len, merged_later))
		return -1;
	return (int)len;
}

// The entry of a wanted line in a new record; NULL when the plan does not
// keep it.
static word_rec *line_rec(const load_plan *plan, char *line, size_t len,
                          char *blank, int merged_later)
{
	int capital, score;
	int n = read_entry(plan, line, len, blank, merged_later, &capital, &score);
	if (n < 0)
		return NULL;
	word_rec *rec = get_rec();
	rec->capital = capital;
	rec->score = score;
	memcpy(rec->text, line, (size_t)n + 1);
	return rec;
}

// Reads the supplementary file first, so that the plan learns which lists
// take merged words; returns its records in file order, linked by next.
static word_rec *read_supplement(FILE *f, load_plan *plan)
{
	word_rec *first = NULL, **link = &first;
	read_lines(f, supp_name, [&](char *line, size_t len, char *blank) {
		if (!wanted_line(plan, line))
			return;
		word_rec *rec = line_rec(plan, line, len, blank, 1);
		if (!rec)
			return;
		plan->merged_into[rec->text[0] - 'a'] = 1;
		*link = rec;
		link = &rec->next;
	});
	return first;
}

// Appends the words of the main file in file order: no sorting, repeats kept.
static void init_from_dictionary(FILE *f, const load_plan *plan)
{
	word_rec *tail[26] = {};
	auto append = [&](char *line, size_t len, char *blank)
	    __attribute__((always_inline))
	{
		if (!wanted_line(plan, line))
			return;
		if (plan->text && !plan->merged_into[lower(line[0]) - 'a']) {
			text_list *t = &as_text[lower(line[0]) - 'a'];
			if (plan->keeps_all && !blank && len < WORD_SIZE &&
			    line[0] >= 'a') {
				// A word alone, in lower case: the line it prints.
				if (len < plan->min_len)
					return;
				add_line(t, line, len);
				return;
			}
			int capital, score;
			int n = read_entry(plan, line, len, blank, 0, &capital, &score);
			if (n < 0)
				return;
			add_text(t, line, (size_t)n, capital, score);
			return;
		}
		word_rec *rec = line_rec(plan, line, len, blank, 0);
		if (!rec)
			return;
		int i = rec->text[0] - 'a';
		if (tail[i])
			tail[i]->next = rec;
		else
			head[i] = rec;
		tail[i] = rec;
	};
	for (int i = 0; i < 26; i++)
		as_text[i].coded = plan->by_length;
	line_sieve sieve;
	plan_sieve(&sieve, plan);
	read_lines(f, main_name, append, sieve.on ? &sieve : NULL);
}

// A supplementary word, and its place in the file.
struct supp_word {
	word_rec *rec; // its record
	int order;     // its line's rank in the file
};

// By list, then byte order of text, then file order.
static int supp_order(const void *a, const void *b)
{
	const supp_word *x = (const supp_word *)a, *y = (const supp_word *)b;
	if (x->rec->text[0] != y->rec->text[0])
		return x->rec->text[0] < y->rec->text[0] ? -1 : 1;
	int order = strcmp(x->rec->text, y->rec->text);
	return order ? order : x->order - y->order;
}

// Links the supplementary words of from up to end that sort before stop
// (all of them when stop is NULL) in after link, in order: a word equal to
// the one before it is given back. Returns the new link.
static word_rec **put_supp(supp_word **from, const supp_word *end,
                           const char *stop, word_rec **link, word_rec **last)
{
	for (; *from < end && (!stop || strcmp((*from)->rec->text, stop) < 0);
	     (*from)++) {
		word_rec *rec = (*from)->rec;
		if (*last && strcmp((*last)->text, rec->text) == 0) {
			put_rec(rec);
			continue;
		}
		*link = rec;
		link = &rec->next;
		*last = rec;
	}
	return link;
}

// Merges the supplementary words, in file order, into their sorted places:
// each goes just before the first word of its list that sorts after it,
// and is dropped when an equal word comes before that point. That first
// greater word is always one greater than every word before it (a running
// greatest word of the list), so an equal word before it can only be such a
// word itself, and each merged word becomes one. So the words sorted, a
// repeat dropped in favour of the first in the file, go in one walk of the
// list: those below each running greatest word just before it, those equal
// to it dropped, the rest at the end. Sorting makes it n log n where one
// insert after the other walked the list for each word.
static void add_to_dictionary(word_rec *supp)
{
	size_t n = 0;
	for (const word_rec *r = supp; r; r = r->next)
		n++;
	if (!n)
		return;
	supp_word *words = (supp_word *)xrealloc(NULL, n * sizeof *words);
	n = 0;
	for (word_rec *r = supp; r; r = r->next, n++) {
		words[n].rec = r;
		words[n].order = (int)n;
	}
	qsort(words, n, sizeof *words, supp_order);
	for (supp_word *from = words, *end = words + n; from < end;) {
		int i = from->rec->text[0] - 'a';
		supp_word *stop = from;
		while (stop < end && stop->rec->text[0] == from->rec->text[0])
			stop++;
		word_rec *list = head[i], *merged = NULL, **link = &merged;
		word_rec *last = NULL;       // the last merged word
		const char *greatest = NULL; // the list's greatest word so far
		while (list) {
			word_rec *r = list;
			list = r->next;
			if (!greatest || strcmp(r->text, greatest) > 0) {
				link = put_supp(&from, stop, r->text, link, &last);
				for (; from < stop && strcmp(from->rec->text, r->text) == 0;
				     from++)
					put_rec(from->rec);
				greatest = r->text;
			}
			*link = r;
			link = &r->next;
		}
		link = put_supp(&from, stop, NULL, link, &last);
		*link = NULL;
		head[i] = merged;
	}
	free(words);
}

// ---------------------------------------------------------------------------
// Result lines

// Writes one found word: capital restored, in angle brackets when scored.
static void print_word(const word_rec *r)
{
	char line[WORD_SIZE + 3];
	char *end =
	    format_word(line, r->text, strlen(r->text), r->capital, r->score);
	out_line(line, (size_t)(end - line));
}

// Where the words of -l and -s go: printed as found or, for -L, kept in the
// order found and printed longest first when the search is over. A kept
// word is a pointer to its record, so the words kept are bounded by the
// dictionary; a list kept as text is kept whole, as it stands.
struct word_sink {
	int keep;               // -L or -P: keep the words
	int longest;            // -L: longest first
	int points;             // -P: most points first, the points leading
	const letter_bag *rack; // -s: the letters; blanks score nothing
	const word_rec **kept;  // the words found so far
	size_t count;           // how many
	size_t size;            // room in kept
	uint32_t text_lists;    // bit i: as_text[i] is kept
};

static void keep_word(word_sink *sink, const word_rec *r)
{
	if (sink->count == sink->size) {
		sink->size = sink->size ? 2 * sink->size : 1024;
		sink->kept = (const word_rec **)xrealloc(
		    sink->kept, sink->size * sizeof *sink->kept);
	}
	sink->kept[sink->count++] = r;
}

static void found_word(word_sink *sink, const word_rec *r)
{
	if (sink->keep)
		keep_word(sink, r);
	else
		print_word(r);
}

// Standard English Scrabble tile values, a to z.
static const unsigned char tile_value[26] = {1, 3, 3, 2, 1, 4, 2, 4,  1,
                                             8, 5, 1, 3, 1, 1, 3, 10, 1,
                                             1, 1, 1, 4, 4, 8, 4, 10};
enum { MOST_POINTS = 10 * (WORD_SIZE - 1) };

// The tile points of a word: its letters' values, but for those that a
// blank of the rack stood for (the letters the rack runs short of, from the
// word's start on, as in_word takes them), which score nothing.
static int word_points(const char *text, const letter_bag *rack)
{
	int have[26], points = 0;
	for (int i = 0; i < 26; i++)
		have[i] = rack ? rack->count['a' + i] : 1;
	for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
		if (!is_az(*p) || have[*p - 'a'] <= 0)
			continue;
		if (rack)
			have[*p - 'a']--;
		points += tile_value[*p - 'a'];
	}
	return points;
}

// Writes a word led by its points (at most MOST_POINTS) in a 4-wide column,
// as "%-4d " writes it.
static void print_points(const word_rec *r, int points)
{
	char line[8 + WORD_SIZE + 3] = "     ";
	int digits = points >= 100 ? 3 : points >= 10 ? 2 : 1;
	for (int i = digits - 1; i >= 0; i--, points /= 10)
		line[i] = (char)('0' + points % 10);
	char *end =
	    format_word(line + 5, r->text, strlen(r->text), r->capital, r->score);
	out_line(line, (size_t)(end - line));
}

// Puts the n words of from into to, by key from most to least, those of
// one key in the order they stand: a counting sort. Their keys go to
// to_key, when given.
static void sort_down(const word_rec **from, const word_rec **to, size_t n,
                      const int *key, int most, int *to_key = NULL)
{
	size_t *at = (size_t *)xrealloc(NULL, ((size_t)most + 1) * sizeof *at);
	memset(at, 0, ((size_t)most + 1) * sizeof *at);
	for (size_t k = 0; k < n; k++)
		at[key[k]]++;
	size_t first = 0;
	for (int v = most; v >= 0; v--) {
		size_t c = at[v];
		at[v] = first;
		first += c;
	}
	for (size_t k = 0; k < n; k++) {
		if (to_key)
			to_key[at[key[k]]] = key[k];
		to[at[key[k]]++] = from[k];
	}
	free(at);
}

// Writes what a search prints of list i, or keeps it for -L: the list kept
// as text, or else its records that pass the search's test, through found.
template <class Found>
static void print_list(word_sink *sink, int i, Found found)
{
	if (sink->keep && as_text[i].used)
		sink->text_lists |= (uint32_t)1 << i;
	else if (!sink->keep)
		out_block(as_text[i].bytes, as_text[i].used);
	for (const word_rec *r = head[i]; r; r = r->next) {
		found(r);
		out_work(1);
	}
}

// -L: puts the lines of a coded list in order of their words' lengths,
// longest first, in file order within a length, without their codes: the
// words of length l then stand from from[l] on, bytes[l] of them. The list
// is copied to scratch, which holds any list and LINE_COPY bytes more, and
// its lines back in their order. A line is copied as LINE_COPY bytes, which
// costs less than a copy of its own length, where its group has room.
enum { LINE_COPY = 32 }; // no line is longer: WORD_SIZE - 1 characters and 3
struct line_copy {
	char bytes[LINE_COPY];
};

static inline size_t coded_len(int code)
{
	return (size_t)(code & (SCORED - 1)) + (code & SCORED ? 3 : 1);
}

static void group_by_length(text_list *t, char *scratch, size_t from[WORD_SIZE],
                            size_t bytes[WORD_SIZE])
{
	for (int l = 0; l < WORD_SIZE; l++)
		bytes[l] = 0;
	const char *end = t->bytes + t->used;
	for (const char *p = t->bytes; p < end;) {
		int code = (unsigned char)*p;
		size_t len = coded_len(code);
		bytes[code & (SCORED - 1)] += len;
		p += len + 1;
	}
	size_t at = 0, to[WORD_SIZE], stop[WORD_SIZE];
	for (int l = WORD_SIZE - 1; l >= 0; l--) {
		from[l] = to[l] = at;
		at += bytes[l];
		stop[l] = at;
	}
	memcpy(scratch, t->bytes, t->used);
	end = scratch + t->used;
	for (const char *p = scratch; p < end;) {
		int code = (unsigned char)*p++, word = code & (SCORED - 1);
		size_t len = coded_len(code);
		if (to[word] + LINE_COPY <= stop[word])
			*(line_copy *)(t->bytes + to[word]) = *(const line_copy *)p;
		else
			memcpy(t->bytes + to[word], p, len);
		to[word] += len;
		p += len;
	}
	t->used = at;
	t->coded = 0;
}

// -P: prints the kept records most points first, longest first before
// that for -L, each sort keeping the order of the words it finds equal.
static void print_by_points(word_sink *sink)
{
	size_t n = sink->count;
	int *key = (int *)xrealloc(NULL, 2 * (n + 1) * sizeof *key);
	const word_rec **order =
	    (const word_rec **)xrealloc(NULL, (n + 1) * sizeof *order);
	if (sink->longest) {
		for (size_t k = 0; k < n; k++)
			key[k] = (int)strlen(sink->kept[k]->text);
		sort_down(sink->kept, order, n, key, WORD_SIZE);
		if (n) // kept is NULL when nothing was found
			memcpy(sink->kept, order, n * sizeof *order);
	}
	for (size_t k = 0; k < n; k++)
		key[k] = word_points(sink->kept[k]->text, sink->rack);
	int *points = key + n + 1;
	sort_down(sink->kept, order, n, key, MOST_POINTS, points);
	for (size_t k = 0; k < n; k++)
		print_points(order[k], points[k]);
	free(order);
	free(key);
}

// -L: prints the kept words longest first, those of one length in the
// order found: a counting sort by length, of the records kept and of the
// lists kept as text.
static void print_by_length(word_sink *sink)
{
	size_t n = sink->count, at[WORD_SIZE + 1] = {};
	unsigned char *len = (unsigned char *)xrealloc(NULL, n + 1);
	const word_rec **order =
	    (const word_rec **)xrealloc(NULL, (n + 1) * sizeof *order);
	for (size_t k = 0; k < n; k++)
		at[len[k] = (unsigned char)strlen(sink->kept[k]->text)]++;
	size_t first = 0;
	for (int l = WORD_SIZE; l >= 0; l--) {
		size_t c = at[l];
		at[l] = first;
		first += c;
	}
	for (size_t k = 0; k < n; k++)
		order[at[len[k]]++] = sink->kept[k];
	// Found in list order: of one length, the lines of list i, as text or
	// as records, come before those of list i + 1.
	static size_t from[26][WORD_SIZE], bytes[26][WORD_SIZE];
	size_t most = 0;
	for (int i = 0; i < 26; i++)
		if (sink->text_lists >> i & 1 && as_text[i].used > most)
			most = as_text[i].used;
	char *scratch = (char *)xrealloc(NULL, most + LINE_COPY);
	for (int i = 0; i < 26; i++)
		if (sink->text_lists >> i & 1)
			group_by_length(&as_text[i], scratch, from[i], bytes[i]);
	free(scratch);
	size_t k = 0;
	for (int l = WORD_SIZE - 1; l >= 0; l--) {
		for (int i = 0; i < 26; i++) {
			if (sink->text_lists >> i & 1)
				out_block(as_text[i].bytes + from[i][l], bytes[i][l]);
			for (; k < n && order[k]->text[0] - 'a' == i &&
			       strlen(order[k]->text) == (size_t)l;
			     k++)
				print_word(order[k]);
		}
	}
	free(order);
	free(len);
}

// Prints the words kept for -L or -P, when the search is over.
static void print_kept(word_sink *sink)
{
	if (!sink->keep)
		return;
	if (sink->points)
		print_by_points(sink);
	else
		print_by_length(sink);
	free(sink->kept);
	sink->kept = NULL;
	sink->count = sink->size = 0;
	sink->text_lists = 0;
}

// The message that answers a query with a refused operand; returns 1.
static int refuse(const query *q)
{
	char line[40];
	int len = snprintf(line, sizeof line, "Invalid character (%c)%s\n",
	                   q->refused, q->refused_in_mask ? " in mask" : "");
	out_line(line, (size_t)len);
	return 1;
}

// ---------------------------------------------------------------------------
// Pattern look-up (-l)

// A mask led by a letter reads that letter's list alone.
static void list_word(const query *q)
{
	const char *mask = q->mask;
	word_sink sink = {q->best_first || q->points,
	                  q->best_first,
	                  q->points,
	                  NULL,
	                  NULL,
	                  0,
	                  0,
	                  0};
	auto found = [&](const word_rec *r) {
		if (match(r->text, mask))
			found_word(&sink, r);
	};
	if (mask[0] >= 'a' && mask[0] <= 'z') {
		print_list(&sink, mask[0] - 'a', found);
	} else {
		for (int i = 0; i < 26; i++)
			print_list(&sink, i, found);
	}
	print_kept(&sink);
}

// ---------------------------------------------------------------------------
// Anagram search (-a)
//
// The result is that of a plain depth-first walk: the candidates (the words
// that fit the letters, one record per text, in byte order) are chosen in
// ascending order, a word possibly again, each level trying every candidate
// from the one chosen before it; a line is printed when the words use up the
// letters, and no line holds more than max_words words. The code prints
// exactly those lines in that order, but fast:
//
//   - letter counts are packed in machine words, so "does this word fit what
//     is left" and "what is left after it" are one subtraction;
//   - each level passes on only the candidates that fit its letters;
//   - a word is tried only if the words still allowed, none longer than the
//     longest candidate left, can use up the letters it leaves;
//   - the last allowed word is looked up by its counts, not searched for.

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

// -P: the tile points of every line, written in place of the total of the
// scores; -1 without -P. An anagram uses up every tile, so all its lines
// score the points of the rack's letters, blanks scoring nothing.
static long long anag_points = -1;

// The walks one search makes.
struct anag_walk {
	int max_words;        // most words to a line, -w's aside; negative: none
	int tiles;            // letters and blanks the words use up
	int best_first;       // -L: a walk for each count of words, from 1 up
	const word_rec *must; // -w: the word that leads every line, or NULL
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

// Two last words of a line, or one when b is -1.
struct word_pair {
	int a, b; // candidate numbers, a <= b
};

// What all levels of one search share. Candidates are numbered in the order
// of the walk: initial letter first, then place in the candidate list.
template <int K>
struct anag_search {
	int count;                     // candidates
	const word_rec **cand;         // their records
	packed_bag<K> *need;           // their letter counts
	int *len;                      // their lengths
	int *same_next;                // next candidate with equal counts, or -1
	int *table;                    // counts hash to first such candidate, or -1
	uint64_t table_mask;           // slots of table less one
	packed_bag<K> guard;           // the guard bits of the layout
	int *stack;                    // candidate lists of the levels on the path
	int stack_used;                // entries of stack in use
	int stack_size;                // entries allocated
	int exact;                     // -L: only lines of exactly max_words words
	int chars;                     // distinct characters of the letters
	int char_word[LINE_SIZE];      // each one's word of the packed counts
	uint64_t char_bits[LINE_SIZE]; // and the bits of its count there
	// Per distinct character, the candidates of the list a pair level
	// chooses from that hold it, in order.
	int *with;
	int with_size;                 // entries allocated
	int with_start[LINE_SIZE + 1]; // where each character's run starts
	word_pair *pairs;        // the last two words of the lines of a pair level
	int pairs_size;          // entries allocated
	int path[LINE_SIZE];     // the candidates chosen for the line so far
	int built;               // words of path whose text stands in line
	int ends[LINE_SIZE + 1]; // the length of line's text after each word;
	                         // ends[0]: after -w's word
	char line[TOTAL_ROOM + ANAG_LINE_SIZE]; // total, then the words
};

// One level of the walk, received by value.
template <int K>
struct mix_state {
	int lists;              // where in search->stack this level's choices start
	int count;              // how many: those that fit the letters of the
	                        // level above, among others when it kept no list
	packed_bag<K> letters;  // counts of the letters still to use, guards set
	int letters_left;       // how many letters those are
	long long total;        // of the scores; a long long cannot overflow here
	int depth;              // words on the line so far
	int max_words;          // most words to a line; negative: no limit
	anag_search<K> *search; // what all levels share
};

// Appends record r, whose text is len long, to the words of a line after
// prefix; returns the new length.
static int put_rec(char *words, int prefix, const word_rec *r, int len)
{
	char *p = words + prefix;
	if (r->score > 0)
		*p++ = '<';
	memcpy(p, r->text, (size_t)len);
	if (r->capital)
		*p = (char)upper(*p);
	p += len;
	if (r->score > 0)
		*p++ = '>';
	*p++ = ' ';
	return (int)(p - words);
}

// Appends candidate c to the line after prefix; returns the new length.
template <int K>
static int put_word(anag_search<K> *s, int prefix, int c)
{
	return put_rec(s->line + TOTAL_ROOM, prefix, s->cand[c], s->len[c]);
}

// Writes the line printf("%-4lld %s\n", total, words) would, in one piece:
// the total goes into the TOTAL_ROOM bytes before the words.
static void print_words(char *words, int end, long long total)
{
	if (anag_points >= 0)
		total = anag_points;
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
	out_line(start, (size_t)(words + end + 1 - start));
}

// Puts candidate c in place depth of the line. Its text is written only when
// a line prints: most words tried never reach one.
template <int K>
static void choose(anag_search<K> *s, int depth, int c)
{
	s->path[depth] = c;
	if (s->built > depth)
		s->built = depth;
}

// Prints the line of the first words of path, with the text of the words
// that changed since the last line written anew.
template <int K>
static void print_line(anag_search<K> *s, int words, long long total)
{
	int end = s->ends[s->built];
	for (int d = s->built; d < words; d++)
		s->ends[d + 1] = end = put_word(s, end, s->path[d]);
	s->built = words;
	print_words(s->line + TOTAL_ROOM, end, total);
}

// The slot of the table that holds the candidates with these counts, or the
// empty slot where they would go. The table is never more than a quarter
// full, so that the many look-ups that find nothing end soon.
template <int K>
static inline int *count_slot(anag_search<K> *s, const packed_bag<K> &counts)
{
	uint64_t i = bag_hash(counts) & s->table_mask;
	while (s->table[i] >= 0 && !bag_equal(s->need[s->table[i]], counts))
		i = (i + 1) & s->table_mask;
	return &s->table[i];
}

// The counts of a bag of letters left, without its guard bits.
template <int K>
static packed_bag<K> unguarded(const anag_search<K> *s,
                               const packed_bag<K> &letters)
{
	packed_bag<K> r;
	for (int k = 0; k < K; k++)
		r.w[k] = letters.w[k] ^ s->guard.w[k];
	return r;
}

// Whether counts hold distinct character i of the letters.
template <int K>
static bool holds(const anag_search<K> *s, const packed_bag<K> &counts, int i)
{
	return (counts.w[s->char_word[i]] & s->char_bits[i]) != 0;
}

// The last allowed word: only a candidate with exactly the letters left can
// end the line, so those are looked up by their counts, in candidate order;
// the ones before this level's first choice are skipped.
template <int K>
static void last_word(const mix_state<K> &st)
{
	anag_search<K> *s = st.search;
	int first = s->stack[st.lists];
	for (int c = *count_slot(s, unguarded(s, st.letters)); c >= 0;
	     c = s->same_next[c]) {
		if (c < first)
			continue;
		choose(s, st.depth, c);
		print_line(s, st.depth + 1, st.total + s->cand[c]->score);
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
static void keep_pair(anag_search<K> *s, int n, int a, int b)
{
	if (n == s->pairs_size) {
		s->pairs_size = 2 * n + 64;
		s->pairs = (word_pair *)xrealloc(s->pairs, (size_t)s->pairs_size *
		                                               sizeof *s->pairs);
	}
	s->pairs[n].a = a;
	s->pairs[n].b = b;
}

// Files the n candidates of list that fit letters under the characters they
// hold, for the pair levels that choose from it.
template <int K>
static void sort_by_char(anag_search<K> *s, const int *list, int n,
                         const packed_bag<K> &letters)
{
	int held = 0;
	for (int i = 0; i < s->chars; i++) {
		s->with_start[i] = held;
		for (int k = 0; k < n; k++) {
			if (!holds(s, s->need[list[k]], i) ||
			    !bag_fits(letters, s->need[list[k]], s->guard))
				continue;
			if (held == s->with_size) {
				s->with_size = 2 * held + 1024;
				s->with = (int *)xrealloc(s->with, (size_t)s->with_size *
				                                       sizeof *s->with);
			}
			s->with[held++] = list[k];
		}
	}
	s->with_start[s->chars] = held;
}

// The last two allowed words. One of them holds the character left that the
// fewest candidates hold, so only those candidates are tried, each with the
// rest looked up by its counts; a pair whose both words hold it is taken from
// the smaller. A single word that uses up the letters ends a line too. The
// lines are those of the walk, sorted into its order before they print.
template <int K>
static void last_pair(const mix_state<K> &st)
{
	anag_search<K> *s = st.search;
	int first = s->stack[st.lists];
	const int *start = s->with_start;
	int rare = -1;
	for (int i = 0; i < s->chars; i++)
		if (holds(s, st.letters, i) &&
		    (rare < 0 ||
		     start[i + 1] - start[i] < start[rare + 1] - start[rare]))
			rare = i;

	int n = 0;
	for (int c = *count_slot(s, unguarded(s, st.letters)); c >= 0;
	     c = s->same_next[c])
		if (c >= first)
			keep_pair(s, n++, c, -1);
	// The candidates holding rare are in order: skip those before first.
	const int *e = s->with + start[rare], *end = s->with + start[rare + 1];
	int lo = 0, hi = (int)(end - e);
	while (lo < hi) {
		int mid = (lo + hi) / 2;
		if (e[mid] < first)
			lo = mid + 1;
		else
			hi = mid;
	}
	e += lo;
	out_work((int)(end - e));
	for (; e < end; e++) {
		int a = *e;
		if (!bag_fits(st.letters, s->need[a], s->guard))
			continue;
		packed_bag<K> rest = unguarded(s, bag_minus(st.letters, s->need[a]));
		for (int c = *count_slot(s, rest); c >= 0; c = s->same_next[c]) {
			if (c < first || (c < a && holds(s, s->need[c], rare)))
				continue;
			keep_pair(s, n++, c < a ? c : a, c < a ? a : c);
		}
	}
	// Few and nearly in order: an insertion sort beats qsort's set-up.
	if (n > 32) {
		qsort(s->pairs, (size_t)n, sizeof *s->pairs, pair_order);
	} else {
		for (int k = 1; k < n; k++) {
			word_pair p = s->pairs[k];
			int j = k;
			for (; j > 0 && pair_order(&p, &s->pairs[j - 1]) < 0; j--)
				s->pairs[j] = s->pairs[j - 1];
			s->pairs[j] = p;
		}
	}
	for (int k = 0; k < n; k++) {
		const word_pair *p = &s->pairs[k];
		choose(s, st.depth, p->a);
		long long total = st.total + s->cand[p->a]->score;
		if (p->b < 0) {
			if (!s->exact)
				print_line(s, st.depth + 1, total);
		} else {
			choose(s, st.depth + 1, p->b);
			print_line(s, st.depth + 2, total + s->cand[p->b]->score);
		}
	}
}

// One level: tries, in candidate order, every candidate from the one chosen
// before it on; a word that uses up the letters ends a line, any other word
// goes on to the next level with the letters it leaves.
//
// A level keeps its own list of the candidates that fit its letters only
// when they are at most half of the list it chooses from; else it chooses
// from that list, testing each candidate again, at most twice the work. So
// the lists on the path of the walk add up to at most twice the candidates,
// however deep it goes, where a list for every level grew with the depth
// times the candidates (75 MB for 119 blanks with LARGE).
template <int K>
static void mix(mix_state<K> st)
{
	if (st.depth == st.max_words || st.count == 0)
		return;
	anag_search<K> *s = st.search;
	out_work(st.count);
	if (st.depth + 1 == st.max_words) {
		last_word(st);
		return;
	}
	if (st.depth + 2 == st.max_words) {
		if (st.depth == 0) // else the level above filed its list
			sort_by_char(s, s->stack + st.lists, st.count, st.letters);
		last_pair(st);
		return;
	}

	// This level's own list: those of its candidates that fit its letters,
	// kept only when they are at most half of them (see own_list).
	int own = s->stack_used, n = 0, longest = 0;
	int half = st.count / 2;
	if (own + half > s->stack_size) {
		s->stack_size = 2 * (own + half);
		s->stack =
		    (int *)xrealloc(s->stack, (size_t)s->stack_size * sizeof *s->stack);
	}
	const int *from = s->stack + st.lists;
	int *mine = s->stack + own;
	for (int k = 0; k < st.count; k++) {
		int c = from[k];
		if (bag_fits(st.letters, s->need[c], s->guard)) {
			if (n < half)
				mine[n] = c;
			n++;
			if (s->len[c] > longest)
				longest = s->len[c];
		}
	}
	int kept = n <= half; // else the level's choices are from's, tested again
	int list = kept ? own : st.lists, count = kept ? n : st.count;
	s->stack_used = kept ? own + n : own;
	if (st.depth + 3 == st.max_words)
		sort_by_char(s, s->stack + list, count, st.letters);

	// Words a line may still take after this level's, none longer than
	// longest; a negative limit is never reached.
	long long more = st.max_words < 0 ? INT_MAX : st.max_words - st.depth - 1;
	for (int k = 0; k < count; k++) {
		// The stack may move in a deeper level: index it afresh each time.
		int c = s->stack[list + k];
		if (!kept && !bag_fits(st.letters, s->need[c], s->guard))
			continue;
		int left = st.letters_left - s->len[c];
		if (left > more * longest)
			continue;
		choose(s, st.depth, c);
		mix_state<K> next = st;
		next.total = st.total + s->cand[c]->score;
		next.depth = st.depth + 1;
		if (left == 0) {
			if (!s->exact)
				print_line(s, next.depth, next.total);
			continue;
		}
		next.lists = list + k; // this word again, or a later one
		next.count = count - k;
		next.letters = bag_minus(st.letters, s->need[c]);
		next.letters_left = left;
		mix(next);
	}
	s->stack_used = own;
}

// Numbers the candidates in walk order, packs their counts, indexes them by
// counts and runs the walk from the top level.
template <int K>
static void start_mix(const word_rec **cand, int n, const bag_layout *lay,
                      const letter_bag *counts, const anag_walk *walk)
{
	anag_search<K> *s = (anag_search<K> *)xrealloc(NULL, sizeof *s);
	size_t slots = 16;
	while (slots < 4 * (size_t)n)
		slots *= 2;
	s->count = n;
	s->cand = cand;
	s->need =
	    (packed_bag<K> *)xrealloc(NULL, ((size_t)n + 1) * sizeof *s->need);
	s->len = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	s->same_next = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	s->table = (int *)xrealloc(NULL, slots * sizeof(int));
	s->table_mask = slots - 1;
	s->stack_size = n + 1;
	s->stack = (int *)xrealloc(NULL, (size_t)s->stack_size * sizeof *s->stack);
	s->stack_used = n;
	for (int k = 0; k < K; k++)
		s->guard.w[k] = k < lay->words ? lay->guard[k] : 0;

	int c = 0;
	for (c = 0; c < n; c++) {
		const word_rec *r = cand[c];
		s->len[c] = (int)strlen(r->text);
		memset(&s->need[c], 0, sizeof s->need[c]);
		for (const unsigned char *p = (const unsigned char *)r->text; *p; p++)
			s->need[c].w[lay->word_of[*p]] += (uint64_t)1 << lay->shift[*p];
		s->stack[c] = c;
	}
	// Filled from the last candidate back, so that each chain of equal
	// counts runs in candidate order.
	for (size_t i = 0; i < slots; i++)
		s->table[i] = -1;
	for (c = n - 1; c >= 0; c--) {
		int *slot = count_slot(s, s->need[c]);
		s->same_next[c] = *slot;
		*slot = c;
	}

	// The distinct characters of the letters, and where their counts lie.
	s->chars = 0;
	for (int b = 0; b < 256; b++) {
		if (counts->count[b]) {
			s->char_word[s->chars] = lay->word_of[b];
			s->char_bits[s->chars++] = lay->bits[b];
		}
	}
	s->with = NULL;
	s->with_size = 0;
	s->pairs = NULL;
	s->pairs_size = 0;
	s->built = 0;
	s->ends[0] = 0;

	mix_state<K> st;
	memset(&st.letters, 0, sizeof st.letters);
	st.letters_left = 0;
	for (int b = 0; b < 256; b++) {
		if (!counts->count[b])
			continue;
		st.letters.w[lay->word_of[b]] += (uint64_t)counts->count[b]
		                                 << lay->shift[b];
		st.letters_left += counts->count[b];
	}
	for (int k = 0; k < K; k++)
		st.letters.w[k] |= s->guard.w[k];
	st.lists = 0;
	st.count = n;
	st.total = 0;
	if (walk->must) {
		s->ends[0] = put_rec(s->line + TOTAL_ROOM, 0, walk->must,
		                     (int)strlen(walk->must->text));
		st.total = walk->must->score;
	}
	st.depth = 0;
	st.search = s;
	int longest = 0;
	for (c = 0; c < n; c++)
		longest = s->len[c] > longest ? s->len[c] : longest;
	each_walk(walk, longest, [&](int max_words, int exact) {
		s->exact = exact;
		st.max_words = max_words;
		mix(st);
	});

	free(s->pairs);
	free(s->with);
	free(s->stack);
	free(s->table);
	free(s->same_next);
	free(s->len);
	free(s->need);
	free(s);
}

// Letters with blanks: the same walk, over plain counts. A candidate fits
// when the blanks left can stand for the letters a to z it needs beyond
// those left; such a test cannot be one subtraction of packed counts, and
// the last word cannot be looked up by its counts, so every level scans.
struct blank_search {
	const word_rec **cand;     // the candidates' records, in walk order
	int *len;                  // their lengths
	int *chars;                // candidate c's characters: pairs chars[c] on,
	                           // up to chars[c + 1]
	unsigned char *pair_char;  // a character of a candidate
	unsigned char *pair_count; // how often it holds it
	uint32_t *letters;         // candidate c's letters: bit i for a + i
	letter_bag left;           // the letters and blanks left, never below 0
	int *stack;                // candidate lists of the levels on the path
	int stack_used;            // entries of stack in use
	int stack_size;            // entries allocated
	int exact;                 // -L: only lines of exactly max_words words
	char line[TOTAL_ROOM + ANAG_LINE_SIZE]; // total, then the words so far
};

// One level of that walk, received by value.
struct blank_state {
	int lists;       // where in stack this level's choices start
	int count;       // how many: those that fit the letters of the level
	                 // above, among others when it kept no list
	int tiles;       // letters and blanks left
	int prefix;      // length of the line so far
	long long total; // of the scores
	int depth;       // words on the line so far
	int max_words;   // most words to a line; negative: no limit
};

// The blanks candidate c needs beyond the letters left, or INT_MAX when it
// needs more of a character other than a to z than is left. have: bit i
// set when letter a + i is left; each letter of c outside it takes a blank,
// which answers most candidates that do not fit at once.
static int blanks_needed(const blank_search *s, int c, uint32_t have)
{
	int blanks = s->left.blanks;
	for (uint32_t missing = s->letters[c] & ~have; missing;
	     missing &= missing - 1)
		if (blanks-- == 0)
			return INT_MAX;
	int needed = 0;
	for (int k = s->chars[c]; k < s->chars[c + 1]; k++) {
		int short_by = s->pair_count[k] - s->left.count[s->pair_char[k]];
		if (short_by > 0) {
			if (!is_az(s->pair_char[k]))
				return INT_MAX;
			needed += short_by;
		}
	}
	return needed;
}

static void blank_mix(blank_search *s, blank_state st)
{
	if (st.depth == st.max_words || st.count == 0)
		return;
	out_work(st.count);
	uint32_t have = 0;
	for (int i = 0; i < 26; i++)
		if (s->left.count['a' + i] > 0)
			have |= (uint32_t)1 << i;
	if (st.depth + 1 == st.max_words) {
		// The last word: one that uses up exactly the tiles left.
		for (int k = 0; k < st.count; k++) {
			int c = s->stack[st.lists + k];
			if (s->len[c] != st.tiles ||
			    blanks_needed(s, c, have) > s->left.blanks)
				continue;
			int end =
			    put_rec(s->line + TOTAL_ROOM, st.prefix, s->cand[c], s->len[c]);
			print_words(s->line + TOTAL_ROOM, end,
			            st.total + s->cand[c]->score);
		}
		return;
	}
	// The level's own list, kept only when at most half of its choices fit,
	// as in mix.
	auto fits = [&](int c) {
		return s->len[c] <= st.tiles &&
		       blanks_needed(s, c, have) <= s->left.blanks;
	};
	int own = s->stack_used, n = 0, longest = 0, half = st.count / 2;
	if (own + half > s->stack_size) {
		s->stack_size = 2 * (own + half);
		s->stack =
		    (int *)xrealloc(s->stack, (size_t)s->stack_size * sizeof *s->stack);
	}
	for (int k = 0; k < st.count; k++) {
		int c = s->stack[st.lists + k];
		if (fits(c)) {
			if (n < half)
				s->stack[own + n] = c;
			n++;
			if (s->len[c] > longest)
				longest = s->len[c];
		}
	}
	int kept = n <= half; // else the choices are the level above's, tested
	int list = kept ? own : st.lists, count = kept ? n : st.count;
	s->stack_used = kept ? own + n : own;

	long long more = st.max_words < 0 ? INT_MAX : st.max_words - st.depth - 1;
	// When the next word is the last, it must use up exactly the tiles it
	// finds: this level's list grouped by length, each group in order, hands
	// it the words of that length alone, from its place in the list on.
	int by_len = s->stack_used, start[WORD_SIZE + 1] = {}, at[WORD_SIZE + 1];
	if (more == 1) {
		if (by_len + n > s->stack_size) {
			s->stack_size = 2 * (by_len + n);
			s->stack = (int *)xrealloc(s->stack, (size_t)s->stack_size *
			                                         sizeof *s->stack);
		}
		for (int k = 0; k < count; k++) {
			int c = s->stack[list + k];
			if (kept || fits(c))
				start[s->len[c]]++;
		}
		for (int l = 0, first = 0; l <= WORD_SIZE; l++) {
			int words = start[l];
			at[l] = start[l] = first;
			first += words;
		}
		for (int k = 0; k < count; k++) {
			int c = s->stack[list + k];
			if (kept || fits(c))
				s->stack[by_len + at[s->len[c]]++] = c;
		}
		memcpy(at, start, sizeof at); // where each group's next word is
		s->stack_used = by_len + n;
	}
	for (int k = 0; k < count; k++) {
		int c = s->stack[list + k];
		if (!kept && !fits(c))
			continue;
		int left = st.tiles - s->len[c];
		if (left > more * longest)
			continue; // the last word of a line must end it
		blank_state next = st;
		next.prefix =
		    put_rec(s->line + TOTAL_ROOM, st.prefix, s->cand[c], s->len[c]);
		next.total = st.total + s->cand[c]->score;
		if (left == 0) {
			if (!s->exact || more == 0)
				print_words(s->line + TOTAL_ROOM, next.prefix, next.total);
			continue;
		}
		// The word's letters out, blanks for those short, and back after.
		signed char before[WORD_SIZE];
		int blanks = s->left.blanks;
		for (int j = s->chars[c]; j < s->chars[c + 1]; j++) {
			signed char *have = &s->left.count[s->pair_char[j]];
			before[j - s->chars[c]] = *have;
			int short_by = s->pair_count[j] - *have;
			s->left.blanks -= short_by > 0 ? short_by : 0;
			*have = (signed char)(short_by > 0 ? 0 : -short_by);
		}
		next.lists = list + k;
		next.count = count - k;
		if (more == 1) { // left is at most longest, shorter than WORD_SIZE
			int end = left + 1 < WORD_SIZE ? start[left + 1] : n;
			while (at[left] < end && s->stack[by_len + at[left]] < c)
				at[left]++;
			next.lists = by_len + at[left];
			next.count = end - at[left];
		}
		next.tiles = left;
		next.depth = st.depth + 1;
		blank_mix(s, next);
		for (int j = s->chars[c]; j < s->chars[c + 1]; j++)
			s->left.count[s->pair_char[j]] = before[j - s->chars[c]];
		s->left.blanks = blanks;
	}
	s->stack_used = own;
}

static void start_blank_mix(const word_rec **cand, int n,
                            const letter_bag *counts, const anag_walk *walk)
{
	blank_search *s = (blank_search *)xrealloc(NULL, sizeof *s);
	int pairs = 0;
	s->cand = cand;
	s->len = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	s->chars = (int *)xrealloc(NULL, ((size_t)n + 1) * sizeof(int));
	s->pair_char = (unsigned char *)xrealloc(NULL, (size_t)n * WORD_SIZE + 1);
	s->pair_count = (unsigned char *)xrealloc(NULL, (size_t)n * WORD_SIZE + 1);
	s->letters = (uint32_t *)xrealloc(NULL, ((size_t)n + 1) * sizeof(uint32_t));
	s->stack_size = n + 1;
	s->stack = (int *)xrealloc(NULL, (size_t)s->stack_size * sizeof(int));
	s->stack_used = n;
	for (int c = 0; c < n; c++) {
		const word_rec *r = cand[c];
		s->len[c] = (int)strlen(r->text);
		s->chars[c] = pairs;
		s->stack[c] = c;
		s->letters[c] = 0;
		for (int k = 0; k < s->len[c]; k++) {
			unsigned char ch = (unsigned char)r->text[k];
			if (memchr(r->text, ch, (size_t)k))
				continue; // counted at its first place
			int times = 0;
			for (int j = k; j < s->len[c]; j++)
				times += (unsigned char)r->text[j] == ch;
			s->pair_char[pairs] = ch;
			s->pair_count[pairs++] = (unsigned char)times;
			if (is_az(ch))
				s->letters[c] |= (uint32_t)1 << (ch - 'a');
		}
	}
	s->chars[n] = pairs;
	s->left = *counts;

	blank_state st;
	st.lists = 0;
	st.count = n;
	st.tiles = walk->tiles;
	st.prefix = 0;
	st.total = 0;
	if (walk->must) {
		st.prefix = put_rec(s->line + TOTAL_ROOM, 0, walk->must,
		                    (int)strlen(walk->must->text));
		st.total = walk->must->score;
	}
	st.depth = 0;
	int longest = 0;
	for (int c = 0; c < n; c++)
		longest = s->len[c] > longest ? s->len[c] : longest;
	each_walk(walk, longest, [&](int max_words, int exact) {
		s->exact = exact;
		st.max_words = max_words;
		blank_mix(s, st);
	});

	free(s->stack);
	free(s->letters);
	free(s->pair_count);
	free(s->pair_char);
	free(s->chars);
	free(s->len);
	free(s);
}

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
static const word_rec **make_candidates(letter_bag *bag, int *count)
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
static const word_rec *take_must(const char *must, letter_bag *bag)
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

// Prints every set of words that uses up the letters, spaces aside. With -w
// the set holds the word: it leads the line, and the other words are those
// of the letters it leaves, one fewer allowed.
static void anag(const query *q)
{
	if (!q->letters[0])
		return;
	anag_points = q->points ? 0 : -1; // a run before in this process
	if (q->points) {
		for (int i = 0; i < 26; i++)
			anag_points += q->bag.count['a' + i] * tile_value[i];
	}
	letter_bag bag = q->bag; // in_word's to take letters out of
	anag_walk walk = {q->max_words, 0, q->best_first, NULL};
	if (q->must[0] && !(walk.must = take_must(q->must, &bag)))
		return;
	walk.tiles = bag.blanks;
	for (int c = 0; c < 256; c++)
		walk.tiles += bag.count[c];
	if (walk.must) {
		if (walk.tiles == 0) { // the word alone
			char words[TOTAL_ROOM + WORD_SIZE + 3];
			int end = put_rec(words + TOTAL_ROOM, 0, walk.must,
			                  (int)strlen(walk.must->text));
			print_words(words + TOTAL_ROOM, end, walk.must->score);
			return;
		}
		if (walk.max_words == 1)
			return;
		if (walk.max_words > 0)
			walk.max_words--;
	}
	int n;
	if (bag.blanks) {
		const word_rec **cand = make_candidates<1>(&bag, &n);
		start_blank_mix(cand, n, &bag, &walk);
		free(cand);
		return;
	}
	const word_rec **cand = make_candidates<0>(&bag, &n);

	bag_layout lay;
	plan_layout(&lay, &bag);
	if (lay.words == 1)
		start_mix<1>(cand, n, &lay, &bag, &walk);
	else if (lay.words == 2)
		start_mix<2>(cand, n, &lay, &bag, &walk);
	else if (lay.words <= MAX_BAG_WORDS)
		start_mix<MAX_BAG_WORDS>(cand, n, &lay, &bag, &walk);
	free(cand);
}

// ---------------------------------------------------------------------------
// Words in a letter sequence (-s)

// Prints, list by list, the words that the letters can spell and that fit
// the mask.
static void words_in_seq(const query *q)
{
	letter_bag bag = q->bag; // in_word's to take letters out of
	word_sink sink = {q->best_first || q->points,
	                  q->best_first,
	                  q->points,
	                  &q->bag,
	                  NULL,
	                  0,
	                  0,
	                  0};
	for (int i = 0; i < 26; i++) {
		if (bag.blanks) {
			print_list(&sink, i, [&](const word_rec *r) {
				if (in_word<1>(&bag, r->text) && match(r->text, q->mask))
					found_word(&sink, r);
			});
		} else if (bag.count['a' + i]) {
			print_list(&sink, i, [&](const word_rec *r) {
				if (in_word<0>(&bag, r->text) && match(r->text, q->mask))
					found_word(&sink, r);
			});
		}
	}
	print_kept(&sink);
}

// ---------------------------------------------------------------------------
// Command line

static int usage(const char *argv0)
{
	fprintf(
	    stderr,
	    "Usage : %s [-n] [-L] [-P] [-H] [-m <length>] [-d <file>] [-w <word>] ",
	    argv0);
	fprintf(stderr, "-a <str> [<no words>] | ");
	fprintf(stderr, "-l [<mask>] | -s <str> [<mask>] | -D <word>\n");
	return 1;
}

// -m's value: a decimal number above 0, held at WORD_SIZE (no word is that
// long); 0 for anything else.
static int read_min_len(const char *s)
{
	int v = 0;
	for (const char *p = s; *p; p++) {
		if (*p < '0' || *p > '9')
			return 0;
		if (v < WORD_SIZE)
			v = v * 10 + (*p - '0');
	}
	return v > WORD_SIZE ? WORD_SIZE : v;
}

// The letters of the options that go before the search option.
static const char option_letters[] = "mnLPwdH";

// Whether an argument is one of those options, "-" and its letter.
static int is_option(const char *a)
{
	return a[0] == '-' && a[1] && !a[2] && strchr(option_letters, a[1]);
}

// Reads the options before the search option into q: each is "-" and one
// character, any other argument names the search. Returns the place of the
// search option, or -1 once it has said what is wrong with an option.
static int read_options(query *q, int argc, char *argv[])
{
	memset(q, 0, sizeof *q);
	int at = 1;
	for (; at < argc; at++) {
		const char *a = argv[at];
		if (!is_option(a))
			break;
		if (a[1] == 'n' || a[1] == 'L' || a[1] == 'P' || a[1] == 'H') {
			*(a[1] == 'n'   ? &q->no_names
			  : a[1] == 'L' ? &q->best_first
			  : a[1] == 'P' ? &q->points
			                : &q->hide) = 1;
			continue;
		}
		if (at + 1 == argc) {
			fprintf(stderr, "wordmill: option %s needs a value\n", a);
			usage(argv[0]);
			return -1;
		}
		const char *v = argv[++at];
		size_t len = strlen(v);
		if (a[1] == 'm' && !(q->min_len = read_min_len(v))) {
			fprintf(stderr,
			        "wordmill: -m wants a number of letters above 0, "
			        "not '%s'\n",
			        v);
			return -1;
		}
		if (a[1] == 'w' &&
		    (!len || len >= LINE_SIZE || strspn(v, vchars) != len)) {
			fprintf(stderr, "wordmill: -w wants a word of letters, not '%s'\n",
			        v);
			return -1;
		}
		if (a[1] == 'w') {
			for (size_t i = 0; i <= len; i++)
				q->must[i] = (char)lower(v[i]);
		}
		if (a[1] == 'd' && len >= PATH_MAX) {
			fprintf(stderr, "wordmill: the word file of -d has too long a "
			                "path\n");
			return -1;
		}
		if (a[1] == 'd')
			q->main_path = v;
	}
	return at;
}

// The player's run folder, named as the launcher names it: under
// XDG_DATA_HOME when that is an absolute path, else under HOME. 0 when
// neither gives one that fits size.
static int run_folder(char *path, size_t size)
{
	const char *xdg = getenv("XDG_DATA_HOME"), *home = getenv("HOME");
	int n;
	if (xdg && xdg[0] == '/')
		n = snprintf(path, size, "%s/wordmill", xdg);
	else if (home && home[0])
		n = snprintf(path, size, "%s/.local/share/wordmill", home);
	else
		return 0;
	return n > 0 && (size_t)n < size;
}

// The install's data folder, from the engine's own folder. 0 when the
// engine cannot tell where it is.
static int data_folder(char *path, size_t size)
{
	char dir[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
	if (n <= 0)
		return 0;
	dir[n] = '\0';
	const char *rel = data_from_bin;
	char *slash = strrchr(dir, '/');
	for (;;) {
		if (!slash || slash == dir)
			return 0;
		*slash = '\0';
		if (strncmp(rel, "../", 3) != 0)
			break;
		rel += 3;
		slash = strrchr(dir, '/');
	}
	int len = snprintf(path, size, "%s/%s", dir, rel);
	return len > 0 && (size_t)len < size;
}

// Opens the word files of a run and names them in main_name and supp_name.
// The main file is the file of -d, else the first there of the current
// folder's, the player's run folder's and the install's; the run folder is
// read only outside any run folder (the current one holds neither file) or
// for a current folder that has SUPP alone, whose SUPP is then read. A word
// file that is there must open. 0, once it has said why, when a file that
// is there does not open, or there is none at all.
static int open_word_files(const query *q, FILE **main_file, FILE **supp_file)
{
	*main_file = *supp_file = NULL;
	int has_main = q->main_path != NULL || present(dict);
	snprintf(main_name, sizeof main_name, "%s",
	         q->main_path ? q->main_path : dict);
	int has_supp = present(sdict);
	snprintf(supp_name, sizeof supp_name, "%s", sdict);

	char run[PATH_MAX], run_main[PATH_MAX + 32], run_supp[PATH_MAX + 32];
	int has_run = !has_main && run_folder(run, sizeof run);
	if (has_run) {
		snprintf(run_main, sizeof run_main, "%s/.dictionary/DICTIONARY", run);
		snprintf(run_supp, sizeof run_supp, "%s/.dictionary/SUPP", run);
		if ((has_main = present(run_main)))
			snprintf(main_name, sizeof main_name, "%s", run_main);
		if (!has_supp && (has_supp = present(run_supp)))
			snprintf(supp_name, sizeof supp_name, "%s", run_supp);
		// The player's HIDE stands beside the run folder's word files.
		if (has_main || !strcmp(supp_name, run_supp))
			snprintf(hide_file, sizeof hide_file, "%s/.dictionary/HIDE", run);
	}
	// A SUPP alone, such as the launcher's empty one, leaves the main file
	// to the install.
	char data[PATH_MAX], data_main[PATH_MAX + 32];
	int has_data = !has_main && data_folder(data, sizeof data);
	if (has_data) {
		snprintf(data_main, sizeof data_main, "%s/DICTIONARY", data);
		if ((has_main = present(data_main)))
			snprintf(main_name, sizeof main_name, "%s", data_main);
	}

	if (has_main && !(*main_file = open_word_file(main_name)))
		return 0;
	if (has_supp && !(*supp_file = open_word_file(supp_name))) {
		if (*main_file)
			fclose(*main_file);
		return 0;
	}
	if (has_main || has_supp)
		return 1;

	// Without any word file every search would answer nothing, as if no
	// word fitted: say where the files were looked for.
	char cwd[PATH_MAX];
	fprintf(stderr, "wordmill: no word file: cannot open %s or %s in %s", dict,
	        sdict, getcwd(cwd, sizeof cwd) ? cwd : "the current folder");
	if (has_run)
		fprintf(stderr, ", nor %s or %s", run_main, run_supp);
	if (has_data)
		fprintf(stderr, ", nor %s", data_main);
	fputc('\n', stderr);
	return 0;
}

// ---------------------------------------------------------------------------
// Definitions (-D) and the words -H hides
//
// The definitions file, made by tools/mkdefs from WordNet, is read in place:
// a binary search over its sorted lines of lemmas finds a word in a few
// small reads, in constant memory. Its layout is told in tools/mkdefs.cpp:
// a header of 32-bit little-endian places and lengths, then the lines
// "word<TAB>bases<TAB>senses", the gloss index, the glosses, the hidden
// words and the code words of the glosses.

enum {
	DEFS_HEAD = 48,   // bytes of the header
	DEFS_LINE = 512,  // bytes read for one line, more than any holds
	DEFS_SCAN = 4096, // a range this short is read whole and scanned
	DEFS_BASES = 8,   // base forms printed at most
	DEFS_CODES = 128  // code words of the glosses
};

// The places and lengths of the header, in its order.
enum {
	WORDS_AT,
	WORDS_LEN,
	INDEX_AT,
	GLOSSES,
	TEXT_AT,
	TEXT_LEN,
	HIDDEN_AT,
	HIDDEN_LEN,
	CODES_AT,
	CODES_LEN,
	DEFS_PARTS
};

struct defs_file {
	int fd;                     // open, or -1
	uint32_t part[DEFS_PARTS];  // the header's numbers
	char codes[DEFS_CODES][32]; // the code words, once read
	int codes_read;             // whether they are
};

// Reads up to n bytes at off; returns how many.
static size_t defs_read(const defs_file *d, uint32_t off, char *buf, size_t n)
{
	size_t got = 0;
	while (got < n) {
		ssize_t r = pread(d->fd, buf + got, n - got, (off_t)off + (off_t)got);
		if (r < 0 && errno == EINTR)
			continue;
		if (r <= 0)
			break;
		got += (size_t)r;
	}
	return got;
}

static uint32_t le32(const char *p)
{
	const unsigned char *u = (const unsigned char *)p;
	return u[0] | u[1] << 8 | u[2] << 16 | (uint32_t)u[3] << 24;
}

// Opens the first definitions file of its three places; 0 when there is
// none. One that is not a definitions file is skipped with a line.
static int open_defs(defs_file *d)
{
	char run[PATH_MAX], data[PATH_MAX], path[3][PATH_MAX + 32];
	int n = 0;
	snprintf(path[n++], sizeof path[0], "./%s", defs_name);
	if (run_folder(run, sizeof run))
		snprintf(path[n++], sizeof path[0], "%s/%s", run, defs_name);
	if (data_folder(data, sizeof data))
		snprintf(path[n++], sizeof path[0], "%s/%s", data, defs_name);
	memset(d, 0, sizeof *d);
	d->fd = -1;
	for (int i = 0; i < n && d->fd < 0; i++) {
		d->fd = open(path[i], O_RDONLY | O_NONBLOCK | O_NOCTTY);
		if (d->fd < 0)
			continue;
		char head[DEFS_HEAD];
		struct stat st;
		if (fstat(d->fd, &st) != 0 || !S_ISREG(st.st_mode) ||
		    defs_read(d, 0, head, sizeof head) != sizeof head ||
		    memcmp(head, "WMDEFS1\n", 8) != 0) {
			fprintf(stderr, "wordmill: %s is no definitions file, skipped\n",
			        path[i]);
			close(d->fd);
			d->fd = -1;
			continue;
		}
		for (int k = 0; k < DEFS_PARTS; k++)
			d->part[k] = le32(head + 8 + 4 * k);
	}
	return d->fd >= 0;
}

// Compares word with the key that starts line, up to its tab.
static int key_order(const char *word, const char *line)
{
	size_t n = strcspn(line, "\t\n");
	int order = strncmp(word, line, n);
	return order ? order : word[n] != '\0';
}

// Finds the line of word and copies what follows its key ("bases<TAB>
// senses") to out, DEFS_LINE bytes. 0 when the file has no such line.
static int defs_find(const defs_file *d, const char *word, char *out)
{
	static char buf[DEFS_SCAN + 1];
	uint32_t lo = d->part[WORDS_AT], hi = lo + d->part[WORDS_LEN];
	// lo is where a line starts; the word's line, if any, starts before hi.
	while (hi - lo > DEFS_SCAN) {
		uint32_t mid = lo + (hi - lo) / 2;
		size_t got = defs_read(d, mid, buf, DEFS_LINE);
		buf[got] = '\0';
		char *nl = (char *)memchr(buf, '\n', got);
		if (!nl || nl + 1 >= buf + got)
			return 0; // no line ends there: not as mkdefs writes
		uint32_t at = mid + (uint32_t)(nl + 1 - buf);
		if (key_order(word, nl + 1) < 0)
			hi = at;
		else
			lo = at;
	}
	size_t got = defs_read(d, lo, buf, hi - lo);
	buf[got] = '\0';
	for (char *line = buf; line < buf + got;) {
		char *nl = strchr(line, '\n');
		if (!nl)
			break;
		*nl = '\0';
		if (key_order(word, line) == 0) {
			const char *rest = line + strcspn(line, "\t");
			snprintf(out, DEFS_LINE, "%s", *rest ? rest + 1 : "");
			return 1;
		}
		line = nl + 1;
	}
	return 0;
}

// Whether the senses of a line's rest ("bases<TAB>senses") hold part of
// speech pos.
static int has_pos(const char *rest, int pos)
{
	const char *senses = strchr(rest, '\t');
	return senses && strchr(senses, pos) != NULL;
}

static const char *pos_name(int pos)
{
	return pos == 'n' ? "n." : pos == 'v' ? "v." : pos == 'a' ? "adj." : "adv.";
}

static void read_codes(defs_file *d)
{
	char codes[DEFS_CODES * 32];
	size_t n = d->part[CODES_LEN] < sizeof codes ? d->part[CODES_LEN]
	                                             : sizeof codes - 1;
	n = defs_read(d, d->part[CODES_AT], codes, n);
	codes[n] = '\0';
	char *p = codes;
	for (int i = 0; i < DEFS_CODES && *p; i++) {
		size_t len = strcspn(p, "\n");
		snprintf(d->codes[i], sizeof d->codes[i], "%.*s", (int)len, p);
		p += len + (p[len] != '\0');
	}
	d->codes_read = 1;
}

// Prints gloss g, its code words written out, after "  pos ".
static void print_gloss(defs_file *d, int pos, uint32_t g)
{
	if (!d->codes_read)
		read_codes(d);
	char at[8], text[DEFS_LINE], line[DEFS_LINE * 8];
	if (g >= d->part[GLOSSES] ||
	    defs_read(d, d->part[INDEX_AT] + 4 * g, at, 8) != 8)
		return;
	uint32_t start = le32(at), end = le32(at + 4);
	if (end < start || end - start >= sizeof text)
		return;
	size_t n = defs_read(d, d->part[TEXT_AT] + start, text, end - start);
	int len = snprintf(line, sizeof line, "  %s ", pos_name(pos));
	// A code word takes at most 32 bytes: a line of a file that is not as
	// mkdefs writes it is cut, not overrun.
	for (size_t i = 0; i < n && (size_t)len + 34 < sizeof line; i++) {
		unsigned char c = (unsigned char)text[i];
		if (c >= 128)
			len += snprintf(line + len, sizeof line - (size_t)len, "%s ",
			                d->codes[c - 128]);
		else
			line[len++] = (char)c;
	}
	line[len++] = '\n';
	out_line(line, (size_t)len);
}

// Prints base form word and then its senses, from the rest of its line.
static void print_senses(defs_file *d, const char *word, const char *rest)
{
	const char *p = strchr(rest, '\t');
	if (!p || !p[1])
		return;
	char head[WORD_SIZE + 2];
	int n = snprintf(head, sizeof head, "%s\n", word);
	out_line(head, (size_t)n);
	p++;
	// "1415 nnv7": the glosses met first here from 1415 on, v7 an earlier one.
	char *end;
	uint32_t next = 0;
	if (*p >= '0' && *p <= '9') {
		next = (uint32_t)strtoul(p, &end, 10);
		p = end + (*end == ' ');
	}
	while (*p >= 'a' && *p <= 'z') {
		int pos = *p++;
		if (*p >= '0' && *p <= '9') {
			print_gloss(d, pos, (uint32_t)strtoul(p, &end, 10));
			p = end;
		} else {
			print_gloss(d, pos, next++);
		}
	}
}

// WordNet's detachment rules, as tools/mkdefs applies them: the part of
// speech the base must have senses of, an ending, and what replaces it.
struct morph_rule {
	int pos;
	const char *ending, *base;
};
static const morph_rule morph_rules[] = {
    {'n', "s", ""},      {'n', "ses", "s"},   {'n', "xes", "x"},
    {'n', "zes", "z"},   {'n', "ches", "ch"}, {'n', "shes", "sh"},
    {'n', "men", "man"}, {'n', "ies", "y"},   {'v', "s", ""},
    {'v', "ies", "y"},   {'v', "es", "e"},    {'v', "es", ""},
    {'v', "ed", "e"},    {'v', "ed", ""},     {'v', "ing", "e"},
    {'v', "ing", ""},    {'a', "er", ""},     {'a', "est", ""},
    {'a', "er", "e"},    {'a', "est", "e"},
};

// The base forms of w, len letters: itself when a lemma, the bases its
// exception line gives it, then those of the suffix rules. Returns how many.
static int base_forms(const defs_file *d, const char *w, size_t len,
                      char bases[DEFS_BASES][WORD_SIZE])
{
	char rest[DEFS_LINE];
	int n = 0;
	auto add = [&](const char *b, size_t blen) {
		for (int i = 0; i < n; i++)
			if (strlen(bases[i]) == blen && !strncmp(bases[i], b, blen))
				return;
		if (n < DEFS_BASES && blen < WORD_SIZE)
			snprintf(bases[n++], WORD_SIZE, "%.*s", (int)blen, b);
	};
	if (defs_find(d, w, rest)) {
		const char *senses = strchr(rest, '\t');
		if (senses && senses[1])
			add(w, len);
		for (const char *b = rest; *b && *b != '\t';) {
			size_t blen = strcspn(b, " \t");
			add(b, blen);
			b += blen + (b[blen] == ' ');
		}
	}
	for (const morph_rule &r : morph_rules) {
		size_t e = strlen(r.ending);
		if (len <= e || strcmp(w + len - e, r.ending) != 0)
			continue;
		char b[WORD_SIZE + 4];
		snprintf(b, sizeof b, "%.*s%s", (int)(len - e), w, r.base);
		if (defs_find(d, b, rest) && has_pos(rest, r.pos))
			add(b, strlen(b));
	}
	return n;
}

// -D: each base form of word, then its senses; nothing for a word the file
// does not hold, or that -H hides. 1, once it has said so, without a
// definitions file.
static int define(const char *word)
{
	char w[LINE_SIZE], rest[DEFS_LINE], bases[DEFS_BASES][WORD_SIZE];
	size_t len = strlen(word);
	for (size_t i = 0; i <= len; i++)
		w[i] = (char)lower(word[i]);
	defs_file d;
	if (!open_defs(&d)) {
		fprintf(stderr,
		        "wordmill: no definitions file: cannot open ./%s, "
		        "nor the installed one\n",
		        defs_name);
		return 1;
	}
	if (len && len < WORD_SIZE && strspn(w, vchars) == len &&
	    !is_hidden(&hidden, w, len)) {
		int n = base_forms(&d, w, len, bases);
		for (int i = 0; i < n; i++)
			if (defs_find(&d, bases[i], rest))
				print_senses(&d, bases[i], rest);
	}
	close(d.fd);
	return 0;
}

// Adds the words a definitions file marks offensive in every sense.
static void hide_marked(void)
{
	defs_file d;
	if (!open_defs(&d))
		return;
	char buf[DEFS_SCAN];
	uint32_t at = d.part[HIDDEN_AT], left = d.part[HIDDEN_LEN];
	size_t held = 0;
	while (left) {
		size_t want = sizeof buf - held < left ? sizeof buf - held : left;
		size_t got = defs_read(&d, at, buf + held, want);
		if (!got)
			break;
		at += (uint32_t)got;
		left -= (uint32_t)got;
		size_t end = held + got, start = 0;
		for (size_t i = 0; i < end; i++) {
			if (buf[i] == '\n') {
				hide_word(&hidden, buf + start, i - start);
				start = i + 1;
			}
		}
		held = end - start;
		if (held == sizeof buf) // no word is that long
			held = 0;
		memmove(buf, buf + start, held);
	}
	close(d.fd);
}

// -H: the marked words and those of the player's HIDE file, one a line (up
// to a blank), ready for look-ups.
static void load_hidden(void)
{
	hide_marked();
	// A HIDE that is there but cannot be read would show what the player
	// hid: the run ends, as for a word file.
	FILE *f = present(hide_file) ? open_word_file(hide_file) : NULL;
	if (present(hide_file) && !f)
		exit(1);
	if (f)
		read_lines(f, hide_file, [](char *line, size_t len, char *blank) {
			hide_word(&hidden, line, blank ? (size_t)(blank - line) : len);
		});
	hide_ready(&hidden);
}

// The exit status once the output is out (output that cannot be written
// has ended the run already).
static int finish(int status)
{
	out_flush();
	return status;
}

int main(int argc, char *argv[])
{
	const char *name = argc > 0 ? argv[0] : "wordmill";
	query q;
	int at = read_options(&q, argc, argv);
	if (at < 0)
		return 1;
	// The search option and its operands, argv[at] on.
	if (argc - at < 2)
		return usage(name);
	// An option after the search would be taken as an operand, or not read
	// at all; no operand of any search can be one of them.
	for (int k = at + 1; k < argc; k++) {
		if (is_option(argv[k])) {
			fprintf(stderr,
			        "wordmill: options go before the search option, "
			        "not %s after %s\n",
			        argv[k], argv[at]);
			return usage(name);
		}
	}
	// Refused rather than cut: a cut operand would answer another question.
	if (strlen(argv[at + 1]) >= LINE_SIZE ||
	    (argc > at + 2 && strlen(argv[at + 2]) >= LINE_SIZE)) {
		fprintf(stderr, "wordmill: an operand is longer than %d characters\n",
		        LINE_SIZE - 1);
		return 1;
	}
	int option = argv[at][0] ? argv[at][1] : '\0';
	if (option != 'a' && option != 'l' && option != 's' && option != 'D') {
		fprintf(stderr, "wordmill: unknown option '%s'\n", argv[at]);
		return usage(name);
	}
	if (q.must[0] && option != 'a') {
		fprintf(stderr, "wordmill: -w goes with -a\n");
		return usage(name);
	}
	parse_query(&q, option, argv[at + 1], argc > at + 2 ? argv[at + 2] : "");

	// The lowest priority leaves the device to the player during a long
	// search; where it cannot be had, the run goes on at the one it has.
	[[maybe_unused]] int niceness = nice(20);

	// A reader on a pipe, a socket or a terminal waits for the lines; a file
	// is read after the run, so lines go to it in full buffers.
	struct stat st;
	out.timed = fstat(STDOUT_FILENO, &st) != 0 || S_ISFIFO(st.st_mode) ||
	            S_ISSOCK(st.st_mode) || isatty(STDOUT_FILENO);
	out.used = 0;
	out.work_left = WORK_PER_LOOK;

	release_records(); // of an earlier run in this process, if any
	release_hidden();
	for (int i = 0; i < 26; i++)
		head[i] = NULL;
	// -D reads the definitions alone, no word file.
	if (option == 'D') {
		if (q.hide)
			load_hidden();
		return finish(define(argv[at + 1]));
	}
	load_plan plan;
	plan_load(&plan, &q);
	FILE *main_file = NULL, *supp_file = NULL;
	if (!open_word_files(&q, &main_file, &supp_file))
		return 1;
	if (q.hide)
		load_hidden();
	word_rec *supp = supp_file ? read_supplement(supp_file, &plan) : NULL;
	if (main_file)
		init_from_dictionary(main_file, &plan);
	add_to_dictionary(supp);

	int status = 0;
	if (q.refused)
		status = refuse(&q);
	else if (option == 'l')
		list_word(&q);
	else if (option == 'a')
		anag(&q);
	else
		words_in_seq(&q);
	return finish(status);
}
