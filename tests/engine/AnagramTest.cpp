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
	WordDir dir;
};

TEST_F(Anagram, WorkedExample)
{
	dir.writeMain(EXAMPLE_WORDS);
	expectCases(dir, {
	                     {{"-a", "Seat"}, EXAMPLE_ALL},
	                     {{"-a", "Seat", "1"}, EXAMPLE_ONE_WORD},
	                 });
}

TEST_F(Anagram, WordLimit)
{
	dir.writeMain(EXAMPLE_WORDS);
	const std::vector<Case> cases = {
	    {{"-a", "seat"}, EXAMPLE_ALL}, // missing: as many as letters
	    {{"-a", "seat", ""}, EXAMPLE_ALL},
	    {{"-a", "seat", "0"}, EXAMPLE_ALL},
	    {{"-a", "seat", "x2"}, EXAMPLE_ALL}, // no number counts as 0
	    {{"-a", "seat", "1"}, EXAMPLE_ONE_WORD},
	    {{"-a", "seat", "1st"}, EXAMPLE_ONE_WORD},
	    {{"-a", "seat", " 1"}, EXAMPLE_ONE_WORD},
	    {{"-a", "seat", "2"}, EXAMPLE_ALL},
	    {{"-a", "seat", "-1"}, EXAMPLE_ALL}, // negative: no limit
	    {{"-a", "seat", "99"}, EXAMPLE_ALL},
	    {{"-a", "", "2"}, ""},
	    {{"-a", ""}, ""},
	};
	expectCases(dir, cases);
}

TEST_F(Anagram, LimitCountsWords)
{
	dir.writeMain("a\n");
	const std::vector<Case> cases = {
	    {{"-a", "aaa", "2"}, ""},
	    {{"-a", "aaa", "3"}, "0    a a a \n"},
	    {{"-a", "aaa", "4"}, "0    a a a \n"},
	    {{"-a", "aaa", ""}, "0    a a a \n"},
	    {{"-a", "aaa", "-5"}, "0    a a a \n"},
	};
	expectCases(dir, cases);
}

TEST_F(Anagram, LettersAreReadAsLowerCaseAndBlanksAreIgnored)
{
	dir.writeMain(EXAMPLE_WORDS);
	expectCases(dir, {
	                     {{"-a", "SEAT"}, EXAMPLE_ALL},
	                     {{"-a", "sEaT"}, EXAMPLE_ALL},
	                     {{"-a", "se at"}, EXAMPLE_ALL},
	                     {{"-a", " seat "}, EXAMPLE_ALL},
	                     {{"-a", "s e a t"}, EXAMPLE_ALL},
	                 });
}

TEST_F(Anagram, OtherCharactersMustBeUsedUpLikeLetters)
{
	dir.writeMain("a\nb\na1\nit's\ncaf\xc3\xa9\nx-ray\n");
	const std::vector<Case> cases = {
	    {{"-a", "ab1"}, "0    a1 b \n"},
	    {{"-a", "ab2"}, ""},
	    {{"-a", "ab*"}, ""},
	    {{"-a", "'sti"}, "0    it's \n"},
	    {{"-a", "\xc3\xa9"
	            "fac"},
	     "0    caf\xc3\xa9 \n"},
	    {{"-a", "YAR-X"}, "0    x-ray \n"},
	    {{"-a", "ab "}, "0    a b \n"},
	};
	expectCases(dir, cases);
}

TEST_F(Anagram, CandidatesAndTheirRecords)
{
	auto anagrams = [](const char *letters) {
		return std::vector<std::string>{"-a", letters};
	};
	const std::vector<Case> cases = {
	    {anagrams("hsilop"), "0    Polish \n", "", 0,
	     "first record of a text wins", wordFiles("Polish\npolish 2\n", "")},
	    {anagrams("hsilop"), "2    <polish> \n", "", 0,
	     "first record of a text wins, other way",
	     wordFiles("polish 2\nPolish\n", "")},
	    {anagrams("polish"), "0    polish \n", "", 0, "merged repeat dropped",
	     wordFiles("polish\n", "Polish 3\n")},
	    {anagrams("mcdonald"), "", "", 0,
	     "upper case after the first letter never fits",
	     wordFiles("McDonald\n", "")},
	    {anagrams("aab"), "0    a a b \n", "", 0, "a word used twice",
	     wordFiles("a\nb\n", "")},
	    {anagrams("aab"), "5    <a> <a> b \n", "", 0,
	     "a word used twice, scores counted each time",
	     wordFiles("a 3\nb -1\n", "")},
	    {anagrams("ab"), "-4   a b \n0    ab \n", "", 0,
	     "a negative score lowers the total", wordFiles("ab\nb -4\na\n", "")},
	    {anagrams("a"), "12345 <a> \n", "", 0, "a wide total takes its room",
	     wordFiles("a 12345\n", "")},
	    {anagrams("taozo"), "0    at zoo \n", "", 0,
	     "order is by text, first letters a to z",
	     wordFiles("to\nat\nzoo\n", "")},
	    {anagrams("tbaab"), "0    ab bat \n0    ab tab \n", "", 0,
	     "unsorted lists are sorted as candidates",
	     wordFiles("tab\nbat\nab\n", "")},
	    {anagrams("dog"), "", "", 0, "no candidate", wordFiles("cat\n", "")},
	};
	expectCases(cases);
}

TEST_F(Anagram, LongLinesArePrintedWhole)
{
	dir.writeMain("a 1\n");
	std::string line = "119  ";
	for (int i = 0; i < 119; i++)
		line += "<a> ";
	line += "\n";
	expectCases(dir, {{{"-a", std::string(119, 'a'), "-1"}, line}});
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
