// Word files that are not text files of ordinary lines: a line longer than
// any memory should hold, a FIFO, a device, a folder. A run over them ends
// in bounded time (one that hangs is killed at the bound, and fails), stays
// small, says which file it skipped, and reads the other file as usual.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

const char DICT[] = "./.dictionary/DICTIONARY", SUPP[] = "./.dictionary/SUPP";

std::string skipped(const char *path)
{
	return std::string("wordmill: ") + path +
	       " is not a regular file, skipped\n";
}

struct Hostile {
	const char *name;
	void (*makeMain)(const std::string &); // null: the plain file "ant"
	void (*makeSupp)(const std::string &); // null: the plain file "bee"
	const char *out;
	std::string err;
};

TEST(HostileFiles, RunsEndSmallAndSkipWhatTheyCannotRead)
{
	const Hostile cases[] = {
	    {"endless line", endlessLine, nullptr, "apple\nabc\n<acorn>\nbee\n",
	     ""},
	    {"FIFO as main file", fifo, nullptr, "bee\n", skipped(DICT)},
	    {"FIFO as supplementary file", nullptr, fifo, "ant\n", skipped(SUPP)},
	    {"folder as main file", folder, nullptr, "bee\n", skipped(DICT)},
	    {"device as main file", device, nullptr, "bee\n", skipped(DICT)},
	    {"device as supplementary file", nullptr, device, "ant\n",
	     skipped(SUPP)},
	};
	for (const Hostile &c : cases) {
		WordDir dir;
		const std::string words = dir.path() + "/.dictionary/";
		if (c.makeMain)
			c.makeMain(words + "DICTIONARY");
		else
			dir.writeMain("ant\n");
		if (c.makeSupp)
			c.makeSupp(words + "SUPP");
		else
			dir.writeSupp("bee\n");
		RunResult r = dir.runAs("wordmill", {"-l", "*"}, BOUND_MS);
		EXPECT_EQ(r.status, 0) << c.name;
		EXPECT_EQ(r.out, c.out) << c.name;
		EXPECT_EQ(r.err, c.err) << c.name;
		EXPECT_LT(r.peakKb, MOST_KB) << c.name;
	}
}

TEST(HostileFiles, NeitherFileReadableIsAFailure)
{
	WordDir dir;
	fifo(dir.path() + "/.dictionary/DICTIONARY");
	folder(dir.path() + "/.dictionary/SUPP");
	RunResult r = dir.runAs("wordmill", {"-s", "ant"}, BOUND_MS);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, skipped(DICT) + skipped(SUPP) + noWordFileMessage(dir));
}

} // namespace
