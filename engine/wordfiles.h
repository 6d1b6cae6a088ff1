// Word files: opening those the locator found, and reading them into the
// first-letter lists as the load plan says, the supplementary words merged
// in.
#ifndef ENGINE_WORDFILES_H
#define ENGINE_WORDFILES_H

#include <stdio.h>

#include "files.h"
#include "load_plan.h"
#include "records.h"

// The word files a run reads, open, and their names.
struct word_files {
	FILE *main;            // the main word file, or NULL
	FILE *supp;            // the supplementary one, or NULL
	const char *main_name; // the main file's name
	const char *supp_name; // the supplementary file's
};

// Opens the word files found into files; 0, once it has said why, when a
// file that is there does not open, or there is none at all (at: where the
// run looked first).
int open_word_files(const run_files *found, const places *at,
                    word_files *files);
// Reads the open word files into the lists, which it fills as the plan
// says, and closes them. A look-up that needs no list whole writes its
// lines to out as they are read, and leaves its lists empty.
void load_word_files(word_files *files, load_plan *plan, word_lists *lists,
                     output *out);

#endif
