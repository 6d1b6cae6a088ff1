// A definitions file that is there but cannot be used: -H ends the run with
// a line and status 1 rather than show the words it would hide, and -D
// says why; a file the program can trust hides its words. Files are made
// here byte by byte, some forged to point outside themselves, some holding
// NUL bytes where words should be, one sparse and 2 GB long; each run ends
// small and in bounded time.
#include "WordmillRun.h"

#include "../../engine/defs_format.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int BOUND_MS = 30000;
const long MOST_KB = 64 * 1024;

void put32(std::string &s, uint32_t v)
{
	for (int i = 0; i < 4; i++)
		s += (char)(v >> 8 * i & 0xFF);
}

// A definitions file of no lemmas or glosses and these hidden words; the
// header's numbers may be forged through edit.
std::string definitions(const std::string &hidden,
                        std::function<void(uint32_t *)> edit = nullptr)
{
	std::string index(8, '\0'); // one gloss, empty
	uint32_t part[10] = {48,
	                     0,
	                     48,
	                     1,
	                     56,
	                     0,
	                     56,
	                     (uint32_t)hidden.size(),
	                     56 + (uint32_t)hidden.size(),
	                     0};
	if (edit)
		edit(part);
	std::string bytes(DEFS_MAGIC, DEFS_MAGIC_LEN);
	for (uint32_t v : part)
		put32(bytes, v);
	return bytes + index + hidden;
}

std::string defsPath(const WordDir &dir)
{
	return dir.path() + "/definitions";
}

// The word files ant and bee, and what make puts at ./definitions.
using Make = std::function<void(const std::string &)>;
std::function<void(WordDir &)> defsFile(Make make)
{
	return [make](WordDir &dir) {
		dir.writeMain("ant\nbee\nbees\n");
		if (make)
			make(defsPath(dir));
	};
}
Make bytes(const std::string &content)
{
	return [content](const std::string &path) { writeFile(path, content); };
}
Make linkTo(const char *target)
{
	return [target](const std::string &path) {
		ASSERT_EQ(symlink(target, path.c_str()), 0);
	};
}

std::string unusable(const char *why)
{
	return std::string("wordmill: cannot use the definitions file "
	                   "./definitions: ") +
	       why + "\n";
}

