// The command line of wordmill: the usage check, dispatch on the second
// character of the option alone, the runs that fail (unknown option, no
// word file, a message about an operand, output that cannot be written),
// the refusal of over-long operands, result lines that reach a pipe while
// a search is still running, and the same bytes when the lines go to a file
// in blocks.
#include "Within.h"
#include "WordmillRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// `count` three-letter words, one a line: output enough to fill buffers;
// the third letter repeats every `period` words.
std::string threeLetterWords(int count, int period)
{
	std::string words;
	for (int i = 0; i < count; i++)
		words += {char('a' + i % 26), char('a' + i / 26 % 26),
		          char('a' + i % period), '\n'};
	return words;
}

class CommandLine : public ::testing::Test {
protected:
	void SetUp() override { dir.writeMain("ab\nba\nbat\ntab\n"); }
	WordDir dir;
};

TEST_F(CommandLine, TooFewArgumentsGiveUsageOnStandardErrorOnly)
{
	expectCases(dir, {
	                     {{}, "", usage(), 1},
	                     {{"-l"}, "", usage(), 1},
	                     {{"-a"}, "", usage(), 1},
	                     {{""}, "", usage(), 1},
	                 });
}

// Opening a FIFO for reading blocks until a writer comes, and none does:
// a run that touched the word files would hang until the bound kills it.
TEST(CommandLineUsage, UsageReadsNoWordFile)
{
	WordDir dir;
	ASSERT_EQ(mkfifo((dir.path() + "/.dictionary/DICTIONARY").c_str(), 0600),
	          0);
	RunResult r = dir.runAs("wordmill", {"-l"}, 10000);
	unlink((dir.path() + "/.dictionary/DICTIONARY").c_str());
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, usage());
}

TEST_F(CommandLine, UsageNamesTheProgramAsStarted)
{
	RunResult r = dir.runAs("./odd name", {"-s"});
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, usage("./odd name"));
}

TEST_F(CommandLine, OptionIsChosenByItsSecondCharacterAlone)
{
	const std::vector<Case> cases = {
	    {{"-l", "b*"}, "ba\nbat\n"},
	    {{"-list", "b*"}, "ba\nbat\n"},     // letters after the l are not read
	    {{"xl", "b*"}, "ba\nbat\n"},        // nor is the first character
	    {{"-l", "b*", "tab"}, "ba\nbat\n"}, // a second operand is ignored
	    {{"-a", "tab"}, "0    bat \n0    tab \n"},
	    {{"-a", "tab", "1", "extra"}, "0    bat \n0    tab \n"},
	    {{"/s", "tba"}, "ab\nba\nbat\ntab\n"},
	    {{"-s", "tba", "+a+"}, "bat\ntab\n"},
	    {{"-l", "q*"}, ""}, // nothing found is no failure
	    {{"-s", "", "?"}, ""},
	};
	expectCases(dir, cases);
}

// A run that cannot answer its question says so and ends with status 1.
TEST_F(CommandLine, RunsThatCannotAnswerEndWithStatusOne)
{
	const std::string USAGE = usage();
	const std::vector<Case> cases = {
	    {{"-x", "foo"}, "", "wordmill: unknown option '-x'\n" + USAGE, 1},
	    {{"-Lx", "b*"}, "", "wordmill: unknown option '-Lx'\n" + USAGE, 1},
	    {{"-", "b*"}, "", "wordmill: unknown option '-'\n" + USAGE, 1},
	    {{"", "b*", "x"}, "", "wordmill: unknown option ''\n" + USAGE, 1},
	    // messages about the operands stay on standard output
	    {{"-l", "b1"}, "Invalid character (1) in mask\n", "", 1},
	    {{"-s", "t b"}, "Invalid character ( )\n", "", 1},
	    {{"-s", "tab", "a."}, "Invalid character (.) in mask\n", "", 1},
	};
	expectCases(dir, cases);
}

TEST_F(CommandLine, OperandsOfUpTo119CharactersAreAccepted)
{
	expectCases(dir, {{{"-l", std::string(119, '*')}, "ab\nba\nbat\ntab\n"}});
}

TEST_F(CommandLine, LongerOperandsAreRefusedWithOneMessage)
{
	const std::string longText(120, 'a');
	const std::string refused =
	    "wordmill: an operand is longer than 119 characters\n";
	const std::vector<Case> cases = {
	    {{"-l", longText}, "", refused, 1},
	    {{"-s", "tab", longText}, "", refused, 1},
	    {{"-a", "tab", longText}, "", refused, 1},
	    {{"-a", longText + "b", "2"}, "", refused, 1},
	    {{"-x", longText}, "", refused, 1},
	};
	expectCases(dir, cases);
}

// Either word file alone is enough and missing the other is no news; with
// neither, every search would find nothing as if nothing fitted.
TEST(CommandLineFiles, NoWordFileAtAllIsAFailure)
{
	WordDir dir;
	const std::string none = noWordFileMessage(dir);
	expectCases(dir, {
	                     {{"-l", "ab"}, "", none, 1},
	                     {{"-s", "ab"}, "", none, 1},
	                     {{"-a", "ab"}, "", none, 1},
	                 });
}

