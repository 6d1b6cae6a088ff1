// Word files that are not text files of ordinary lines, or that cannot be
// read: a line longer than any memory should hold, a FIFO, a device, a
// folder, a dangling link, a file without read permission, a file that fails
// while read. A run over them ends in bounded time (one that hangs is killed
// at the bound, and fails) and stays small; one that cannot read a word file
// that is there names it and fails rather than answer without its words.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int BOUND_MS = 30000;
const long MOST_KB = 64 * 1024;
const off_t HOLE = (off_t)1 << 30;

// A line of a gigabyte of NUL bytes after abc, in a file whose hole takes
// no room on disk. Held whole, the line alone would need a gigabyte.
void endlessLine(const std::string &path)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(write(fd, "apple\nabc", 9), 9);
	ASSERT_EQ(pwrite(fd, "\nacorn 3\n", 9, HOLE), 9);
	close(fd);
}

void fifo(const std::string &path)
{
	ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}
void folder(const std::string &path)
{
	ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
}
void device(const std::string &path)
{
	ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
}
void dangling(const std::string &path)
{
	ASSERT_EQ(symlink("/gone/DICTIONARY", path.c_str()), 0);
}
// Any read of it fails, for root too: the engine's own memory at address 0.
void failsWhenRead(const std::string &path)
{
	ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
}

const char DICT[] = "./.dictionary/DICTIONARY", SUPP[] = "./.dictionary/SUPP";

std::string notRegular(const char *path)
{
	return std::string("wordmill: the word file ") + path +
	       " is not a regular file\n";
}
std::string cannot(const char *verb, const char *path, const char *why)
{
	return std::string("wordmill: cannot ") + verb + " the word file " + path +
	       ": " + why + "\n";
}

// The word files of a case: what make puts in place of each, or the plain
// files "ant" and "bee".
using Make = void (*)(const std::string &);
std::function<void(WordDir &)> files(Make makeMain, Make makeSupp)
{
	return [makeMain, makeSupp](WordDir &dir) {
		const std::string words = dir.path() + "/.dictionary/";
		if (makeMain)
			makeMain(words + "DICTIONARY");
		else
			dir.writeMain("ant\n");
		if (makeSupp)
			makeSupp(words + "SUPP");
		else
			dir.writeSupp("bee\n");
	};
}

TEST(HostileFiles, RunsEndSmallAndFailOnWhatTheyCannotRead)
{
	const char *missing = "No such file or directory";
	const std::vector<std::string> all = {"-l", "*"};
	const std::vector<Case> cases = {
	    {all, "apple\nabc\n<acorn>\nbee\n", "", 0, "endless line",
	     files(endlessLine, nullptr)},
	    {all, "", notRegular(DICT), 1, "FIFO as main file",
	     files(fifo, nullptr)},
	    {all, "", notRegular(SUPP), 1, "FIFO as supplementary file",
	     files(nullptr, fifo)},
	    {all, "", notRegular(DICT), 1, "folder as main file",
	     files(folder, nullptr)},
	    {all, "", notRegular(DICT), 1, "device as main file",
	     files(device, nullptr)},
	    {all, "", notRegular(SUPP), 1, "device as supplementary file",
	     files(nullptr, device)},
	    {all, "", cannot("open", DICT, missing), 1,
	     "dangling link as main file", files(dangling, nullptr)},
	    {all, "", cannot("open", SUPP, missing), 1,
	     "dangling link as supplementary file", files(nullptr, dangling)},
	    {all, "", cannot("read", DICT, "Input/output error"), 1,
	     "main file that fails while read", files(failsWhenRead, nullptr)},
	    {all, "", cannot("read", SUPP, "Input/output error"), 1,
	     "supplementary file that fails while read",
	     files(nullptr, failsWhenRead)},
	};
	expectCases(cases,
	            [](const WordDir &dir, const std::vector<std::string> &args) {
		            RunResult r = dir.runAs("wordmill", args, BOUND_MS);
		            EXPECT_LT(r.peakKb, MOST_KB);
		            return r;
	            });
}

// Without read permission, for a user the permission stops: root reads the
// file anyway, and the case proves nothing there.
TEST(HostileFiles, AWordFileWithoutReadPermissionFailsTheRun)
{
	for (const char *path : {DICT, SUPP}) {
		WordDir dir;
		dir.writeMain("ant\n");
		dir.writeSupp("bee\n");
		const std::string file = dir.path() + "/" + path;
		ASSERT_EQ(chmod(file.c_str(), 0), 0);
		int fd = open(file.c_str(), O_RDONLY);
		if (fd >= 0) {
			close(fd);
			GTEST_SKIP() << "this user reads files of mode 000";
		}
		RunResult r = dir.run({"-l", "*"});
		EXPECT_EQ(r.status, 1) << path;
		EXPECT_EQ(r.out, "") << path;
		EXPECT_EQ(r.err, cannot("open", path, "Permission denied")) << path;
	}
}

// A refused mask or letter sequence is said before the word files are
// read: here they are 64 GB of nothing (a sparse file), which a run that
// reads them first cannot get through within its second of processor time.
TEST(HostileFiles, ARefusedSearchReadsNoWordFile)
{
	WordDir dir;
	for (const char *path : {DICT, SUPP}) {
		int fd = open((dir.path() + "/" + path).c_str(),
		              O_WRONLY | O_CREAT | O_TRUNC, 0644);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(ftruncate(fd, (off_t)64 << 30), 0);
		close(fd);
	}
	dir.limitCpu(1);
	const std::vector<Case> cases = {
	    {{"-l", "1"}, "Invalid character (1) in mask\n", "", 1},
	    {{"-s", "ab-c"}, "Invalid character (-)\n", "", 1},
	    {{"-P", "-m", "3", "-l", "a!"},
	     "Invalid character (!) in mask\n",
	     "",
	     1},
	};
	expectCases(dir, cases);
}

} // namespace