TEST(DefinitionsFile, OneThatCannotBeUsedEndsAFamilyRun)
{
	const std::string outside =
	    "a part of it lies outside the file (cut short?)";
	const std::string malformed = "its hidden words are not one a line";
	std::string nulls; // the second input: lines of NUL bytes
	for (int i = 0; i < 2000; i++)
		nulls += std::string(29, '\0') + "\n";
	// The first: hidden words at 48, 4 bytes: three NULs and a
	// newline, the other places 0.
	std::string first(DEFS_MAGIC, DEFS_MAGIC_LEN);
	for (uint32_t v : {0u, 0u, 0u, 0u, 0u, 0u, 48u, 4u, 0u, 0u})
		put32(first, v);
	first += std::string(3, '\0') + "\n";
	struct Row {
		const char *name;
		Make make;
		std::string why;
	};
	const std::vector<Row> rows = {
	    {"cut in its header", bytes(definitions("bee\n").substr(0, 30)),
	     "it is cut short"},
	    {"cut in its parts", bytes(definitions("bee\n").substr(0, 58)),
	     outside},
	    {"another kind of file", bytes(std::string(64, 'x')),
	     "it is no definitions file"},
	    {"a FIFO", [](const std::string &p) { mkfifo(p.c_str(), 0600); },
	     "it is not a regular file"},
	    {"a folder", [](const std::string &p) { mkdir(p.c_str(), 0700); },
	     "it is not a regular file"},
	    {"a device", linkTo("/dev/zero"), "it is not a regular file"},
	    {"a dangling link", linkTo("/gone/definitions"),
	     "No such file or directory"},
	    {"a file that fails while read", linkTo("/proc/self/mem"),
	     "it is cut short"},
	    {"a place past its end",
	     bytes(definitions("bee\n", [](uint32_t *p) { p[6] = 1000; })),
	     outside},
	    {"a place inside its header",
	     bytes(definitions("bee\n", [](uint32_t *p) { p[0] = 8; })), outside},
	    {"a length that wraps",
	     bytes(definitions("bee\n", [](uint32_t *p) { p[7] = 0xFFFFFFF0; })),
	     outside},
	    {"a gloss count past its end",
	     bytes(definitions("bee\n", [](uint32_t *p) { p[3] = 0x40000000; })),
	     outside},
	    {"the 52 bytes of the issue", bytes(first), outside},
	    {"a hidden word holding a NUL",
	     bytes(definitions(std::string("b\0e\n", 4))), malformed},
	    {"lines of NUL bytes", bytes(definitions(nulls)), malformed},
	    {"an empty hidden line", bytes(definitions("bee\n\nant\n")), malformed},
	    {"a hidden word too long",
	     bytes(definitions(std::string(40, 'b') + "\n")), malformed},
	    {"hidden words cut in a word", bytes(definitions("bee\nan")),
	     malformed},
	    {"2 GB of hidden words in a sparse file",
	     [](const std::string &p) {
		     std::string head = definitions("", [](uint32_t *part) {
			     part[7] = 0x80000000u;
			     part[8] = 56 + part[7];
		     });
		     writeFile(p, head);
		     ASSERT_EQ(truncate(p.c_str(), (off_t)0x80000000u + 64), 0);
	     },
	     "its hidden words are too many"},
	};
	std::vector<Case> cases;
	for (const Row &r : rows) {
		cases.push_back({{"-H", "-l", "*"},
		                 "",
		                 unusable(r.why.c_str()),
		                 1,
		                 std::string("-H: ") + r.name,
		                 defsFile(r.make)});
		// -D alone has no words to hide: it reads no hidden words.
		bool header = r.why != malformed;
		cases.push_back({{"-D", "bee"},
		                 "",
		                 header ? unusable(r.why.c_str()) : "",
		                 header ? 1 : 0,
		                 std::string("-D: ") + r.name,
		                 defsFile(r.make)});
		cases.push_back({{"-H", "-D", "bee"},
		                 "",
		                 unusable(r.why.c_str()),
		                 1,
		                 std::string("-H -D: ") + r.name,
		                 defsFile(r.make)});
	}
	expectCases(cases,
	            [](const WordDir &dir, const std::vector<std::string> &args) {
		            RunResult r = dir.runAs("wordmill", args, BOUND_MS);
		            EXPECT_LT(r.peakKb, MOST_KB);
		            return r;
	            });
}

// Without read permission, for a user the permission stops.
TEST(DefinitionsFile, OneWithoutReadPermissionEndsAFamilyRun)
{
	WordDir dir;
	defsFile(bytes(definitions("bee\n")))(dir);
	ASSERT_EQ(chmod(defsPath(dir).c_str(), 0), 0);
	int fd = open(defsPath(dir).c_str(), O_RDONLY);
	if (fd >= 0) {
		close(fd);
		GTEST_SKIP() << "this user reads files of mode 000";
	}
	RunResult r = dir.run({"-H", "-l", "*"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, unusable("Permission denied"));
}

TEST(DefinitionsFile, OneThatCanBeUsedHidesItsWords)
{
	expectCases({
	    {{"-H", "-l", "*"},
	     "ant\nbees\n",
	     "",
	     0,
	     "bee hidden",
	     defsFile(bytes(definitions("bee\n")))},
	    {{"-l", "*"},
	     "ant\nbee\nbees\n",
	     "",
	     0,
	     "without -H",
	     defsFile(bytes(definitions("bee\n")))},
	    {{"-H", "-l", "*"},
	     "ant\nbee\nbees\n",
	     "",
	     0,
	     "none there",
	     defsFile(nullptr)},
	});
}

} // namespace
