// Words in a letter sequence (-s): the bag-of-letters test, the optional
// mask, the order of the output, and the messages for a bad sequence or
// mask.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// File order differs from byte order on purpose: output follows the lists.
const char WORDS[] = "tea\n"
                     "ta\n"
                     "tee\n"
                     "ate\n"
                     "at\n"
                     "a\n"
                     "eta\n"
                     "eat\n"
                     "Eta 2\n"
                     "it's\n"
                     "tEa\n";

class Sequence : public ::testing::Test {
protected:
	void SetUp() override { dir.writeMain(WORDS); }
	WordDir dir;
};

TEST_F(Sequence, WordsSpelledFromSomeOfTheLetters)
{
	const std::vector<Case> cases = {
	    {{"-s", "tea"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"-s", "TEA"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"-s", "teae"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\ntee\n"},
	    {{"-s", "a"}, "a\n"},
	    {{"-s", "at"}, "at\na\nta\n"},
	    {{"-s", "e"}, ""},
	    {{"-s", "its"}, ""}, // the apostrophe cannot come from letters
	    {{"-s", ""}, ""},
	};
	expectCases(dir, cases);
}

TEST_F(Sequence, MaskFiltersTheWords)
{
	const std::vector<Case> cases = {
	    {{"-s", "tea", ""}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"-s", "tea", "*"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"-s", "tea", "t*"}, "tea\nta\n"},
	    {{"-s", "tea", "++"}, "at\nta\n"},
	    {{"-s", "tea", "*A"}, "a\neta\n<Eta>\ntea\nta\n"},
	    {{"-s", "tea", "*+a"}, "eta\n<Eta>\ntea\nta\n"},
	    {{"-s", "tea", "x*"}, ""},
	};
	expectCases(dir, cases);
}

TEST_F(Sequence, BadSequenceOrMaskGivesOneMessage)
{
	const std::vector<Case> cases = {
	    {{"-s", "te1"}, "Invalid character (1)\n", "", 1},
	    {{"-s", "t a"}, "Invalid character ( )\n", "", 1},
	    {{"-s", "T-1"}, "Invalid character (-)\n", "", 1},
	    {{"-s", "ta'"}, "Invalid character (')\n", "", 1},
	    {{"-s", "t\xc3\xa9"}, "Invalid character (\xc3)\n", "", 1},
	    // the mask then not checked
	    {{"-s", "t1", "?"}, "Invalid character (1)\n", "", 1},
	    {{"-s", "tea", "t1"}, "Invalid character (1) in mask\n", "", 1},
	    {{"-s", "tea", "t a"}, "Invalid character ( ) in mask\n", "", 1},
	    // an empty sequence answers nothing: its mask is not looked at
	    {{"-s", "", "?"}, ""},
	};
	expectCases(dir, cases);
}

TEST(SequenceWords, BothRecordsOfARepeatedTextArePrinted)
{
	WordDir dir;
	dir.writeMain("Polish 3\npolish\n");
	expectCases(dir, {{{"-s", "HSILOPX"}, "<Polish>\npolish\n"}});
}

TEST(SequenceWords, MergedWordsComeInTheirSortedPlace)
{
	WordDir dir;
	dir.writeMain("rat\ntar\n");
	dir.writeSupp("art\nrta\n");
	expectCases(dir, {{{"-s", "tar"}, "art\nrat\nrta\ntar\n"}});
}

} // namespace
