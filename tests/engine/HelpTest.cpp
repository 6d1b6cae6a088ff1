// wordmill's answers about itself: -h and --help print the usage line and
// the options on standard output and end with status 0, --version the
// version; anywhere among the options, before the search option. A
// wrong command line still gets the usage line alone, on standard error.
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char USAGE[] =
    "Usage : wordmill [-n] [-L] [-P] [-H] [-m <length>] [-d <file>] "
    "[-w <word>] -a <str> [<no words>] | -l [<mask>] | -s <str> [<mask>] | "
    "-D <word>\n";

struct HelpCase {
	std::vector<std::string> args;
	std::string outStart; // what standard output starts with
	std::string err;      // all of standard error
	int status;
};

TEST(Help, AnswersOnStandardOutput)
{
	const std::string version = "wordmill " WORDMILL_VERSION "\n";
	const HelpCase cases[] = {
	    {{"--help"}, USAGE, "", 0},
	    {{"-h"}, USAGE, "", 0},
	    {{"-n", "-m", "3", "--help"}, USAGE, "", 0},
	    {{"-h", "-l", "cat"}, USAGE, "", 0},
	    {{"--version"}, version, "", 0},
	    {{"-L", "--version"}, version, "", 0},
	    // After the search option it is an operand, as before.
	    {{"-l", "--help"}, "Invalid character (-) in mask\n", "", 1},
	    {{}, "", USAGE, 1},
	    {{"-q", "x"},
	     "",
	     "wordmill: unknown option '-q'\n" + std::string(USAGE),
	     1},
	};
	WordDir dir;
	dir.writeMain("cat\n");
	for (const HelpCase &c : cases) {
		RunResult r = dir.runAs("wordmill", c.args);
		std::string args;
		for (const std::string &a : c.args)
			args += a + " ";
		SCOPED_TRACE(args);
		EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
		EXPECT_EQ(r.err, c.err);
		EXPECT_EQ(r.status, c.status);
	}
}

TEST(Help, ListsEveryOption)
{
	WordDir dir;
	RunResult r = dir.runAs("wordmill", {"--help"});
	for (const char *option : {"-l ", "-s ", "-a ", "-D ", "-m ", "-n ", "-L ",
	                           "-P ", "-H ", "-w ", "-d ", "-h, --help"})
		EXPECT_NE(r.out.find(std::string("\n  ") + option), std::string::npos)
		    << option;
	EXPECT_NE(r.out.find("--version"), std::string::npos);
	EXPECT_EQ(r.out.back(), '\n');
}

} // namespace
