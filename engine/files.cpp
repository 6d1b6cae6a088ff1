// Files: the one rule of where a run finds its files, and opening a word
// file.
//
// The main file is the file of -d, else the first there of the current
// folder's, the player's run folder's and the install's; the run folder is
// read only outside any run folder (the current one holds neither file) or
// for a current folder that has SUPP alone, whose SUPP is then read. The
// player's HIDE is the one beside the word files read: the run folder's
// when they come from it. The definitions are the current folder's, else
// the run folder's, else the install's.
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int present(const char *path)
{
	struct stat st;
	return lstat(path, &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// A word file that is there must be read, or every answer would lack its
// words without a sign. One that is not a regular file is refused too (a
// FIFO or a device could block the run or feed it without end). The open
// never waits.
FILE *open_word_file(const char *path)
{
	int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
	if (fd < 0) {
		fprintf(stderr, "wordmill: cannot open the word file %s: %s\n", path,
		        strerror(errno));
		return NULL;
	}
	struct stat st;
	if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
		fprintf(stderr, "wordmill: the word file %s is not a regular file\n",
		        path);
		close(fd);
		return NULL;
	}
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	FILE *f = fdopen(fd, "rb");
	if (!f)
		close(fd);
	return f;
}

// The player's run folder, named as the launcher names it: under
// XDG_DATA_HOME when that is an absolute path, else under HOME. 0 when
// neither gives one that fits size.
static int run_folder(char *path, size_t size)
{
	const char *xdg = getenv("XDG_DATA_HOME"), *home = getenv("HOME");
	int n;
	if (xdg && xdg[0] == '/')
		n = snprintf(path, size, "%s/wordmill", xdg);
	else if (home && home[0])
		n = snprintf(path, size, "%s/.local/share/wordmill", home);
	else
		return 0;
	return n > 0 && (size_t)n < size;
}

// The install's data folder, from the engine's own folder. 0 when the
// engine cannot tell where it is.
static int data_folder(const places *at, char *path, size_t size)
{
	char dir[PATH_MAX];
	ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
	if (n <= 0)
		return 0;
	dir[n] = '\0';
	const char *rel = at->data_from_bin;
	char *slash = strrchr(dir, '/');
	for (;;) {
		if (!slash || slash == dir)
			return 0;
		*slash = '\0';
		if (strncmp(rel, "../", 3) != 0)
			break;
		rel += 3;
		slash = strrchr(dir, '/');
	}
	int len = snprintf(path, size, "%s/%s", dir, rel);
	return len > 0 && (size_t)len < size;
}

// The main file of the player's run folder, and its SUPP when the current
// folder has none; the player's HIDE stands beside what is read of it.
static void look_in_run_folder(run_files *f)
{
	char run_main[PATH_SIZE], run_supp[PATH_SIZE];
	snprintf(run_main, sizeof run_main, "%s/.dictionary/DICTIONARY", f->run);
	snprintf(run_supp, sizeof run_supp, "%s/.dictionary/SUPP", f->run);
	if ((f->has_main = present(run_main)))
		snprintf(f->main, sizeof f->main, "%s", run_main);
	if (!f->has_supp && (f->has_supp = present(run_supp)))
		snprintf(f->supp, sizeof f->supp, "%s", run_supp);
	if (f->has_main || !strcmp(f->supp, run_supp))
		snprintf(f->hide, sizeof f->hide, "%s/.dictionary/HIDE", f->run);
}

// The install's main file, when its data folder holds one.
static void look_in_data_folder(run_files *f)
{
	char data_main[PATH_SIZE];
	snprintf(data_main, sizeof data_main, "%s/DICTIONARY", f->data);
	if ((f->has_main = present(data_main)))
		snprintf(f->main, sizeof f->main, "%s", data_main);
}

// The definitions files, in the order they are looked in: the current
// folder's, the run folder's, the install's.
static void list_definitions(const places *at, run_files *f)
{
	snprintf(f->defs[f->defs_count++], PATH_SIZE, "%s", at->defs);
	if (f->run[0])
		snprintf(f->defs[f->defs_count++], PATH_SIZE, "%s/definitions", f->run);
	if (f->data[0])
		snprintf(f->defs[f->defs_count++], PATH_SIZE, "%s/definitions",
		         f->data);
}

void locate_files(const places *at, const char *main_path, int with_defs,
                  run_files *f)
{
	f->has_main = main_path != NULL || present(at->dict);
	snprintf(f->main, sizeof f->main, "%s", main_path ? main_path : at->dict);
	f->has_supp = present(at->supp);
	snprintf(f->supp, sizeof f->supp, "%s", at->supp);
	snprintf(f->hide, sizeof f->hide, "%s", at->hide);
	// The player's and the install's folders, where they are looked in.
	f->run[0] = f->data[0] = '\0';
	if ((!f->has_main || with_defs) && !run_folder(f->run, sizeof f->run))
		f->run[0] = '\0';
	if (!f->has_main && f->run[0])
		look_in_run_folder(f);
	// A SUPP alone, such as the launcher's empty one, leaves the main file
	// to the install.
	if ((!f->has_main || with_defs) &&
	    !data_folder(at, f->data, sizeof f->data))
		f->data[0] = '\0';
	if (!f->has_main && f->data[0])
		look_in_data_folder(f);
	f->defs_count = 0;
	if (with_defs)
		list_definitions(at, f);
}
