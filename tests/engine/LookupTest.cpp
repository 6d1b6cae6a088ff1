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
	const std::vector<Case> cases = {
	    {{"-l", "*"}, ALL},
	    {{"-l", ""}, ALL},
	    {{"-l", "+"}, "a\nb\n"},
	    {{"-l", "++"}, "ab\nbc\n"},
	    {{"-l", "abc"}, "abc\n"},
	    {{"-l", "ab*"}, "ab\nabc\n<Abcd>\n"},
	    {{"-l", "*abc"}, "aabc\nabc\nxabc\n"},
	    {{"-l", "*ology"}, "biology\nOlogy\n<zoology>\n"},
	    {{"-l", "*bc*"}, "aabc\nabc\n<Abcd>\nbc\nxabc\n"},
	    {{"-l", "*a+c"}, "aabc\nabc\nxabc\n"},
	    {{"-l", "*a*c"}, "aabc\nabc\nxabc\n"},
	    // wildcard forms that fit every word
	    {{"-l", "*+"}, ALL},
	    {{"-l", "+*"}, ALL},
	    {{"-l", "**+"}, ALL},
	    {{"-l", "*+*"}, ALL},
	    {{"-l", "**"}, ALL},
	    // a star before a run of pluses moves behind it
	    {{"-l", "*++"},
	     "aabc\nab\nabc\n<Abcd>\nbc\nbiology\nOlogy\npolish\n<Polish>\nxabc\n<"
	     "zoology>\n"},
	    {{"-l", "*++c"}, "aabc\nabc\nxabc\n"},
	    {{"-l", "+*c"}, "aabc\nabc\nbc\nxabc\n"},
	    {{"-l", "p+++s+"}, "polish\n<Polish>\n"},
	    {{"-l", "+o*"}, "polish\n<Polish>\n<zoology>\n"},
	    {{"-l", "q*"}, ""},
	    {{"-l", "abcde"}, ""},
	};
	expectCases(dir, cases);
}

// Words that fit only when a "*" takes more than up to the first place
// where the letters after it occur.
TEST(LookupWords, AStarTakesAsMuchAsTheWordNeeds)
{
	WordDir dir;
	dir.writeMain("aabc\nbanana\nmississippi\nsalad\nsaladbar\n");
	const std::vector<Case> cases = {
	    {{"-l", "*a+"}, "salad\nsaladbar\n"},
	    {{"-l", "*an+"}, "banana\n"},
	    {{"-l", "*a+c"}, "aabc\n"},
	    {{"-l", "*ss+p*"}, "mississippi\n"},
	    {{"-l", "*s+s*i"}, "mississippi\n"},
	    {{"-l", "*a+a+"}, "salad\n"},
	    {{"-l", "s*a+*r"}, "saladbar\n"},
	    {{"-l", "*na"}, "banana\n"},
	    {{"-l", "*a+b*"}, "aabc\nsaladbar\n"},
	    {{"-l", "*a+z*"}, ""},
	    {{"-s", "dalas", "*a+"}, "salad\n"},
	};
	expectCases(dir, cases);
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
	const std::vector<Case> cases = {
	    {{"-l", "a-b"}, "Invalid character (-) in mask\n", "", 1},
	    {{"-l", "ab1"}, "Invalid character (1) in mask\n", "", 1},
	    {{"-l", "a b"}, "Invalid character ( ) in mask\n", "", 1},
	    {{"-l", "*#x"}, "Invalid character (#) in mask\n", "", 1},
	    {{"-l", "x.y!"}, "Invalid character (.) in mask\n", "", 1},
	    {{"-l", "\xe9"}, "Invalid character (\xe9) in mask\n", "", 1},
	};
	expectCases(dir, cases);
}

TEST(LookupWords, UpperCaseAfterTheFirstLetterIsCoveredOnlyByWildcards)
{
	WordDir dir;
	dir.writeMain("McDonald\nmcdonald\n");
	expectCases(dir, {
	                     {{"-l", "mcdonald"}, "mcdonald\n"},
	                     {{"-l", "mc+onald"}, "McDonald\nmcdonald\n"},
	                     {{"-l", "*d"}, "McDonald\nmcdonald\n"},
	                 });
}

TEST(LookupWords, AWordStoredTwiceIsListedTwice)
{
	WordDir dir;
	dir.writeMain("bee\nbee 2\n");
	expectCases(dir, {{{"-l", "bee"}, "bee\n<bee>\n"}});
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
	const std::vector<Case> cases = {
	    {{"-l", "*ology"}, "<biology>\nOntology\nzoology\n"},
	    {{"-l", "*olog+"}, "<biology>\nOntology\nzoology\n"},
	    {{"-l", "zoo*"}, "zoology\n"},
	    {{"-l", "*cab*"}, "Cabbage\n"},
	    {{"-l", "onto*"}, "Ontology\n"},
	    {{"-l", "*ontology"}, "Ontology\n"},
	    // a rare letter looked for, at the word's start, end or anywhere
	    {{"-l", "z*"}, "zoology\n"},
	    {{"-l", "*y"}, "<biology>\nOntology\nzoology\n"},
	    {{"-l", "c+bb*"}, "Cabbage\n"},
	    {{"-l", "*z*"}, "zoology\n"},
	    {{"-l", "+++++++"}, "<biology>\nCabbage\nzoology\n"},
	};
	expectCases(dir, cases);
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
	expectCases(dir, {
	                     {{"-l", "*b*"}, "cbb\ncab\n"},
	                     {{"-s", "cabb"}, "cbb\ncab\n"},
	                 });
}

} // namespace
