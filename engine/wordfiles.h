// Word files: where a run finds them (its run folder, the player's, the
// install's), opening them, and reading them into the first-letter lists
// as the load plan says, the supplementary words merged in.
#ifndef ENGINE_WORDFILES_H
#define ENGINE_WORDFILES_H

#include <limits.h>
#include <stdio.h>

#include "load.h"

// Where a run looks for its files first: the run folder's paths, and the
// way from the engine's own folder to the install's data.
struct places {
	const char *dict;          // the main word file
	const char *supp;          // the supplementary one, merged into it
	const char *hide;          // the player's words that -H hides
	const char *data_from_bin; // the install's data folder, relative
};

// The word files a run reads, open, and their names.
struct word_files {
	FILE *main;                    // the main word file, or NULL
	FILE *supp;                    // the supplementary one, or NULL
	char main_name[PATH_MAX + 32]; // the main file's name
	char supp_name[PATH_MAX + 32]; // the supplementary file's
	char hide_name[PATH_MAX + 32]; // the HIDE beside the files read
};

// Whether a file stands at path: a file, a link (a dangling one too) or a
// name that cannot be looked up; only an absent one may be passed over.
int present(const char *path);
// Opens a word file, or returns NULL after a line on standard error.
FILE *open_word_file(const char *path);
// The player's run folder, and the install's data folder; 0 when there is
// none that fits size.
int run_folder(char *path, size_t size);
int data_folder(const places *at, char *path, size_t size);

// Opens the word files of a run into files; 0, once it has said why, when
// a file that is there does not open, or there is none at all.
int open_word_files(const query *q, const places *at, word_files *files);
// Reads the open word files into the first-letter lists and closes them.
void load_word_files(word_files *files, load_plan *plan);

#endif
