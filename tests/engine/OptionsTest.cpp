// The options before the search option through the command line: blank
// tiles, -m, -n, -L, -w and -d, alone and together, on the worked example's
// words with a capital, scores and supplementary words; the values they
// refuse; and the installed word files that a run outside any run folder
// reads.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const char MAIN_WORDS[] =
    "a\nas\nat\neast\neat\neats\nSate\nsea\nseat\nset 2\nta\ntea\nteas\n";
// Merged: Asea after as, sat before Sate.
const char SUPP_WORDS[] = "Asea\nsat 3\n";

class Options : public ::testing::Test {
protected:
	void SetUp() override
	{
		dir.writeMain(MAIN_WORDS);
		dir.writeSupp(SUPP_WORDS);
	}
	WordDir dir;
};

TEST_F(Options, WordsOfLookUpAndSequence)
{
	const std::vector<Case> cases = {
	    {{"-l", "?e?"}, "sea\n<set>\ntea\n"}, // ? is +
	    {{"-l", "*?"},
	     "a\nas\nAsea\nat\neast\neat\neats\n<sat>\nSate\nsea\n"
	     "seat\n<set>\nta\ntea\nteas\n"},
	    {{"-s", "t?"}, "a\nat\nta\n"}, // a blank for a, not for a and s
	    {{"-s", "??"}, "a\nas\nat\nta\n"},
	    {{"-s", "TA?", "+?"}, "as\nat\nta\n"},
	    {{"-m", "3", "-l", "*"},
	     "Asea\neast\neat\neats\n<sat>\nSate\nsea\nseat\n<set>\ntea\nteas\n"},
	    {{"-m", "5", "-l", "*"}, ""},
	    {{"-m", "0099", "-l", "*"}, ""},
	    {{"-n", "-l", "*"},
	     "a\nas\nat\neast\neat\neats\n<sat>\nsea\nseat\n<set>\nta\ntea\n"
	     "teas\n"},
	    {{"-L", "-l", "*"},
	     "Asea\neast\neats\nSate\nseat\nteas\neat\n<sat>\n"
	     "sea\n<set>\ntea\nas\nat\nta\na\n"},
	    {{"-L", "-s", "ta?"}, "eat\n<sat>\ntea\nas\nat\nta\na\n"},
	    {{"-n", "-m", "4", "-s", "seatt"}, "east\neats\nseat\nteas\n"},
	    {{"-L", "-n", "-m", "2", "-l", "s*"}, "seat\n<sat>\nsea\n<set>\n"},
	    {{"-L", "-L", "-m", "9", "-m", "3", "-l", "+++"}, // the last wins
	     "eat\n<sat>\nsea\n<set>\ntea\n"},
	};
	expectCases(dir, cases);
}

TEST_F(Options, Anagrams)
{
	const std::vector<Case> cases = {
	    {{"-a", "s?t"}, "3    <sat> \n2    <set> \n"},
	    {{"-a", "se?t", "1"},
	     "0    east \n0    eats \n0    Sate \n0    seat \n0    teas \n"},
	    {{"-n", "-a", "seat"},
	     "2    a <set> \n0    east \n0    eats \n0    seat \n0    teas \n"},
	    {{"-m", "2", "-a", "seat"},
	     "0    east \n0    eats \n0    Sate \n0    seat \n0    teas \n"},
	    {{"-L", "-a", "seat"},
	     "0    east \n0    eats \n0    Sate \n"
	     "0    seat \n0    teas \n2    a <set> \n"},
	    {{"-L", "-a", "s??t", "2"},
	     "0    east \n0    eats \n0    Sate \n0    seat \n0    teas \n"
	     "3    a <sat> \n2    a <set> \n0    as at \n0    as ta \n"},
	    {{"-L", "-a", "s??t", "1"},
	     "0    east \n0    eats \n0    Sate \n0    seat \n0    teas \n"},
	    {{"-w", "set", "-a", "seat"}, "2    <set> a \n"}, // the word leads
	    {{"-w", "SET", "-a", "seat", "1"}, ""},
	    {{"-w", "a", "-a", "seat"}, "2    a <set> \n"},
	    {{"-w", "sate", "-a", "seat"}, "0    Sate \n"}, // its record's capital
	    {{"-w", "sat", "-a", "seat"}, ""},              // e is no word
	    {{"-w", "tae", "-a", "seat"}, ""},              // no dictionary word
	    {{"-w", "tea", "-a", "??"}, ""}, // more letters than the rack
	    {{"-w", "sat", "-a", "s?"}, ""},
	    {{"-w", "sat", "-a", "s??"}, "3    <sat> \n"}, // blanks for a and t
	    {{"-w", "a", "-L", "-a", "aseat"},
	     "0    a east \n0    a eats \n0    a Sate \n0    a seat \n"
	     "0    a teas \n2    a a <set> \n"},
	    {{"-w", "a", "-n", "-m", "1", "-L", "-a", "aseat", "2"},
	     "0    a east \n0    a eats \n0    a seat \n0    a teas \n"},
	};
	expectCases(dir, cases);
}