// The nice value of a running process, from /proc.
int niceOf(int pid)
{
	std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
	std::string stat((std::istreambuf_iterator<char>(f)),
	                 std::istreambuf_iterator<char>());
	std::istringstream fields(stat.substr(stat.rfind(')') + 2));
	std::string field;
	for (int i = 3; i <= 19 && fields >> field; i++) {
	}
	return std::stoi(field); // field 19
}

// A search that finds its first line at once and then runs for hours
// without another: the line can only reach the pipe before the run ends if
// the run writes what it holds while it thinks, not only when a later line
// comes or the run ends. The run meanwhile sits at the lowest priority.
TEST(CommandLineFlush, EachLineReachesThePipeWhileTheSearchRuns)
{
	WordDir dir;
	std::string words = "abcdefghijklmnopqrstuvwxyz\n";
	for (char x = 'b'; x <= 'z'; x++)
		for (char y = (char)(x + 1); y <= 'z'; y++)
			words += std::string{x, y, '\n'};
	dir.writeMain(words);

	int pid = 0;
	int fd = startWordmill(dir, {"-a", "abcdefghijklmnopqrstuvwxyz"}, &pid);
	std::string got;
	pollfd p = {fd, POLLIN, 0};
	bool closed = false;
	within(
	    PATIENCE_MS,
	    [&] { return closed || got.find('\n') != std::string::npos; },
	    [&] {
		    if (poll(&p, 1, 100) <= 0)
			    return;
		    char buf[4096];
		    ssize_t n = read(fd, buf, sizeof buf);
		    closed = n <= 0;
		    if (!closed)
			    got.append(buf, (size_t)n);
	    });
	int raw = 0;
	bool stillRunning = waitpid(pid, &raw, WNOHANG) == 0;
	int nice = stillRunning ? niceOf(pid) : -100;
	kill(pid, SIGKILL);
	waitpid(pid, &raw, 0);
	close(fd);

	EXPECT_EQ(got, "0    abcdefghijklmnopqrstuvwxyz \n");
	EXPECT_TRUE(stillRunning);
	EXPECT_EQ(nice, 19);
}

TEST(CommandLineFlush, AFileGetsTheSameBytesAsThePipe)
{
	WordDir dir;
	dir.writeMain(threeLetterWords(3000, 7) + "Seat 2\neats\nteas\na\nset\n");
	const std::vector<std::vector<std::string>> cases = {
	    {"-l", ""},  {"-l", "+*"}, {"-s", "seatbcd"}, {"-a", "seatab", "3"},
	    {"-l", "1"},
	};
	for (const auto &args : cases) {
		RunResult piped = dir.run(args);
		EXPECT_FALSE(piped.out.empty()) << args[0] << " " << args[1];
		RunResult filed = dir.runIntoFile(args);
		EXPECT_EQ(filed.out, piped.out) << args[0] << " " << args[1];
		EXPECT_EQ(filed.status, piped.status) << args[0] << " " << args[1];
	}
}

// Output that is lost fails the run: a full device is reported, whether the
// lines leave one by one or in blocks, and a reader that is gone ends the
// run by SIGPIPE. A run with nothing to write does not fail.
TEST(CommandLineOutput, OutputThatCannotBeWrittenFailsTheRun)
{
	WordDir dir;
	dir.writeMain(threeLetterWords(2000, 9));
	const char FULL[] =
	    "wordmill: cannot write the output: No space left on device\n";
	int full = open("/dev/full", O_WRONLY);
	ASSERT_GE(full, 0);
	// Standard output goes to the full device, so out stays empty.
	const std::vector<Case> cases = {
	    {{"-l", ""}, "", FULL, 1},    // many blocks
	    {{"-l", "ab+"}, "", FULL, 1}, // a few lines
	    {{"-l", "1"}, "", FULL, 1},   // the message
	    {{"-l", "zzz"}, "", "", 0},   // nothing to write
	};
	expectCases(
	    dir, cases,
	    [full](const WordDir &in, const std::vector<std::string> &args) {
		    return in.runTo(full, args);
	    });
	close(full);

	int gone[2];
	ASSERT_EQ(pipe(gone), 0);
	close(gone[0]);
	RunResult r = dir.runTo(gone[1], {"-l", ""});
	close(gone[1]);
	EXPECT_EQ(r.status, 128 + SIGPIPE);
}

// A search that would write lines for hours stops at its first failed
// write, whether the output is a full device, closed or a pipe without
// reader while SIGPIPE is ignored: one that computed on would reach the
// bound on its processor time, and be killed.
TEST(CommandLineOutput, TheFirstFailedWriteEndsTheSearch)
{
	WordDir dir;
	dir.writeMain(threeLetterWords(2000, 11));
	dir.ignorePipeSignal();
	dir.limitCpu(20);
	const std::vector<std::string> args = {"-a", "?????????", "3"};
	const std::string cannot = "wordmill: cannot write the output: ";

	int full = open("/dev/full", O_WRONLY);
	ASSERT_GE(full, 0);
	RunResult r = dir.runTo(full, args);
	close(full);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, cannot + "No space left on device\n");

	r = dir.runTo(WordDir::CLOSED_OUT, args);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, cannot + "Bad file descriptor\n");

	int gone[2];
	ASSERT_EQ(pipe(gone), 0);
	close(gone[0]);
	r = dir.runTo(gone[1], args);
	close(gone[1]);
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, cannot + "Broken pipe\n");
}

} // namespace
