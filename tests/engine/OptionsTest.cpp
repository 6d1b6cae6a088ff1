// The options before the search option through the command line: blank
// tiles, -m, -n, -L, -w and -d, alone and together, on the worked example's
// words with a capital, scores and supplementary words; the values they
// refuse; and the installed word files that a run outside any run folder
// reads.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const char MAIN_WORDS[] =
    "a\nas\nat\neast\neat\neats\nSate\nsea\nseat\nset 2\nta\ntea\nteas\n";
// Merged: Asea after as, sat before Sate.
const char SUPP_WORDS[] = "Asea\nsat 3\n";

const char USAGE[] =
    "Usage : wordmill [-n] [-L] [-P] [-H] [-m <length>] [-d <file>] "
    "[-w <word>] -a <str> [<no words>] | -l [<mask>] | -s <str> [<mask>] | "
    "-D <word>\n";

struct Case {
	std::vector<std::string> args;
	std::string out;
};

std::string shown(const std::vector<std::string> &args)
{
	std::string s;
	for (const std::string &a : args)
		s += " '" + a + "'";
	return s;
}

void expectOutputs(const WordDir &dir, const std::vector<Case> &cases)
{
	for (const Case &c : cases) {
		SCOPED_TRACE("arguments" + shown(c.args));
		RunResult r = dir.run(c.args);
		EXPECT_EQ(r.out, c.out);
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(r.status, 0);
	}
}

void writeFile(const std::string &path, const std::string &content)
{
	std::ofstream(path, std::ios::binary) << content;
}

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
	expectOutputs(dir, cases);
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
	expectOutputs(dir, cases);
}

// -P: most tile points first, the points leading the line; a letter a
// blank stood for scores nothing, -L's order stands among equal points, and
// every anagram of a rack scores its letters.
TEST(OptionsPoints, WordsByTilePoints)
{
	WordDir dir;
	dir.writeMain("it\nqi\nquiz\nzit\nzoo\n");
	expectOutputs(
	    dir,
	    {
	        {{"-P", "-l", "*"},
	         "22   quiz\n12   zit\n12   zoo\n11   qi\n2    it\n"},
	        {{"-P", "-s", "qiz?"}, "21   quiz\n11   qi\n11   zit\n1    it\n"},
	        {{"-L", "-P", "-s", "qiz?"},
	         "21   quiz\n11   zit\n11   qi\n1    it\n"},
	        {{"-P", "-s", "ab"}, ""},
	        {{"-P", "-a", "zi?"}, "11   zit \n"},
	        {{"-a", "zi?"}, "0    zit \n"},
	    });
	EXPECT_EQ(dir.run({"-P", "-l", "q+1"}).out,
	          "Invalid character (1) in mask\n");
}

// -n and -m read the word files as if they did not hold the entries left
// out: a supplementary word is merged where nothing left out stands.
TEST(OptionsFiles, LeftOutEntriesAreNotThereForTheMerge)
{
	WordDir dir;
	dir.writeMain("Polish\npolka\n");
	dir.writeSupp("polish 3\n");
	EXPECT_EQ(dir.run({"-l", "p*"}).out, "Polish\npolka\n");
	EXPECT_EQ(dir.run({"-n", "-l", "p*"}).out, "<polish>\npolka\n");
	EXPECT_EQ(dir.run({"-n", "-a", "hsilop"}).out, "3    <polish> \n");
}

TEST(OptionsFiles, DNamesTheMainFileAndSuppStaysInTheFolder)
{
	WordDir dir;
	dir.writeMain("bee\n");
	dir.writeSupp("bat 2\n");
	writeFile(dir.path() + "/other", "bed\nbeg\n");
	EXPECT_EQ(dir.run({"-d", dir.path() + "/other", "-l", "b*"}).out,
	          "<bat>\nbed\nbeg\n");
	EXPECT_EQ(dir.run({"-d", "other", "-s", "dbe"}).out, "bed\n");
	// With -d the installed files are not read, though the folder has no
	// SUPP to go with it.
	WordDir bare;
	writeFile(bare.path() + "/w", "cat\n");
	const std::string run = bare.home() + "/.local/share/wordmill/.dictionary";
	ASSERT_EQ(system(("mkdir -p " + run).c_str()), 0);
	writeFile(run + "/SUPP", "cab\n");
	EXPECT_EQ(bare.run({"-d", "w", "-l", "ca+"}).out, "cat\n");
}

struct Refusal {
	std::vector<std::string> args;
	std::string err;
};