// -P: most tile points first, the points leading the line; a letter a
// blank stood for scores nothing, -L's order stands among equal points, and
// every anagram of a rack scores its letters.
TEST(OptionsPoints, WordsByTilePoints)
{
	WordDir dir;
	dir.writeMain("it\nqi\nquiz\nzit\nzoo\n");
	expectCases(
	    dir,
	    {
	        {{"-P", "-l", "*"},
	         "22   quiz\n12   zit\n12   zoo\n11   qi\n2    it\n"},
	        // Of equal points the longest first, with -L or without.
	        {{"-P", "-s", "qiz?"}, "21   quiz\n11   zit\n11   qi\n1    it\n"},
	        {{"-L", "-P", "-s", "qiz?"},
	         "21   quiz\n11   zit\n11   qi\n1    it\n"},
	        {{"-P", "-s", "ab"}, ""},
	        {{"-P", "-a", "zi?"}, "11   zit \n"},
	        {{"-a", "zi?"}, "0    zit \n"},
	        {{"-P", "-l", "q+1"}, "Invalid character (1) in mask\n", "", 1},
	    });
}

// Words of equal points keep the order found, list by list, whether a list
// holds merged supplementary words or not; capitals and scores as written.
TEST(OptionsPoints, TiesKeepTheOrderFoundAcrossLists)
{
	const std::vector<Case> cases = {
	    {{"-P", "-l", "*"},
	     "12   Zen\n4    ab\n4    be\n4    eb\n4    <ec>\n",
	     "",
	     0,
	     "a merged list among others",
	     wordFiles("be\nZen\nab\nec 3\n", "eb\n")},
	    {{"-P", "-l", "*"},
	     "12   Zen\n4    ab\n4    be\n4    <ec>\n",
	     "",
	     0,
	     "no merged list",
	     wordFiles("be\nZen\nab\nec 3\n")},
	};
	expectCases(cases);
}

// A word that uses every tile of a seven-tile rack, blanks included, scores
// 50 more: not from a rack of another size, nor a shorter word, nor without
// a rack (-l).
TEST(OptionsPoints, ASevenTileWordScoresFiftyMore)
{
	WordDir dir;
	dir.writeMain("ate\neat\nretain\nretains 2\nstainer\n");
	expectCases(
	    dir,
	    {
	        {{"-P", "-s", "retains"},
	         "57   <retains>\n57   stainer\n6    retain\n3    ate\n3    eat\n"},
	        {{"-P", "-s", "retain?"},
	         "56   <retains>\n56   stainer\n6    retain\n3    ate\n3    eat\n"},
	        {{"-P", "-s", "???????"},
	         "50   <retains>\n50   stainer\n0    retain\n0    ate\n0    eat\n"},
	        {{"-P", "-s", "retains?"},
	         "7    <retains>\n7    stainer\n6    retain\n3    ate\n3    eat\n"},
	        {{"-P", "-s", "retai?"}, "5    retain\n3    ate\n3    eat\n"},
	        {{"-P", "-l", "*s*"}, "7    <retains>\n7    stainer\n"},
	    });
	// Through the board: the letters of the mask lie there, and the rack
	// holds them besides its tiles (as the front end sends a rack and a
	// board). Seven tiles and a c on the board make an eight-letter bingo;
	// six tiles and an r none.
	WordDir board;
	board.writeMain("canister\nrace\nretain\nretains\n");
	expectCases(
	    board,
	    {
	        {{"-P", "-s", "aeinrstc", "c*"}, "60   canister\n"},
	        {{"-P", "-s", "aeinrs?c", "c*"}, "59   canister\n"},
	        {{"-P", "-s", "retains", "r*"}, "7    retains\n6    retain\n"},
	        {{"-P", "-s", "aeinrstc", "*"},
	         "10   canister\n7    retains\n6    retain\n6    race\n"},
	    });
}

