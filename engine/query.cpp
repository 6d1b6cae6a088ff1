// The command line: options before the search option, each "-" and one
// character; then the search option and its operands. Read once, into a
// query; a wrong command line is said on standard error with the usage.
#include "query.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "masks.h"

// The build gives the version; a build by hand (bench/armel-counts) none.
#ifndef WORDMILL_VERSION
#define WORDMILL_VERSION "(unversioned build)"
#endif

static void print_usage(FILE *to, const char *argv0)
{
	fprintf(to,
	        "Usage : %s [-n] [-L] [-P] [-H] [-m <length>] [-d <file>] "
	        "[-w <word>] ",
	        argv0);
	fprintf(to, "-a <str> [<no words>] | ");
	fprintf(to, "-l [<mask>] | -s <str> [<mask>] | -D <word>\n");
}

static command usage(const char *argv0)
{
	print_usage(stderr, argv0);
	return REFUSED;
}

int answer_help(command c, const char *argv0)
{
	if (c == VERSION) {
		printf("wordmill %s\n", WORDMILL_VERSION);
		return 0;
	}
	print_usage(stdout, argv0);
	fputs("  -l <mask>          words that fit the mask: + one letter, * any "
	      "run\n"
	      "  -s <str> [<mask>]  words spelled from some of the letters; ? is "
	      "a blank\n"
	      "  -a <str> [<n>]     sets of at most n words that use up the "
	      "letters\n"
	      "  -D <word>          what the word means\n"
	      "  -m <length>        words of at least that many letters\n"
	      "  -n                 no proper names (entries with a capital)\n"
	      "  -L                 longest words, or fewest words, first\n"
	      "  -P                 Scrabble tile points first\n"
	      "  -H                 no offensive words, none of .dictionary/HIDE\n"
	      "  -w <word>          with -a: anagrams that hold the word\n"
	      "  -d <file>          the main word file\n"
	      "  -h, --help         this help; --version: the version\n",
	      stdout);
	return 0;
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

// Whether an argument asks for the help or the version.
static command asks_help(const char *a)
{
	if (!strcmp(a, "-h") || !strcmp(a, "--help"))
		return HELP;
	return !strcmp(a, "--version") ? VERSION : SEARCH;
}

// Reads the value v of option letter into q; 0 once it has said what is
// wrong with it.
static int read_value(query *q, int letter, const char *v)
{
	size_t len = strlen(v);
	if (letter == 'm' && !(q->min_len = read_min_len(v))) {
		fprintf(stderr,
		        "wordmill: -m wants a number of letters above 0, "
		        "not '%s'\n",
		        v);
		return 0;
	}
	if (letter == 'w' &&
	    (!len || len >= LINE_SIZE || strspn(v, vchars) != len)) {
		fprintf(stderr, "wordmill: -w wants a word of letters, not '%s'\n", v);
		return 0;
	}
	if (letter == 'w') {
		for (size_t i = 0; i <= len; i++)
			q->must[i] = (char)lower(v[i]);
	}
	if (letter == 'd' && len >= PATH_MAX) {
		fprintf(stderr, "wordmill: the word file of -d has too long a "
		                "path\n");
		return 0;
	}
	if (letter == 'd')
		q->main_path = v;
	return 1;
}

// Reads the options before the search option into q: each is "-" and one
// character, any other argument names the search. Sets *at to the place of
// the search option; REFUSED once it has said what is wrong with an option.
static command read_options(query *q, int argc, char *argv[], int *at)
{
	memset(q, 0, sizeof *q);
	for (*at = 1; *at < argc; ++*at) {
		const char *a = argv[*at];
		if (asks_help(a) != SEARCH)
			return asks_help(a);
		if (!is_option(a))
			break;
		if (a[1] == 'n' || a[1] == 'L' || a[1] == 'P' || a[1] == 'H') {
			*(a[1] == 'n'   ? &q->no_names
			  : a[1] == 'L' ? &q->best_first
			  : a[1] == 'P' ? &q->points
			                : &q->hide) = 1;
			continue;
		}
		if (*at + 1 == argc) {
			fprintf(stderr, "wordmill: option %s needs a value\n", a);
			return usage(argv[0]);
		}
		if (!read_value(q, a[1], argv[++*at]))
			return REFUSED;
	}
	return SEARCH;
}

// Checks the search option argv[at] and its operands.
static command read_search(const query *q, int argc, char *argv[], int at)
{
	const char *name = argc > 0 ? argv[0] : "wordmill";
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
		return REFUSED;
	}
	int option = argv[at][0] ? argv[at][1] : '\0';
	if (option != 'a' && option != 'l' && option != 's' && option != 'D') {
		fprintf(stderr, "wordmill: unknown option '%s'\n", argv[at]);
		return usage(name);
	}
	if (q->must[0] && option != 'a') {
		fprintf(stderr, "wordmill: -w goes with -a\n");
		return usage(name);
	}
	return SEARCH;
}

command read_command_line(query *q, int argc, char *argv[])
{
	int at;
	command c = read_options(q, argc, argv, &at);
	if (c == SEARCH)
		c = read_search(q, argc, argv, at);
	if (c == SEARCH)
		parse_query(q, argv[at][1], argv[at + 1],
		            argc > at + 2 ? argv[at + 2] : "");
	return c;
}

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
void parse_query(query *q, int option, const char *first, const char *second)
{
	q->option = option;
	q->operand = first;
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
