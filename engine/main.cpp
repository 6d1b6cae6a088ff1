// wordmill: the dictionary engine; main starts one run.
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
// The units, each with its header, each using only those before it:
// basics (sizes, helpers), scan (byte scans), output, masks, bags (letter bags), points (tile
// values), query (the command line), files (where the files are), lines
// (reading a file's lines), hide (the hidden words), load_plan and sieve
// (what loading keeps), records (the lists), wordfiles (loading them),
// lookup (-l, -s), anagram (-a), defs (-D), run (one run and what it
// holds) and main.
#include "run.h"

// Where an install keeps the word file, for runs outside any run folder:
// the path from the folder of the installed engine, which is found at run
// time, so that the install may go under any prefix.
#ifndef WORDMILL_DATA_FROM_BIN
#define WORDMILL_DATA_FROM_BIN "../share/wordmill"
#endif

int main(int argc, char *argv[])
{
	static const places run_folder = {
	    "./.dictionary/DICTIONARY", "./.dictionary/SUPP", "./.dictionary/HIDE",
	    "./definitions", WORDMILL_DATA_FROM_BIN};
	// The run's context lasts as long as the process, which gives back what
	// it holds at exit: no freeing, and no leak for LeakSanitizer.
	static engine_run run;
	return run_engine(&run, argc, argv, &run_folder);
}
