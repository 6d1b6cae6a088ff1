// The anagram search (-a) through the command line: the worked example,
// the word limit, how the letters are read, which records become
// candidates, and the form of a line.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const char EXAMPLE_WORDS[] =
    "a\nas\nat\neast\neat\neats\nSate\nsea\nseat\nset 2\nta\ntea\nteas\n";

const char EXAMPLE_ALL[] = "2    a <set> \n"
                           "0    east \n"
                           "0    eats \n"
                           "0    Sate \n"
                           "0    seat \n"
                           "0    teas \n";

const char EXAMPLE_ONE_WORD[] = "0    east \n"
                                "0    eats \n"
                                "0    Sate \n"
                                "0    seat \n"
                                "0    teas \n";

class Anagram : public ::testing::Test {
protected:
	RunResult anagrams(const std::vector<std::string> &operands)
	{
		std::vector<std::string> args = {"-a"};
		args.insert(args.end(), operands.begin(), operands.end());
		RunResult r = dir.run(args);
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(r.status, 0);
		return r;
	}
	WordDir dir;
};

TEST_F(Anagram, WorkedExample)
{
	dir.writeMain(EXAMPLE_WORDS);
	EXPECT_EQ(anagrams({"Seat"}).out, EXAMPLE_ALL);
	EXPECT_EQ(anagrams({"Seat", "1"}).out, EXAMPLE_ONE_WORD);
}

TEST_F(Anagram, WordLimit)
{
	dir.writeMain(EXAMPLE_WORDS);
	const std::vector<Expected> cases = {
	    {{"seat"}, EXAMPLE_ALL}, // missing: as many as letters
	    {{"seat", ""}, EXAMPLE_ALL},
	    {{"seat", "0"}, EXAMPLE_ALL},
	    {{"seat", "x2"}, EXAMPLE_ALL}, // no number counts as 0
	    {{"seat", "1"}, EXAMPLE_ONE_WORD},
	    {{"seat", "1st"}, EXAMPLE_ONE_WORD},
	    {{"seat", " 1"}, EXAMPLE_ONE_WORD},
	    {{"seat", "2"}, EXAMPLE_ALL},
	    {{"seat", "-1"}, EXAMPLE_ALL}, // negative: no limit
	    {{"seat", "99"}, EXAMPLE_ALL},
	    {{"", "2"}, ""},
	    {{""}, ""},
	};
	expectRuns(dir, "-a", cases);
}

TEST_F(Anagram, LimitCountsWords)
{
	dir.writeMain("a\n");
	const std::vector<Expected> cases = {
	    {{"aaa", "2"}, ""},
	    {{"aaa", "3"}, "0    a a a \n"},
	    {{"aaa", "4"}, "0    a a a \n"},
	    {{"aaa", ""}, "0    a a a \n"},
	    {{"aaa", "-5"}, "0    a a a \n"},
	};
	expectRuns(dir, "-a", cases);
}

TEST_F(Anagram, LettersAreReadAsLowerCaseAndBlanksAreIgnored)
{
	dir.writeMain(EXAMPLE_WORDS);
	for (const char *letters : {"SEAT", "sEaT", "se at", " seat ", "s e a t"})
		EXPECT_EQ(anagrams({letters}).out, EXAMPLE_ALL) << letters;
}

TEST_F(Anagram, OtherCharactersMustBeUsedUpLikeLetters)
{
	dir.writeMain("a\nb\na1\nit's\ncaf\xc3\xa9\nx-ray\n");
	const std::vector<Expected> cases = {
	    {{"ab1"}, "0    a1 b \n"},
	    {{"ab2"}, ""},
	    {{"ab*"}, ""},
	    {{"'sti"}, "0    it's \n"},
	    {{"\xc3\xa9"
	      "fac"},
	     "0    caf\xc3\xa9 \n"},
	    {{"YAR-X"}, "0    x-ray \n"},
	    {{"ab "}, "0    a b \n"},
	};
	expectRuns(dir, "-a", cases);
}

TEST_F(Anagram, CandidatesAndTheirRecords)
{
	const struct {
		const char *name;
		const char *main;
		const char *supp;
		const char *letters;
		const char *out;
	} cases[] = {
	    {"first record of a text wins", "Polish\npolish 2\n", "", "hsilop",
	     "0    Polish \n"},
	    {"first record of a text wins, other way", "polish 2\nPolish\n", "",
	     "hsilop", "2    <polish> \n"},
	    {"merged repeat dropped", "polish\n", "Polish 3\n", "polish",
	     "0    polish \n"},
	    {"upper case after the first letter never fits", "McDonald\n", "",
	     "mcdonald", ""},
	    {"a word used twice", "a\nb\n", "", "aab", "0    a a b \n"},
	    {"a word used twice, scores counted each time", "a 3\nb -1\n", "",
	     "aab", "5    <a> <a> b \n"},
	    {"a negative score lowers the total", "ab\nb -4\na\n", "", "ab",
	     "-4   a b \n0    ab \n"},
	    {"a wide total takes its room", "a 12345\n", "", "a", "12345 <a> \n"},
	    {"order is by text, first letters a to z", "to\nat\nzoo\n", "", "taozo",
	     "0    at zoo \n"},
	    {"unsorted lists are sorted as candidates", "tab\nbat\nab\n", "",
	     "tbaab", "0    ab bat \n0    ab tab \n"},
	    {"no candidate", "cat\n", "", "dog", ""},
	};
	for (const auto &c : cases) {
		WordDir d;
		d.writeMain(c.main);
		d.writeSupp(c.supp);
		RunResult r = d.run({"-a", c.letters});
		EXPECT_EQ(r.out, c.out) << c.name;
	}
}

TEST_F(Anagram, LongLinesArePrintedWhole)
{
	dir.writeMain("a 1\n");
	std::string line = "119  ";
	for (int i = 0; i < 119; i++)
		line += "<a> ";
	line += "\n";
	EXPECT_EQ(anagrams({std::string(119, 'a'), "-1"}).out, line);
}

// The longest operands, blanks or letters, without a word limit: the walk
// goes as deep as the operand is long, and a list for every level it goes
// down took memory in proportion to the depth times the candidates (here
// over 50,000, and some 100 MB). The runs are stopped after two seconds of
// processor time, long after the walk first went that deep.
TEST(AnagramMemory, TheLongestOperandsStayWithinTheirBound)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "AddressSanitizer's own memory hides the engine's";
#endif
	std::string words;
	for (int len = 1; len <= 6; len++) {
		int count = 1;
		for (int k = 0; k < len; k++)
			count *= 6;
		for (int n = 0; n < count; n++) {
			std::string w;
			for (int k = 0, v = n; k < len; k++, v /= 6)
				w += (char)('a' + v % 6);
			words += w + "\n";
		}
	}
	WordDir dir;
	dir.writeMain(words);
	dir.limitCpu(2);
	int null = open("/dev/null", O_WRONLY);
	ASSERT_GE(null, 0);
	std::string letters;
	for (int k = 0; k < 119; k++)
		letters += (char)('a' + k % 6);
	// What a run takes before its search grows, so that an emulator's own
	// memory (the ARM builds' tests run under qemu) is not counted.
	long base = dir.runTo(null, {"-a", "a"}).peakKb;
	for (const std::string &operand : {std::string(119, '?'), letters}) {
		RunResult r = dir.runTo(null, {"-a", operand});
		EXPECT_EQ(r.err, "") << operand;
		EXPECT_LT(r.peakKb - base, 16 * 1024) << operand << ", from " << base;
	}
	close(null);
}

} // namespace
