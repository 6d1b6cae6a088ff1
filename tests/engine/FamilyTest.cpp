// -H and the player's HIDE: a word hidden with every form of it, a "+word"
// line keeping a word (and its forms) that HIDE or the shipped list would
// hide. The spelling rules of the forms, one row each.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The word files of a case: these words, and HIDE.
std::function<void(WordDir &)> withHide(const std::string &words,
                                        const std::string &hide)
{
	return [words, hide](WordDir &dir) {
		dir.writeMain(words);
		writeFile(dir.path() + "/.dictionary/HIDE", hide);
	};
}

TEST(Family, HideTakesEveryFormAndKeepsWhatItIsTold)
{
	const std::vector<std::string> all = {"-H", "-l", "*"};
	const std::string bats = "bat\nbat's\nbats\nbatted\nbatting\nbatter\n"
	                         "batters\nbated\nbate\nbath\nbaths\nbatty\n";
	expectCases({
	    {all, "bate\nbath\nbaths\nbatty\n", "", 0,
	     "bat: -s, -'s, -ed, doubled or not", withHide(bats, "Bat\n")},
	    {{"-l", "*"}, bats, "", 0, "without -H", withHide(bats, "bat\n")},
	    {all, "batter\nbatters\nbate\nbath\nbaths\nbatty\n", "", 0,
	     "+batter keeps batter and batters", withHide(bats, "bat\n+batter\n")},
	    {all, "bath\n", "", 0, "+ and a word HIDE lacks keeps nothing",
	     withHide("bath\nbaths\n", "baths 3\n+bats\n")},
	    {all, "hat\nhatting\n", "", 0, "hate: -d, -r, -ing for the e",
	     withHide("hat\nhate\nhated\nhates\nhating\nhater\nhaters\nhatting\n",
	              "hate\n")},
	    {all, "coy\n", "", 0, "cry: -ies, -ied, -ier, -ying",
	     withHide("cry\ncries\ncried\ncrier\ncriers\ncrying\ncoy\n", "cry\n")},
	    {all, "boxxed\n", "", 0, "box: -es, no x doubled",
	     withHide("box\nboxes\nboxed\nboxing\nboxer\nboxxed\n", "box\n")},
	    {all, "churchs\n", "", 0, "church: -es after ch",
	     withHide("church\nchurches\nchurchs\n", "CHURCH\n")},
	    {all, "plaies\n", "", 0, "a y after a vowel stays",
	     withHide("play\nplays\nplayed\nplaies\n", "play\n")},
	});
}

} // namespace
