// One run of the engine: the command line read, the files found, the word
// files loaded, the search made and its lines written.
#ifndef ENGINE_RUN_H
#define ENGINE_RUN_H

#include "files.h"
#include "hide.h"
#include "output.h"
#include "query.h"
#include "records.h"

// What a run holds, from its command line to its last line: passed to each
// part of the run that needs a piece of it.
struct engine_run {
	query q;          // the command line
	run_files files;  // the files it reads, found once
	hide_set hidden;  // -H: the words left out, for the loading and -D
	word_lists lists; // what the loading fills and the searches read
	output out;       // the result lines held
};

// Runs the engine on a command line, with the files at where first;
// returns the exit status. What the run holds stays in run, and is the
// caller's to give back (free_lists, free_hide_set) if the process goes on.
int run_engine(engine_run *run, int argc, char *argv[], const places *where);

#endif
