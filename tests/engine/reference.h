// A plain model of wordmill that the differential tests and the fuzz
// targets compare the engine with.
//
// Everything here is written the slow, obvious way: strings and vectors,
// linear scans, no pruning and no caching, so that each rule can be checked
// by reading it. It follows the engine's own choices where the word files
// and operands leave it one: a line is taken whole however long it is, a
// carriage return just before its end is dropped, it counts up to its first
// NUL byte and at most to its first LINE_KEEP bytes, a word of 30
// characters or more is skipped, a score that does not fit an int is held
// at its end of the range, and a run that cannot answer ends with status 1:
// too few arguments, an operand of 120 characters or more, an unknown
// option, an option after the search option, a bad option value, no word
// file, or a message about a mask or a letter sequence.
//
// The options are read the way their meaning is stated, not the way the
// engine gets there: -m and -n drop entries as the files are read, -L sorts
// the whole answer (stably: longest words first, fewest words first), -P
// sorts it after that by tile points (stably, most first, a blank's letter
// scoring nothing) and leads each line with them, -w
// keeps the anagrams that hold the word and moves it to their front, and a
// "?" among the letters is taken by the first letter a to z a word cannot
// find otherwise. -d names the main file; the model is handed that file.
// -H leaves out the entries whose word, in any case, is a form of a line of
// the HIDE file (up to a blank), as -n leaves out names, unless it is a
// form of a word a line "+word" keeps; the words a definitions file marks
// are the engine tests' own to check.
#ifndef WORDMILL_REFERENCE_H
#define WORDMILL_REFERENCE_H

#include <array>
#include <string>
#include <vector>

namespace ref {

struct Word {
	bool capital;
	int score;
	std::string text;
};

using Lists = std::array<std::vector<Word>, 26>;

// Bytes of a word-file line that count.
const size_t LINE_KEEP = 1024;

// The first-letter lists from the bytes of the two word files; a file that
// is absent contributes nothing.
Lists load(const std::string *mainFile, const std::string *suppFile);

// atoi, held inside the range of an int.
int readInt(const char *s);

// Lowers and reorders mask in place, a "?" written as "+"; 1 after
// appending the message to out when a character is refused, else 0.
int checkMask(std::string &mask, std::string &out);
int match(const std::string &word, const std::string &mask);
// A "?" in letters is a blank tile, for any one letter a to z.
int inWord(const std::string &letters, const std::string &word,
           std::string &rest);

// One run on the word files (null when absent); args are the arguments
// after the program name. Appends what the run writes on standard output
// to out and returns its exit status.
int run(const std::string *mainFile, const std::string *suppFile,
        const std::vector<std::string> &args, std::string &out,
        const std::string *hideFile = nullptr);

// What one run prints on word files made of these lines, each ended by a
// newline; its exit status goes to *status when that is given.
std::string output(const std::vector<std::string> &mainLines,
                   const std::vector<std::string> &suppLines,
                   const std::vector<std::string> &args, int *status = nullptr,
                   const std::vector<std::string> &hideLines = {});

} // namespace ref

#endif
