// The search runner against a stand-in `wordmill` script in the current
// folder: the engine's argument lists, the markers and the trimmed lines,
// one line per frame, a second search killing the first, the report of a
// missing engine, the failures of pipe and fork, the help during a search,
// and that no zombie and no descriptor outlives a search.
#include "FinderTest.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using RunnerTest = FinderTest;
using Lines = std::vector<std::string>;

// True when `pid` has been reaped: it is no child of ours any more.
bool reaped(pid_t pid)
{
	return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool noChildren()
{
	return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST_F(RunnerTest, EngineArgumentsOfEachMode)
{
	struct Case { int mode; std::string letters; int limit; std::string args; }
	cases[] = {
		{MODE_ANAGRAMS, "listen", 3, "3\n-a\nlisten\n3\n"},
		{MODE_ANAGRAMS, "", 9, "3\n-a\n\n9\n"},
		{MODE_LOOKUP, "l+st*", 3, "2\n-l\nl+st*\n"}, // the limit is not passed
		{MODE_LOOKUP, "", 1, "2\n-l\n\n"},           // an empty argument
		{MODE_SEQUENCE, "abc", 5, "2\n-s\nabc\n"},
	};
	// The count of arguments, then one argument a line.
	writeEngine("printf '%s\\n' \"$#\" \"$@\" > args");
	for (const Case& c : cases) {
		tap(BTN_X);
		typeLetters(c.letters);
		setMode(c.mode);
		setWordLimit(c.limit);
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(readFile("args"), c.args) << "mode " << c.mode;
		EXPECT_EQ(g.getResults(), (Lines{START_MARKER, END_MARKER}));
	}
}

TEST_F(RunnerTest, LinesBetweenMarkersWithTheScoreColumnTrimmed)
{
	writeEngine(
	    "printf '%s\\n' cat '<Paris>' 'Invalid character (1) in mask'\n"
	    "printf '12   listen <silent> \\n-3   tin \\n0    \\n\\n'\n"
	    "echo 'on standard error' >&2\n"
	    "printf 'trailing cr\\r\\nno newline at the end'");
	tap(BTN_B);
	EXPECT_EQ(g.getResults(), Lines{START_MARKER});
	EXPECT_EQ(g.getScrollOffset(), 0);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(g.getResults(),
	          (Lines{START_MARKER, "cat", "<Paris>",
	                 "Invalid character (1) in mask", "listen <silent> ",
	                 "tin ", "", "", "on standard error", "trailing cr\r",
	                 END_MARKER}));
}

TEST_F(RunnerTest, OneLinePerFrameAndTheWindowStays)
{
	// One printf: all five lines wait in the pipe once the first arrives.
	fillResults(30);
	writeEngine("printf 'one\\ntwo\\nthree\\nfour\\nfive\\n'");
	tap(BTN_R, 5);
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	for (size_t n = 3; n <= 6; n++) {
		g.update(*controls);
		EXPECT_EQ(g.getResults().size(), n);
	}
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, "one", "two", "three",
	                                 "four", "five", END_MARKER}));
	EXPECT_EQ(g.getScrollOffset(), 0);

	// Appending does not move a scrolled window either.
	writeEngine("i=1; while [ $i -le 25 ]; do echo \"line $i\"; i=$((i+1)); done");
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() >= 21; }));
	tap(BTN_R);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(g.getResults().size(), 27u);
	EXPECT_EQ(g.getScrollOffset(), 1);
}

TEST_F(RunnerTest, SlowOutputArrivesWhileFramesGoOn)
{
	writeEngine("for w in one two three; do echo $w; sleep 0.1; done");
	tap(BTN_B);
	int frames = 0, framesWithoutLine = 0;
	while (!idle() && frames < 3000) {
		size_t n = g.getResults().size();
		g.update(*controls);
		frames++;
		framesWithoutLine += g.getResults().size() == n;
	}
	EXPECT_EQ(g.getResults(),
	          (Lines{START_MARKER, "one", "two", "three", END_MARKER}));
	// The frames kept coming while the engine had nothing to say.
	EXPECT_GT(framesWithoutLine, 3);
}

TEST_F(RunnerTest, SecondSearchKillsAndReapsTheFirst)
{
	writeEngine("echo first; exec sleep 60");
	int descriptors = openDescriptorCount();
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	pid_t first = g.getChildPid();
	ASSERT_GT(first, 0);
	ASSERT_FALSE(reaped(first));

	tap(BTN_B);
	EXPECT_TRUE(reaped(first));
	EXPECT_NE(g.getChildPid(), first);
	EXPECT_EQ(g.getResults(), Lines{START_MARKER});
	EXPECT_EQ(openDescriptorCount(), descriptors + 1); // the new read end

	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, "first"}));
}