// -n and -m read the word files as if they did not hold the entries left
// out: a supplementary word is merged where nothing left out stands.
TEST(OptionsFiles, LeftOutEntriesAreNotThereForTheMerge)
{
	WordDir dir;
	dir.writeMain("Polish\npolka\n");
	dir.writeSupp("polish 3\n");
	expectCases(dir, {
	                     {{"-l", "p*"}, "Polish\npolka\n"},
	                     {{"-n", "-l", "p*"}, "<polish>\npolka\n"},
	                     {{"-n", "-a", "hsilop"}, "3    <polish> \n"},
	                 });
}

TEST(OptionsFiles, DNamesTheMainFileAndSuppStaysInTheFolder)
{
	WordDir dir;
	dir.writeMain("bee\n");
	dir.writeSupp("bat 2\n");
	writeFile(dir.path() + "/other", "bed\nbeg\n");
	expectCases(dir, {
	                     {{"-d", dir.path() + "/other", "-l", "b*"},
	                      "<bat>\nbed\nbeg\n"},
	                     {{"-d", "other", "-s", "dbe"}, "bed\n"},
	                 });
	// With -d the installed files are not read, though the folder has no
	// SUPP to go with it.
	WordDir bare;
	writeFile(bare.path() + "/w", "cat\n");
	const std::string run = bare.home() + "/.local/share/wordmill/.dictionary";
	ASSERT_EQ(system(("mkdir -p " + run).c_str()), 0);
	writeFile(run + "/SUPP", "cab\n");
	EXPECT_EQ(bare.run({"-d", "w", "-l", "ca+"}).out, "cat\n");
}

// A bad option ends the run before any word file is read, with status 1, a
// line on standard error and nothing on standard output.
TEST_F(Options, BadValuesAreRefused)
{
	const std::string folder = dir.path() + "/.dictionary";
	const std::string USAGE = usage();
	const std::string longWord(120, 'a');
	auto needs = [&](const char *option) {
		return std::string("wordmill: option ") + option + " needs a value\n" +
		       USAGE;
	};
	auto notLength = [](const std::string &value) {
		return "wordmill: -m wants a number of letters above 0, not '" + value +
		       "'\n";
	};
	auto notWord = [](const std::string &value) {
		return "wordmill: -w wants a word of letters, not '" + value + "'\n";
	};
	const std::string withA = "wordmill: -w goes with -a\n" + USAGE;
	const std::string cannotOpen = "wordmill: cannot open the word file "
	                               "nothing-here: No such file or directory\n";
	const std::string notRegular =
	    "wordmill: the word file " + folder + " is not a regular file\n";
	const std::vector<Case> cases = {
	    {{"-m"}, "", needs("-m"), 1},
	    {{"-n", "-w"}, "", needs("-w"), 1},
	    {{"-d"}, "", needs("-d"), 1},
	    {{"-m", "x", "-l", "a"}, "", notLength("x"), 1},
	    {{"-m", "0", "-l", "a"}, "", notLength("0"), 1},
	    {{"-m", "-2", "-l", "a"}, "", notLength("-2"), 1},
	    {{"-m", "3x", "-l", "a"}, "", notLength("3x"), 1},
	    {{"-m", "", "-l", "a"}, "", notLength(""), 1},
	    {{"-w", "a1", "-a", "a1"}, "", notWord("a1"), 1},
	    {{"-w", "a?", "-a", "ab"}, "", notWord("a?"), 1},
	    {{"-w", "", "-a", "ab"}, "", notWord(""), 1},
	    {{"-w", longWord, "-a", "ab"}, "", notWord(longWord), 1},
	    {{"-w", "ab", "-l", "ab"}, "", withA, 1},
	    {{"-w", "ab", "-s", "ab"}, "", withA, 1},
	    {{"-d", "nothing-here", "-l", "a"}, "", cannotOpen, 1},
	    {{"-d", folder, "-l", "a"}, "", notRegular, 1},
	    {{"-n", "-L", "-l"}, "", USAGE, 1},
	    {{"-L"}, "", USAGE, 1},
	    {{"-n", "-x", "a"}, "", "wordmill: unknown option '-x'\n" + USAGE, 1},
	    {{"-nL", "a"}, "", "wordmill: unknown option '-nL'\n" + USAGE, 1},
	};
	expectCases(dir, cases);
}

