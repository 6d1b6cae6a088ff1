// Loading the two word files: which lines make entries, how the word and
// its score are read, and how the supplementary words are merged into the
// first-letter lists. Each case lists the whole dictionary with "-l" and an
// empty mask, which prints the lists a to z in list order; scores show as
// angle brackets there, and as totals in "-a" lines.
#include "WordmillRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Lists the whole dictionary.
const std::vector<std::string> ALL = {"-l", ""};

TEST(Loading, EntryLinesOfTheMainFile)
{
	const std::string tooLong(30, 'w');
	const std::string longest(29, 'w');
	const std::vector<Case> cases = {
	    {ALL, "apple\nbee\n", "", 0, "not a letter first",
	     wordFiles("apple\n\n Banana\n1abc\n-dash\n'quote\n\xc3\xa9t\xc3\xa9\n"
	               "bee\n")},
	    {ALL, "ant\nbee\nbat\nbat\nzoo\n", "", 0,
	     "file order within a letter, lists a to z",
	     wordFiles("zoo\nbee\nant\nbat\nbat\n")},
	    {ALL, "cat\nc\rab\r\n<dog>\nemu\n", "", 0, "Windows line ends",
	     wordFiles("cat\r\ndog 3\r\nc\rab\r\r\nemu\r")},
	    {ALL, "ant\nbeetle\n", "", 0, "last line without newline",
	     wordFiles("ant\nbeetle")},
	    {ALL, "caf\xc3\xa9\nit's\nMcDonald\nx-ray\n", "", 0,
	     "only the first character is lowered",
	     wordFiles("McDonald\nit's\nx-ray\ncaf\xc3\xa9\n")},
	    {ALL, "<ab>\nac\nad\n<ae>\n<af>\nag\nah\t5\n", "", 0, "score forms",
	     wordFiles("ab 12abc\nac -3\nad \nae  7\naf +4\nag x9\nah\t5\n")},
	    {ALL, "<Paris>\nparis\n", "", 0, "capital and score",
	     wordFiles("Paris 2\nparis\n")},
	    {ALL, longest + "\n", "", 0, "29 characters kept, 30 skipped",
	     wordFiles(tooLong + "\n" + longest + "\n")},
	    {ALL, "<zed>\n", "", 0, "a long score part does not matter",
	     wordFiles("zed 7 " + std::string(200, 'x') + "\n")},
	    {ALL, "ok\n", "", 0, "a long line is one line, not several",
	     wordFiles(std::string(100, 'q') + " 1 " + std::string(100, 'y') +
	               "\n" + std::string(150, 'r') + "\nok\n")},
	    {ALL, "go\nok\n", "", 0, "NUL bytes",
	     wordFiles(std::string("\0bad\ngo\0od\nok\n", 13))},
	    // longer than one read: only the start of a line is kept
	    {ALL, "ant\n<bee>\ncow\n", "", 0,
	     "a huge line keeps its word and score",
	     wordFiles("ant\nbee 4 " + std::string(300000, 'x') + "\ncow\n")},
	    {ALL, "ok\n", "", 0, "a huge line without a word",
	     wordFiles(std::string(300000, 'q') + "\nok")},
	};
	expectCases(cases);
}

// A look-up writes its lines as it reads them only when the file keeps
// list order; a word out of that order anywhere, here at and around where
// one read of the file ends and the next begins, puts it back in its list.
TEST(Loading, AWordOutOfListOrderLateInTheFileKeepsItsPlace)
{
	std::string fill;
	for (int k = 0; k < 21800; k++)
		fill += "be\n";
	std::string lines = "ate\n" + fill;
	std::vector<Case> cases;
	for (size_t at : {65535, 65536, 65537}) {
		// a first line of at - 21800 * 3 - 1 bytes, newline included
		std::string first = "b" + std::string(at - 65402, 'e') + "\n";
		for (const char *mask : {"", "*e", "*e*", "+++"})
			cases.push_back({{"-l", mask},
			                 mask[0] == '+' ? "ate\n" : lines,
			                 "",
			                 0,
			                 "out of order at byte " + std::to_string(at),
			                 wordFiles(first + fill + "ate\n")});
	}
	expectCases(cases);
}

// Lines written as read: the memory of a look-up that prints every word
// stays that of one that prints none, however long the list.
TEST(Loading, ALookUpInListOrderHoldsNoList)
{
	std::string words;
	for (int k = 0; k < 400000; k++) { // 8 MB
		std::string w = "a";
		for (int d = 0, v = k; d < 5; d++, v /= 26)
			w += (char)('a' + v % 26);
		words += w + std::string(13, 's') + "\n";
	}
	WordDir dir;
	dir.writeMain(words);
	int null = open("/dev/null", O_WRONLY);
	ASSERT_GE(null, 0);
	long none = dir.runTo(null, {"-l", "*qzqzq"}).peakKb;
	for (const char *mask : {"", "*s", "a*"}) {
		RunResult r = dir.runTo(null, {"-l", mask});
		EXPECT_EQ(r.status, 0);
		EXPECT_LT(r.peakKb - none, 1024) << mask;
	}
	close(null);
}

TEST(Loading, ScoresAddUpInAnagramLines)
{
	WordDir dir;
	dir.writeMain(
	    "ab 12abc\nac -3\nad \nae +4\nbe 2147483648\nbf -99999999999\n");
	const std::vector<Case> cases = {
	    {{"-a", "ab"}, "12   <ab> \n"},       {{"-a", "ac"}, "-3   ac \n"},
	    {{"-a", "ad"}, "0    ad \n"},         {{"-a", "ae"}, "4    <ae> \n"},
	    {{"-a", "be"}, "2147483647 <be> \n"}, // held inside an int
	    {{"-a", "bf"}, "-2147483648 bf \n"},
	};
	expectCases(dir, cases);
}

TEST(Loading, SupplementaryWordsAreMergedIntoPlace)
{
	const std::vector<Case> cases = {
	    {ALL, "bat\nbee\nbug\n", "", 0, "before every word of its list",
	     wordFiles("bee\nbug\n", "bat\n")},
	    {ALL, "ant\nape\nasp\naxe\n", "", 0, "between and after",
	     wordFiles("ant\nasp\n", "axe\nape\n")},
	    {ALL, "ant\nzoo\n", "", 0, "into an empty list",
	     wordFiles("ant\n", "zoo\n")},
	    {ALL, "<bee>\n", "", 0, "repeat dropped, first record unchanged",
	     wordFiles("bee 2\n", "Bee 5\nbee\n")},
	    {ALL, "Bee\n", "", 0, "capital in the main file wins",
	     wordFiles("Bee\n", "bee 4\n")},
	    {ALL, "cb\ncz\nca\n", "", 0,
	     "unsorted main file: placed before the first greater word",
	     wordFiles("cz\nca\n", "cb\n")},
	    {ALL, "ca\ncz\nca\n", "", 0,
	     "unsorted main file: a repeat past that point is not found",
	     wordFiles("cz\nca\n", "ca\n")},
	    {ALL, "ant\n<Asp>\n", "", 0, "same line rules",
	     wordFiles("ant\n", "\n1x\n asp\nAsp 3\n")},
	    {ALL, "ant\nbee\ncow\n", "", 0,
	     "supplementary file without final newline",
	     wordFiles("ant\n", "bee\ncow")},
	    {ALL, "<ant>\ndog\n", "", 0, "Windows line ends",
	     wordFiles("dog\n", "dog\r\nant 2\r\n")},
	};
	expectCases(cases);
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
	expectCases(dir, {{ALL, "ant\ncat\ncow\ndog\n"}});
}

} // namespace