TEST_F(RunnerTest, MissingOrUnrunnableEngineIsReportedInTheList)
{
	tap(BTN_B); // no wordmill here
	ASSERT_TRUE(runUntilIdle());
	// A child running the exit handlers would add a line of its own.
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER,
	                                 "execl: No such file or directory",
	                                 END_MARKER}));

	writeEngine("echo never");
	chmod("wordmill", 0644);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, "execl: Permission denied",
	                                 END_MARKER}));
	// The screen goes on working.
	tap(BTN_Y);
	EXPECT_EQ(g.getResults(), helpLines());
}

TEST_F(RunnerTest, HelpDuringASearchIsFollowedByTheRestOfIt)
{
	writeEngine("echo first\n"
	            "while [ ! -e go ]; do sleep 0.01; done\n"
	            "echo second; echo third");
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	tap(BTN_Y);
	EXPECT_EQ(g.getResults(), helpLines());
	{ std::ofstream go("go"); }
	ASSERT_TRUE(runUntilIdle());
	Lines expected = helpLines();
	expected.insert(expected.end(), {"second", "third", END_MARKER});
	EXPECT_EQ(g.getResults(), expected);
}

TEST_F(RunnerTest, ManyReplacedSearchesLeaveNoZombieAndNoDescriptor)
{
	writeEngine("echo busy; exec sleep 60");
	int descriptors = openDescriptorCount();
	for (int i = 0; i < 60; i++) {
		tap(BTN_B);
		if (i % 3 == 0) // some get to say something first
			runFramesUntil([&] { return g.getResults().size() == 2; });
	}
	writeEngine("echo done");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, "done", END_MARKER}));
	EXPECT_EQ(openDescriptorCount(), descriptors);
	EXPECT_TRUE(noChildren());
}

TEST_F(RunnerTest, EngineInheritsOnlyItsStandardStreams)
{
	// The script has ls list the shell's open descriptors (the shell keeps
	// its script open on one of its own, above 9).
	writeEngine("ls /proc/$$/fd > fds\n"
	            "while read -r fd; do echo \"fd $fd\"; done < fds");
	int stray = open("/dev/null", O_RDONLY); // not close-on-exec
	ASSERT_GE(stray, 3);
	ASSERT_LT(stray, 10);
	tap(BTN_B);
	int readEnd = g.getReadFd();
	ASSERT_TRUE(runUntilIdle());
	close(stray);
	Lines list = g.getResults();
	for (int n : {stray, readEnd}) {
		std::string fd = "fd " + std::to_string(n);
		EXPECT_EQ(std::count(list.begin(), list.end(), fd), 0) << fd;
	}
	for (const char* fd : {"fd 0", "fd 1", "fd 2"})
		EXPECT_EQ(std::count(list.begin(), list.end(), fd), 1) << fd;
}

pid_t failingFork()
{
	errno = EAGAIN;
	return -1;
}

TEST_F(RunnerTest, FailedForkClosesTheListOnTheNextFrame)
{
	int descriptors = openDescriptorCount();
	pid_t (*savedFork)() = forkProcess;
	forkProcess = failingFork;
	tap(BTN_B);
	forkProcess = savedFork;
	EXPECT_EQ(g.getResults(), Lines{START_MARKER});
	EXPECT_EQ(g.getChildPid(), -1);
	g.update(*controls);
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, END_MARKER}));
	EXPECT_TRUE(idle());
	EXPECT_EQ(openDescriptorCount(), descriptors);

	// Replaced before its end marker came, it leaves nothing open either.
	forkProcess = failingFork;
	tap(BTN_B);
	tap(BTN_B);
	forkProcess = savedFork;
	g.update(*controls);
	EXPECT_EQ(g.getResults(), (Lines{START_MARKER, END_MARKER}));
	EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST_F(RunnerTest, FailedPipeStopsTheOldSearchAndStaysIdle)
{
	writeEngine("echo first; exec sleep 60");
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	pid_t first = g.getChildPid();

	// No descriptor left to make a pipe with.
	testing::internal::CaptureStderr();
	rlimit saved;
	getrlimit(RLIMIT_NOFILE, &saved);
	int lowestFree = open("/dev/null", O_RDONLY);
	close(lowestFree);
	rlimit tight = saved;
	tight.rlim_cur = lowestFree;
	setrlimit(RLIMIT_NOFILE, &tight);
	tap(BTN_B);
	setrlimit(RLIMIT_NOFILE, &saved);
	std::string errors = testing::internal::GetCapturedStderr();

	EXPECT_EQ(errors, "pipe: Too many open files\n");
	EXPECT_TRUE(reaped(first));
	EXPECT_EQ(g.getResults(), Lines{START_MARKER});
	EXPECT_TRUE(idle());
	g.update(*controls);
	EXPECT_EQ(g.getResults(), Lines{START_MARKER});
	EXPECT_TRUE(noChildren());
}

} // namespace
