// The command line: the options and operands of a run, read once into a
// query that the load plan and the searches read.
#ifndef ENGINE_QUERY_H
#define ENGINE_QUERY_H

#include "bags.h"

struct query {
	int min_len;             // -m: the fewest characters a word may have
	int no_names;            // -n: entries written with a capital are left out
	int best_first;          // -L: longest words, or fewest words, first
	int hide;                // -H: hidden words are left out
	int points;              // -P: tile points first, leading every line
	char must[LINE_SIZE];    // -w: the word every anagram holds, lowered; ""
	const char *main_path;   // -d: the main word file, or NULL
	int option;              // 'l', 's', 'a' or 'D': the search
	const char *operand;     // the search option's first operand, as given
	char mask[LINE_SIZE];    // -l, -s: shaped for match, "*" when none is given
	char letters[LINE_SIZE]; // -s, -a: the first operand, lowered
	letter_bag bag;          // -s, -a: the counts of letters and blanks
	int max_words;           // -a: most words to a line; negative: no limit
	int refused;             // the first character refused, or 0
	int refused_in_mask;     // 1 when it stands in the mask, else in letters
};

// What a command line asks for.
enum command {
	SEARCH,  // a search, read into the query
	HELP,    // -h, --help: the usage and the options, on standard output
	VERSION, // --version
	REFUSED  // a wrong command line, said on standard error: status 1
};

// Reads the command line into q.
command read_command_line(query *q, int argc, char *argv[]);

// Answers HELP and VERSION on standard output; returns the exit status.
int answer_help(command c, const char *argv0);

// Reads option with its operands, each at most LINE_SIZE - 1 characters, into
// a query whose options are read already.
void parse_query(query *q, int option, const char *first, const char *second);

#endif
