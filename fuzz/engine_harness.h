// The engine inside a fuzz target.
//
// Each target links the engine's units and makes its runs through
// run_engine, as main does, with word files of its own, each run in a
// context of its own whose lists and hidden words the harness gives back,
// so one process can run it again and again.
//
// Word files are written for each run in a private folder under /dev/shm (or
// /tmp), which the places of the runs name; the current folder stays
// the fuzzer's. The installed word files that a run without them would read
// are kept out of reach: HOME is a folder that does not exist, and the
// install's data folder too. Standard output is a memory file that each run empties and
// reads back; standard error goes to /dev/null while the engine runs, but the
// sanitizers keep reporting on the real one. After a run the harness checks
// the first-letter lists and frees the records itself, so that LeakSanitizer
// sees only real leaks.
#ifndef FUZZ_ENGINE_HARNESS_H
#define FUZZ_ENGINE_HARNESS_H

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../engine/lookup.h"
#include "../engine/masks.h"
#include "../engine/records.h"
#include "../engine/run.h"
#include "../tests/engine/Text.h"

namespace harness {

static int realStderr = -1, nullFd = -1;
static std::string folder;
// The word files of the runs, and the places that name them.
static char dict[PATH_MAX], sdict[PATH_MAX], hide[PATH_MAX];
static char defs[PATH_MAX];
static const places where = {dict, sdict, hide, defs, "no-wordmill-data-here"};

inline void removeFolder()
{
	unlink(dict);
	unlink(sdict);
	rmdir((folder + "/.dictionary").c_str());
	rmdir(folder.c_str());
}

// Says what went wrong on the real standard error and stops the fuzzer.
[[noreturn]] inline void fail(const std::string &what)
{
	std::string text = "wordmill fuzz: " + what + "\n";
	// The abort below reports the failure even when this write cannot.
	ssize_t written =
	    write(realStderr >= 0 ? realStderr : 2, text.data(), text.size());
	(void)written;
	abort();
}

inline void init()
{
	if (realStderr >= 0)
		return;
	const char *base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
	std::string name = std::string(base) + "/wordmill-fuzz-XXXXXX";
	std::vector<char> buf(name.begin(), name.end());
	buf.push_back('\0');
	if (!mkdtemp(buf.data()))
		fail("cannot make a private folder");
	folder = buf.data();
	std::string words = folder + "/.dictionary";
	if (mkdir(words.c_str(), 0700) != 0 || words.size() + 10 >= LINE_SIZE)
		fail("cannot make " + words);
	snprintf(dict, sizeof dict, "%s/DICTIONARY", words.c_str());
	snprintf(sdict, sizeof sdict, "%s/SUPP", words.c_str());
	snprintf(hide, sizeof hide, "%s/HIDE", words.c_str());
	snprintf(defs, sizeof defs, "%s/definitions", folder.c_str());
	atexit(removeFolder);
	setenv("HOME", (folder + "/no-home").c_str(), 1);
	unsetenv("XDG_DATA_HOME");

	int out = memfd_create("wordmill-stdout", 0);
	if (out < 0 || dup2(out, STDOUT_FILENO) < 0)
		fail("cannot capture standard output");
	close(out);
	realStderr = dup(STDERR_FILENO);
	nullFd = open("/dev/null", O_WRONLY);
	if (realStderr < 0 || nullFd < 0)
		fail("cannot set up standard error");
	__sanitizer_set_report_fd((void *)(intptr_t)realStderr);
}

// Writes a word file, or removes it when bytes is null.
inline void putFile(const char *path, const std::string *bytes)
{
	unlink(path);
	if (!bytes)
		return;
	int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
	if (fd < 0)
		fail(std::string("cannot write ") + path);
	size_t done = 0;
	while (done < bytes->size()) {
		ssize_t n = write(fd, bytes->data() + done, bytes->size() - done);
		if (n <= 0)
			fail(std::string("cannot write ") + path);
		done += (size_t)n;
	}
	close(fd);
}

inline void putWordFiles(const std::string *mainFile,
                         const std::string *suppFile)
{
	putFile(dict, mainFile);
	putFile(sdict, suppFile);
}

// Empties the captured standard output.
inline void clearOutput()
{
	fflush(stdout);
	if (ftruncate(STDOUT_FILENO, 0) != 0 ||
	    lseek(STDOUT_FILENO, 0, SEEK_SET) != 0)
		fail("cannot empty standard output");
}

// What was written on standard output since clearOutput, the lines the
// engine still holds in held included.
inline std::string takeOutput(output *held)
{
	fflush(stdout);
	out_flush(held);
	struct stat st;
	if (fstat(STDOUT_FILENO, &st) != 0)
		fail("cannot read standard output");
	std::string out((size_t)st.st_size, '\0');
	if (st.st_size &&
	    pread(STDOUT_FILENO, &out[0], out.size(), 0) != st.st_size)
		fail("cannot read standard output");
	return out;
}

// Every record sits in the list of its first letter and holds a terminated
// text; a list cannot be longer than the lines that fed it (no cycles).
inline void checkLists(const word_lists &lists, size_t most)
{
	size_t seen = 0;
	for (int i = 0; i < 26; i++) {
		for (const word_rec *r = lists.head[i]; r; r = r->next) {
			if (++seen > most)
				fail("more records in the lists than lines in the files");
			if (!memchr(r->text, '\0', WORD_SIZE))
				fail("a record's text is not terminated");
			if (r->text[0] != 'a' + i)
				fail(std::string("record '") + r->text + "' in list " +
				     std::string(1, (char)('a' + i)));
		}
	}
}

struct Run {
	int status;
	std::string out;
};

// One run of the engine's main with these arguments after the program name.
// The argument strings are exact-size heap copies, so that reading past the
// end of one is caught. most bounds the records the lists may hold.
inline Run runEngine(const std::vector<std::string> &args, size_t most)
{
	std::vector<char *> argv;
	argv.push_back(strdup("wordmill"));
	for (const std::string &a : args)
		argv.push_back(strdup(a.c_str()));
	argv.push_back(nullptr);

	clearOutput();
	dup2(nullFd, STDERR_FILENO);
	// On the heap, where AddressSanitizer sees a read past its end.
	engine_run *context = new engine_run;
	int status = run_engine(context, (int)argv.size() - 1, argv.data(), &where);
	dup2(realStderr, STDERR_FILENO);
	Run run{status, takeOutput(&context->out)};

	checkLists(context->lists, most);
	free_lists(&context->lists);
	free_hide_set(&context->hidden);
	delete context;
	for (char *a : argv)
		free(a);
	return run;
}

// The number of lines in a file, an upper bound of its records.
inline size_t lineCount(const std::string *file)
{
	if (!file)
		return 0;
	size_t n = 1;
	for (char c : *file)
		n += c == '\n';
	return n;
}

// Stops with both outputs when they differ.
inline void expectSame(const char *what, const std::string &engine,
                       const std::string &model)
{
	if (engine == model)
		return;
	size_t at = 0;
	while (at < engine.size() && at < model.size() && engine[at] == model[at])
		at++;
	fail(std::string(what) + ": the engine and the model differ at byte " +
	     std::to_string(at) + "\n--- engine:\n" +
	     quoted(engine.substr(0, 2000)) + "\n--- model:\n" +
	     quoted(model.substr(0, 2000)));
}

} // namespace harness

#endif
