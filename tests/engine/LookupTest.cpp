// The pattern look-up (-l): the mask check with its message and the
// reordering of "*+", the matcher that finds every word a mask fits, and
// the way a found word is written.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Lists a to z; within a list file order, which here is also byte order.
const char WORDS[] = "a\n"
                     "aabc\n"
                     "ab\n"
                     "abc\n"
                     "Abcd 4\n"
                     "b\n"
                     "bc\n"
                     "biology\n"
                     "Ology\n"
                     "polish\n"
                     "Polish 3\n"
                     "xabc\n"
                     "zoology 1\n";

const char ALL[] = "a\naabc\nab\nabc\n<Abcd>\nb\nbc\nbiology\nOlogy\npolish\n<"
                   "Polish>\nxabc\n<zoology>\n";

class Lookup : public ::testing::Test {
protected:
	void SetUp() override { dir.writeMain(WORDS); }
	WordDir dir;
};

TEST_F(Lookup, MasksSelectTheWordsTheyFit)
{
	const std::vector<Expected> cases = {
	    {{"*"}, ALL},
	    {{""}, ALL},
	    {{"+"}, "a\nb\n"},
	    {{"++"}, "ab\nbc\n"},
	    {{"abc"}, "abc\n"},
	    {{"ab*"}, "ab\nabc\n<Abcd>\n"},
	    {{"*abc"}, "aabc\nabc\nxabc\n"},
	    {{"*ology"}, "biology\nOlogy\n<zoology>\n"},
	    {{"*bc*"}, "aabc\nabc\n<Abcd>\nbc\nxabc\n"},
	    {{"*a+c"}, "aabc\nabc\nxabc\n"},
	    {{"*a*c"}, "aabc\nabc\nxabc\n"},
	    // wildcard forms that fit every word
	    {{"*+"}, ALL},
	    {{"+*"}, ALL},
	    {{"**+"}, ALL},
	    {{"*+*"}, ALL},
	    {{"**"}, ALL},
	    // a star before a run of pluses moves behind it
	    {{"*++"},
	     "aabc\nab\nabc\n<Abcd>\nbc\nbiology\nOlogy\npolish\n<Polish>\nxabc\n<"
	     "zoology>\n"},
	    {{"*++c"}, "aabc\nabc\nxabc\n"},
	    {{"+*c"}, "aabc\nabc\nbc\nxabc\n"},
	    {{"p+++s+"}, "polish\n<Polish>\n"},
	    {{"+o*"}, "polish\n<Polish>\n<zoology>\n"},
	    {{"q*"}, ""},
	    {{"abcde"}, ""},
	};
	expectRuns(dir, "-l", cases);
}

// Words that fit only when a "*" takes more than up to the first place
// where the letters after it occur.
TEST(LookupWords, AStarTakesAsMuchAsTheWordNeeds)
{
	WordDir dir;
	dir.writeMain("aabc\nbanana\nmississippi\nsalad\nsaladbar\n");
	const std::vector<Expected> cases = {
	    {{"*a+"}, "salad\nsaladbar\n"},
	    {{"*an+"}, "banana\n"},
	    {{"*a+c"}, "aabc\n"},
	    {{"*ss+p*"}, "mississippi\n"},
	    {{"*s+s*i"}, "mississippi\n"},
	    {{"*a+a+"}, "salad\n"},
	    {{"s*a+*r"}, "saladbar\n"},
	    {{"*na"}, "banana\n"},
	    {{"*a+b*"}, "aabc\nsaladbar\n"},
	    {{"*a+z*"}, ""},
	};
	expectRuns(dir, "-l", cases);
	EXPECT_EQ(dir.run({"-s", "dalas", "*a+"}).out, "salad\n");
}

TEST_F(Lookup, UpperCaseMasksActAsLowerCase)
{
	for (const char *mask : {"*ABC", "AB*", "P+++S+", "*A+C"}) {
		std::string lowered = mask;
		for (char &ch : lowered)
			ch = (char)tolower((unsigned char)ch);
		EXPECT_EQ(dir.run({"-l", mask}).out, dir.run({"-l", lowered}).out)
		    << mask;
	}
}

TEST_F(Lookup, InvalidMaskGivesOnlyTheMessage)
{
	const std::vector<Expected> cases = {
	    {{"a-b"}, "Invalid character (-) in mask\n"},
	    {{"ab1"}, "Invalid character (1) in mask\n"},
	    {{"a b"}, "Invalid character ( ) in mask\n"},
	    {{"*#x"}, "Invalid character (#) in mask\n"},
	    {{"x.y!"}, "Invalid character (.) in mask\n"},
	    {{"\xe9"}, "Invalid character (\xe9) in mask\n"},
	};
	expectRuns(dir, "-l", cases, 1);
}

TEST(LookupWords, UpperCaseAfterTheFirstLetterIsCoveredOnlyByWildcards)
{
	WordDir dir;
	dir.writeMain("McDonald\nmcdonald\n");
	EXPECT_EQ(dir.run({"-l", "mcdonald"}).out, "mcdonald\n");
	EXPECT_EQ(dir.run({"-l", "mc+onald"}).out, "McDonald\nmcdonald\n");
	EXPECT_EQ(dir.run({"-l", "*d"}).out, "McDonald\nmcdonald\n");
}

TEST(LookupWords, AWordStoredTwiceIsListedTwice)
{
	WordDir dir;
	dir.writeMain("bee\nbee 2\n");
	EXPECT_EQ(dir.run({"-l", "bee"}).out, "bee\n<bee>\n");
}

// A file far longer than one read: a word that straddles the boundary
// between two reads, and a word written with a capital, are found whether
// or not a mask lets lines be passed over unread.
TEST(LookupWords, LongFilesAreSearchedAcrossReads)
{
	std::string words;
	for (int i = 0; i < 13105; i++)
		words += "aaaa\n";
	words += "aaaaa\n"; // zoology starts at byte 65531
	words += "zoology\nCabbage\nbiology 2\n";
	for (int i = 0; i < 20000; i++)
		words += "ab\n";
	words += "Ontology";
	WordDir dir;
	dir.writeMain(words);
	const std::vector<Expected> cases = {
	    {{"*ology"}, "<biology>\nOntology\nzoology\n"},
	    {{"*olog+"}, "<biology>\nOntology\nzoology\n"},
	    {{"zoo*"}, "zoology\n"},
	    {{"*cab*"}, "Cabbage\n"},
	    {{"onto*"}, "Ontology\n"},
	    {{"*ontology"}, "Ontology\n"},
	    // a rare letter looked for, at the word's start, end or anywhere
	    {{"z*"}, "zoology\n"},
	    {{"*y"}, "<biology>\nOntology\nzoology\n"},
	    {{"c+bb*"}, "Cabbage\n"},
	    {{"*z*"}, "zoology\n"},
	    {{"+++++++"}, "<biology>\nCabbage\nzoology\n"},
	};
	expectRuns(dir, "-l", cases);
	std::string all = dir.run({"-l", "*"}).out;
	EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 13106 + 20004);
}

// The merged word lands before czz, the first greater word, although czz
// itself fits neither mask: skipping non-fitting words while loading must
// not move it behind cab.
TEST(LookupWords, MergedWordsKeepTheirPlaceWhateverTheMask)
{
	WordDir dir;
	dir.writeMain("czz\ncab\n");
	dir.writeSupp("cbb\n");
	EXPECT_EQ(dir.run({"-l", "*b*"}).out, "cbb\ncab\n");
	EXPECT_EQ(dir.run({"-s", "cabb"}).out, "cbb\ncab\n");
}

} // namespace