// An option after the search option, as an operand or after the operands,
// is refused: read as an operand or not at all, it would answer another
// question. Any other argument there keeps its meaning.
TEST_F(Options, OptionsAfterTheSearchOptionAreRefused)
{
	// What the run says of the option after the search option.
	auto after = [](const std::string &option, const std::string &search) {
		return "wordmill: options go before the search option, not " + option +
		       " after " + search + "\n" + usage();
	};
	const std::vector<Case> cases = {
	    {{"-l", "sea+", "-n"}, "", after("-n", "-l"), 1},
	    {{"-a", "seat", "-n"}, "", after("-n", "-a"), 1},
	    {{"-a", "-n"}, "", after("-n", "-a"), 1},
	    {{"-l", "-L"}, "", after("-L", "-l"), 1},
	    {{"-s", "seat", "-m", "3"}, "", after("-m", "-s"), 1},
	    {{"-a", "seat", "2", "-d"}, "", after("-d", "-a"), 1},
	    {{"-n", "-a", "seat", "2", "x", "-w"}, "", after("-w", "-a"), 1},
	    {{"-l", "sea+", "-P"}, "", after("-P", "-l"), 1},
	    {{"-s", "seat", "-H"}, "", after("-H", "-s"), 1},
	    {{"-l", "sea+", "-x"}, "seat\n"},
	    {{"-l", "sea+", "--n", "-nL"}, "seat\n"},
	    {{"-a", "seat", "-1"},
	     "2    a <set> \n0    east \n0    eats \n"
	     "0    Sate \n0    seat \n0    teas \n"},
	};
	expectCases(dir, cases);
}

// A folder without word files, as the installed command meets it anywhere:
// the player's run folder is read instead, under XDG_DATA_HOME when that is
// an absolute path, else under HOME.
class Installed : public ::testing::Test {
protected:
	// A run folder under base with these word files.
	void runFolder(const std::string &base, const char *main, const char *supp)
	{
		const std::string words = base + "/wordmill/.dictionary";
		ASSERT_EQ(system(("mkdir -p '" + words + "'").c_str()), 0);
		if (main)
			writeFile(words + "/DICTIONARY", main);
		if (supp)
			writeFile(words + "/SUPP", supp);
	}
	WordDir dir;
};

TEST_F(Installed, TheRunFolderUnderHome)
{
	runFolder(dir.home() + "/.local/share", "cat\ncot\n", "cut 2\n");
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cat\ncot\n<cut>\n");
	dir.setEnv("XDG_DATA_HOME", "relative/path"); // not absolute: not used
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cat\ncot\n<cut>\n");
	dir.setEnv("XDG_DATA_HOME", ""); // empty: not used
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cat\ncot\n<cut>\n");
}

TEST_F(Installed, TheRunFolderUnderXdgDataHome)
{
	runFolder(dir.home() + "/.local/share", "cat\n", nullptr);
	runFolder(dir.path() + "/xdg", nullptr, "cot\n"); // SUPP alone will do
	dir.setEnv("XDG_DATA_HOME", dir.path() + "/xdg");
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cot\n");
}

// The folder's own SUPP is read, and a SUPP alone does not stand in for the
// main file: the run folder's comes with it. A main file of the folder's
// own comes first, with no SUPP from elsewhere.
TEST_F(Installed, TheFolderComesFirstButASuppAloneNeedsAMainFile)
{
	runFolder(dir.home() + "/.local/share", "cat\n", "cot\n");
	dir.writeSupp("cut\n");
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cat\ncut\n");
	dir.writeMain("cit\n");
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cit\ncut\n");
	unlink((dir.path() + "/.dictionary/SUPP").c_str());
	EXPECT_EQ(dir.run({"-l", "c+t"}).out, "cit\n");
}

// The run folder's main file that is there but cannot be read (a link into
// an install that moved) fails the run, named, rather than answer from SUPP
// alone.
TEST_F(Installed, AnUnreadableMainFileOfTheRunFolderFailsTheRun)
{
	runFolder(dir.home() + "/.local/share", nullptr, "cot\n");
	const std::string main =
	    dir.home() + "/.local/share/wordmill/.dictionary/DICTIONARY";
	ASSERT_EQ(symlink("/gone/share/wordmill/DICTIONARY", main.c_str()), 0);
	RunResult r = dir.run({"-l", "c+t"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, "wordmill: cannot open the word file " + main +
	                     ": No such file or directory\n");
}

TEST_F(Installed, NoWordFileAnywhereNamesEveryPlaceTried)
{
	runFolder(dir.home() + "/.local/share", nullptr, nullptr);
	RunResult r = dir.run({"-l", "c+t"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, noWordFileMessage(dir));
	EXPECT_NE(
	    r.err.find(dir.home() + "/.local/share/wordmill/.dictionary/SUPP"),
	    std::string::npos);
}

} // namespace
