// One run: reads the command line, finds the files, loads what the search
// needs of the word files (see load_plan.h) and makes the search.
#include "run.h"

#include <unistd.h>

#include "anagram.h"
#include "defs.h"
#include "load_plan.h"
#include "lookup.h"
#include "wordfiles.h"

// The exit status once the output is out (output that cannot be written
// has ended the run already).
static int finish(engine_run *run, int status)
{
	out_flush(&run->out);
	return status;
}

// -H: the words the definitions file marks and those of the player's HIDE,
// ready for look-ups. 0, once it has said why, when either is there but
// cannot be used: the run must not then show what they would hide.
static int load_hidden(engine_run *run)
{
	if (!hide_marked(&run->hidden, &run->files) ||
	    !read_hide_file(&run->hidden, run->files.hide))
		return 0;
	hide_ready(&run->hidden);
	return 1;
}

// Loads the word files as the query needs them and makes its search.
static int search(engine_run *run, const places *where)
{
	query *q = &run->q;
	load_plan plan;
	plan_load(&plan, q, &run->hidden);
	word_files files;
	if (!open_word_files(&run->files, where, &files))
		return 1;
	// A refused mask or letter sequence needs no word: said before a
	// byte of the word files is read.
	int refused = 0;
	if (q->hide && !load_hidden(run))
		refused = 1;
	else if (q->refused)
		refused = refuse(q, &run->out);
	if (refused) {
		if (files.main)
			fclose(files.main);
		if (files.supp)
			fclose(files.supp);
		return 1;
	}
	load_word_files(&files, &plan, &run->lists, &run->out);
	if (q->option == 'l')
		list_word(q, &run->lists, &run->out);
	else if (q->option == 'a')
		anag(q, &run->lists, &run->out);
	else
		words_in_seq(q, &run->lists, &run->out);
	return 0;
}

int run_engine(engine_run *run, int argc, char *argv[], const places *where)
{
	run->hidden = hide_set{};
	run->lists = word_lists{};
	query *q = &run->q;
	command c = read_command_line(q, argc, argv);
	if (c == REFUSED)
		return 1;
	if (c != SEARCH)
		return answer_help(c, argc > 0 ? argv[0] : "wordmill");

	// The lowest priority leaves the device to the player during a long
	// search; where it cannot be had, the run goes on at the one it has.
	[[maybe_unused]] int niceness = nice(20);
	out_start(&run->out);
	// -D and -H read the definitions; -D no word file, but the HIDE that
	// stands beside those a search would read.
	locate_files(where, q->main_path, q->option == 'D' || q->hide, &run->files);
	if (q->option == 'D') {
		if (q->hide && !load_hidden(run))
			return finish(run, 1);
		return finish(run, define(q->operand, &run->files,
		                          q->hide ? &run->hidden : NULL, &run->out));
	}
	return finish(run, search(run, where));
}