// A bad option ends the run before any word file is read, with status 1, a
// line on standard error and nothing on standard output.
TEST_F(Options, BadValuesAreRefused)
{
	const std::string folder = dir.path() + "/.dictionary";
	const std::vector<Refusal> cases = {
	    {{"-m"}, "wordmill: option -m needs a value\n" + std::string(USAGE)},
	    {{"-n", "-w"},
	     "wordmill: option -w needs a value\n" + std::string(USAGE)},
	    {{"-d"}, "wordmill: option -d needs a value\n" + std::string(USAGE)},
	    {{"-m", "x", "-l", "a"},
	     "wordmill: -m wants a number of letters above 0, not 'x'\n"},
	    {{"-m", "0", "-l", "a"},
	     "wordmill: -m wants a number of letters above 0, not '0'\n"},
	    {{"-m", "-2", "-l", "a"},
	     "wordmill: -m wants a number of letters above 0, not '-2'\n"},
	    {{"-m", "3x", "-l", "a"},
	     "wordmill: -m wants a number of letters above 0, not '3x'\n"},
	    {{"-m", "", "-l", "a"},
	     "wordmill: -m wants a number of letters above 0, not ''\n"},
	    {{"-w", "a1", "-a", "a1"},
	     "wordmill: -w wants a word of letters, not 'a1'\n"},
	    {{"-w", "a?", "-a", "ab"},
	     "wordmill: -w wants a word of letters, not 'a?'\n"},
	    {{"-w", "", "-a", "ab"},
	     "wordmill: -w wants a word of letters, not ''\n"},
	    {{"-w", std::string(120, 'a'), "-a", "ab"},
	     "wordmill: -w wants a word of letters, not '" + std::string(120, 'a') +
	         "'\n"},
	    {{"-w", "ab", "-l", "ab"},
	     "wordmill: -w goes with -a\n" + std::string(USAGE)},
	    {{"-w", "ab", "-s", "ab"},
	     "wordmill: -w goes with -a\n" + std::string(USAGE)},
	    {{"-d", "nothing-here", "-l", "a"},
	     "wordmill: cannot open the word file nothing-here: No such file or "
	     "directory\n"},
	    {{"-d", folder, "-l", "a"},
	     "wordmill: the word file " + folder + " is not a regular file\n"},
	    {{"-n", "-L", "-l"}, USAGE},
	    {{"-L"}, USAGE},
	    {{"-n", "-x", "a"},
	     "wordmill: unknown option '-x'\n" + std::string(USAGE)},
	    {{"-nL", "a"}, "wordmill: unknown option '-nL'\n" + std::string(USAGE)},
	};
	for (const Refusal &c : cases) {
		SCOPED_TRACE("arguments" + shown(c.args));
		RunResult r = dir.run(c.args);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.status, 1);
	}
}

// An option after the search option, as an operand or after the operands,
// is refused: read as an operand or not at all, it would answer another
// question. Any other argument there keeps its meaning.
TEST_F(Options, OptionsAfterTheSearchOptionAreRefused)
{
	const std::vector<std::vector<std::string>> refused = {
	    {"-l", "sea+", "-n"},
	    {"-a", "seat", "-n"},
	    {"-a", "-n"},
	    {"-l", "-L"},
	    {"-s", "seat", "-m", "3"},
	    {"-a", "seat", "2", "-d"},
	    {"-n", "-a", "seat", "2", "x", "-w"},
	    {"-l", "sea+", "-P"},
	    {"-s", "seat", "-H"},
	};
	for (const auto &args : refused) {
		SCOPED_TRACE("arguments" + shown(args));
		RunResult r = dir.run(args);
		const std::string &search = args[args[0] == "-n" ? 1 : 0];
		std::string misplaced;
		for (const std::string &a : args)
			if (a == "-n" || a == "-L" || a == "-P" || a == "-H" || a == "-m" ||
			    a == "-d" || a == "-w")
				misplaced = a;
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "wordmill: options go before the search option, "
		                 "not " +
		                     misplaced + " after " + search + "\n" + USAGE);
		EXPECT_EQ(r.status, 1);
	}
	expectOutputs(dir, {
	                       {{"-l", "sea+", "-x"}, "seat\n"},
	                       {{"-l", "sea+", "--n", "-nL"}, "seat\n"},
	                       {{"-a", "seat", "-1"},
	                        "2    a <set> \n0    east \n0    eats \n"
	                        "0    Sate \n0    seat \n0    teas \n"},
	                   });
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
