// Files: which files a run reads, answered once for the searches and -D
// alike (the main and supplementary word files, the player's HIDE, the
// definitions), and opening a word file.
#ifndef ENGINE_FILES_H
#define ENGINE_FILES_H

#include <limits.h>
#include <stdio.h>

// Where a run looks for its files first: the run folder's paths, and the
// way from the engine's own folder to the install's data.
struct places {
	const char *dict;          // the main word file
	const char *supp;          // the supplementary one, merged into it
	const char *hide;          // the player's words that -H hides
	const char *defs;          // the definitions of -D
	const char *data_from_bin; // the install's data folder, relative
};

enum {
	PATH_SIZE = PATH_MAX + 32, // a file's path in a folder of PATH_MAX
	DEFS_PLACES = 3            // places a definitions file may stand
};

// The files of a run, as the locator found them.
struct run_files {
	char main[PATH_SIZE]; // the main word file
	char supp[PATH_SIZE]; // the supplementary one
	char hide[PATH_SIZE]; // the player's HIDE beside the word files read
	int has_main;         // main is there, to be read
	int has_supp;         // supp is there, to be read
	char run[PATH_MAX];   // the player's run folder, when looked in; or ""
	char data[PATH_MAX];  // the install's data folder, when looked in; or ""
	// The definitions files to try in turn: the first that is one is read.
	char defs[DEFS_PLACES][PATH_SIZE];
	int defs_count; // how many
};

// Finds the files of a run: main_path is -d's file, or NULL; with_defs: the
// run reads definitions (-D, -H), to be found too.
void locate_files(const places *at, const char *main_path, int with_defs,
                  run_files *files);

// Whether a file stands at path: a file, a link (a dangling one too) or a
// name that cannot be looked up; only an absent one may be passed over.
int present(const char *path);
// Opens a word file, or returns NULL after a line on standard error.
FILE *open_word_file(const char *path);

#endif
