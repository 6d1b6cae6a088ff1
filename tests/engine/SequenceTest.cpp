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
	const std::vector<Expected> cases = {
	    {{"tea"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"TEA"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"teae"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\ntee\n"},
	    {{"a"}, "a\n"},
	    {{"at"}, "at\na\nta\n"},
	    {{"e"}, ""},
	    {{"its"}, ""}, // the apostrophe cannot come from letters
	    {{""}, ""},
	};
	expectRuns(dir, "-s", cases);
}

TEST_F(Sequence, MaskFiltersTheWords)
{
	const std::vector<Expected> cases = {
	    {{"tea", ""}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"tea", "*"}, "ate\nat\na\neta\neat\n<Eta>\ntea\nta\n"},
	    {{"tea", "t*"}, "tea\nta\n"},
	    {{"tea", "++"}, "at\nta\n"},
	    {{"tea", "*A"}, "a\neta\n<Eta>\ntea\nta\n"},
	    {{"tea", "*+a"}, "eta\n<Eta>\ntea\nta\n"},
	    {{"tea", "x*"}, ""},
	};
	expectRuns(dir, "-s", cases);
}

TEST_F(Sequence, BadSequenceOrMaskGivesOneMessage)
{
	const std::vector<Expected> cases = {
	    {{"te1"}, "Invalid character (1)\n"},
	    {{"t a"}, "Invalid character ( )\n"},
	    {{"T-1"}, "Invalid character (-)\n"},
	    {{"ta'"}, "Invalid character (')\n"},
	    {{"t\xc3\xa9"}, "Invalid character (\xc3)\n"},
	    {{"t1", "?"}, "Invalid character (1)\n"}, // mask then not checked
	    {{"tea", "t1"}, "Invalid character (1) in mask\n"},
	    {{"tea", "t a"}, "Invalid character ( ) in mask\n"},
	};
	expectRuns(dir, "-s", cases, 1);
	// An empty sequence answers nothing: its mask is not looked at.
	expectRuns(dir, "-s", {{{"", "?"}, ""}});
}

TEST(SequenceWords, BothRecordsOfARepeatedTextArePrinted)
{
	WordDir dir;
	dir.writeMain("Polish 3\npolish\n");
	EXPECT_EQ(dir.run({"-s", "HSILOPX"}).out, "<Polish>\npolish\n");
}

TEST(SequenceWords, MergedWordsComeInTheirSortedPlace)
{
	WordDir dir;
	dir.writeMain("rat\ntar\n");
	dir.writeSupp("art\nrta\n");
	EXPECT_EQ(dir.run({"-s", "tar"}).out, "art\nrat\nrta\ntar\n");
}

} // namespace
