// Loading the two word files: which lines make entries, how the word and
// its score are read, and how the supplementary words are merged into the
// first-letter lists. Each case lists the whole dictionary with "-l" and an
// empty mask, which prints the lists a to z in list order; scores show as
// angle brackets there, and as totals in "-a" lines.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Load {
	const char *name;
	std::string main;
	std::string supp;
	std::string listed;
};

std::string listAll(const WordDir &dir)
{
	RunResult r = dir.run({"-l", ""});
	EXPECT_EQ(r.err, "");
	EXPECT_EQ(r.status, 0);
	return r.out;
}

// Each case's word files (no supplementary file where it has no text),
// listed whole.
template <size_t N>
void expectListed(const Load (&cases)[N])
{
	for (const Load &c : cases) {
		WordDir dir;
		dir.writeMain(c.main);
		if (!c.supp.empty())
			dir.writeSupp(c.supp);
		EXPECT_EQ(listAll(dir), c.listed) << c.name;
	}
}

TEST(Loading, EntryLinesOfTheMainFile)
{
	const std::string tooLong(30, 'w');
	const std::string longest(29, 'w');
	const Load cases[] = {
	    {"not a letter first",
	     "apple\n\n Banana\n1abc\n-dash\n'quote\n\xc3\xa9t\xc3\xa9\nbee\n", "",
	     "apple\nbee\n"},
	    {"file order within a letter, lists a to z",
	     "zoo\nbee\nant\nbat\nbat\n", "", "ant\nbee\nbat\nbat\nzoo\n"},
	    {"Windows line ends", "cat\r\ndog 3\r\nc\rab\r\r\nemu\r", "",
	     "cat\nc\rab\r\n<dog>\nemu\n"},
	    {"last line without newline", "ant\nbeetle", "", "ant\nbeetle\n"},
	    {"only the first character is lowered",
	     "McDonald\nit's\nx-ray\ncaf\xc3\xa9\n", "",
	     "caf\xc3\xa9\nit's\nMcDonald\nx-ray\n"},
	    {"score forms", "ab 12abc\nac -3\nad \nae  7\naf +4\nag x9\nah\t5\n",
	     "", "<ab>\nac\nad\n<ae>\n<af>\nag\nah\t5\n"},
	    {"capital and score", "Paris 2\nparis\n", "", "<Paris>\nparis\n"},
	    {"29 characters kept, 30 skipped", tooLong + "\n" + longest + "\n", "",
	     longest + "\n"},
	    {"a long score part does not matter",
	     "zed 7 " + std::string(200, 'x') + "\n", "", "<zed>\n"},
	    {"a long line is one line, not several",
	     std::string(100, 'q') + " 1 " + std::string(100, 'y') + "\n" +
	         std::string(150, 'r') + "\nok\n",
	     "", "ok\n"},
	    {"NUL bytes", std::string("\0bad\ngo\0od\nok\n", 13), "", "go\nok\n"},
	    // longer than one read: only the start of a line is kept
	    {"a huge line keeps its word and score",
	     "ant\nbee 4 " + std::string(300000, 'x') + "\ncow\n", "",
	     "ant\n<bee>\ncow\n"},
	    {"a huge line without a word", std::string(300000, 'q') + "\nok", "",
	     "ok\n"},
	};
	expectListed(cases);
}

TEST(Loading, ScoresAddUpInAnagramLines)
{
	WordDir dir;
	dir.writeMain(
	    "ab 12abc\nac -3\nad \nae +4\nbe 2147483648\nbf -99999999999\n");
	const struct {
		const char *letters;
		const char *line;
	} cases[] = {
	    {"ab", "12   <ab> \n"},       {"ac", "-3   ac \n"},
	    {"ad", "0    ad \n"},         {"ae", "4    <ae> \n"},
	    {"be", "2147483647 <be> \n"}, // held inside an int
	    {"bf", "-2147483648 bf \n"},
	};
	for (const auto &c : cases)
		EXPECT_EQ(dir.run({"-a", c.letters}).out, c.line) << c.letters;
}

TEST(Loading, SupplementaryWordsAreMergedIntoPlace)
{
	const Load cases[] = {
	    {"before every word of its list", "bee\nbug\n", "bat\n",
	     "bat\nbee\nbug\n"},
	    {"between and after", "ant\nasp\n", "axe\nape\n",
	     "ant\nape\nasp\naxe\n"},
	    {"into an empty list", "ant\n", "zoo\n", "ant\nzoo\n"},
	    {"repeat dropped, first record unchanged", "bee 2\n", "Bee 5\nbee\n",
	     "<bee>\n"},
	    {"capital in the main file wins", "Bee\n", "bee 4\n", "Bee\n"},
	    {"unsorted main file: placed before the first greater word", "cz\nca\n",
	     "cb\n", "cb\ncz\nca\n"},
	    {"unsorted main file: a repeat past that point is not found",
	     "cz\nca\n", "ca\n", "ca\ncz\nca\n"},
	    {"same line rules", "ant\n", "\n1x\n asp\nAsp 3\n", "ant\n<Asp>\n"},
	    {"supplementary file without final newline", "ant\n", "bee\ncow",
	     "ant\nbee\ncow\n"},
	    {"Windows line ends", "dog\n", "dog\r\nant 2\r\n", "<ant>\ndog\n"},
	};
	expectListed(cases);
}

// 100,000 words merged into a list of 100,000: one insert after the other,
// each walking the list to its place, takes minutes of processor time and
// meets the bound; sorted and merged in one walk, a fraction of a second.
TEST(Loading, ALongSupplementaryFileIsMergedInOneWalk)
{
	const int half = 100000;
	auto word = [](int k) {
		std::string w = "a";
		for (int d = 0; d < 4; d++, k /= 26)
			w.insert(1, 1, (char)('a' + k % 26));
		return w + "\n";
	};
	std::string main, supp, all;
	for (int k = 0; k < 2 * half; k++) {
		all += word(k);
		if (k % 2 == 0)
			main += word(k);
	}
	for (int k = 2 * half - 1; k > 0; k -= 2) // from the greatest down
		supp += word(k) + word(k - 1);        // and a repeat of the list's
	WordDir dir;
	dir.writeMain(main);
	dir.writeSupp(supp);
	dir.limitCpu(20);
	RunResult r = dir.run({"-l", "a*"});
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(r.out == all) << "the merged list is not the words in order";
}

TEST(Loading, WithoutMainFileTheSupplementaryWordsAreSortedAndUnique)
{
	WordDir dir;
	dir.writeSupp("dog\ncat\ncow\ncat 3\nCow\nant\n");
	EXPECT_EQ(listAll(dir), "ant\ncat\ncow\ndog\n");
}

} // namespace
