// One run: reads the command line, loads what the search needs of the word
// files (see load.h) and makes the search.
#include "run.h"

#include <unistd.h>

#include "anagram.h"
#include "defs.h"
#include "lookup.h"
#include "records.h"

// The words -H hides, for the loading and -D.
static hide_set hidden;

void release_run(void)
{
	release_records();
	release_hidden(&hidden);
}

// The exit status once the output is out (output that cannot be written
// has ended the run already).
static int finish(int status)
{
	out_flush();
	return status;
}

// Loads the word files as the query needs them and makes its search.
static int search(query *q, const places *where)
{
	load_plan plan;
	plan_load(&plan, q, &hidden);
	word_files files;
	if (!open_word_files(q, where, &files))
		return 1;
	if (q->hide && !load_hidden(&hidden, where, files.hide_name)) {
		if (files.main)
			fclose(files.main);
		if (files.supp)
			fclose(files.supp);
		return 1;
	}
	load_word_files(&files, &plan);
	if (q->refused)
		return refuse(q);
	if (q->option == 'l')
		list_word(q);
	else if (q->option == 'a')
		anag(q);
	else
		words_in_seq(q);
	return 0;
}

int run_engine(int argc, char *argv[], const places *where)
{
	query q;
	command c = read_command_line(&q, argc, argv);
	if (c == REFUSED)
		return 1;
	if (c != SEARCH)
		return answer_help(c, argc > 0 ? argv[0] : "wordmill");

	// The lowest priority leaves the device to the player during a long
	// search; where it cannot be had, the run goes on at the one it has.
	[[maybe_unused]] int niceness = nice(20);
	out_start();
	// -D reads the definitions alone, no word file.
	if (q.option == 'D') {
		if (q.hide && !load_hidden(&hidden, where, where->hide))
			return finish(1);
		return finish(define(q.operand, where, q.hide ? &hidden : NULL));
	}
	return finish(search(&q, where));
}
