// The search runner against a stand-in `wordmill` script in the current
// folder: the engine's argument lists, the markers and the trimmed lines,
// every waiting line in one frame within the frame's time budget, the bound
// of the list, a second search killing the first with everything it
// started, quitting during a search, every other way out of the front end
// stopping the engine's group, the failures of pipe and fork, the
// help during a search, that no zombie and no descriptor outlives a search,
// and that the engine inherits only its standard streams. Engines that
// misbehave or cannot run, and long runs of replaced searches, are in the
// fault tests.
#include "FinderTest.h"
#include "frame/Wait.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

TEST_F(RunnerTest, EngineArgumentsOfEachMode)
{
	struct Case {
		int mode;
		std::string letters;
		int limit;
		std::string args;
	} cases[] = {
	    {MODE_ANAGRAMS, "listen", 3, "3\n-a\nlisten\n3\n"},
	    {MODE_ANAGRAMS, "", 9, "3\n-a\n\n9\n"},
	    {MODE_LOOKUP, "l+st*", 3, "2\n-l\nl+st*\n"}, // the limit is not passed
	    {MODE_LOOKUP, "", 1, "2\n-l\n\n"},           // an empty argument
	    {MODE_SEQUENCE, "abc", 5, "2\n-s\nabc\n"},
	    // A rack on the board: the board's letters join the rack, and a
	    // word is longer than they are (a tile at least).
	    {MODE_SEQUENCE, "eiortus/q*", 5, "5\n-m\n2\n-s\neiortusq\nq*\n"},
	    {MODE_SEQUENCE, "ab?/c+t*", 5, "5\n-m\n3\n-s\nab?ct\nc+t*\n"},
	    {MODE_SEQUENCE, "abc/", 5, "2\n-s\nabc\n"}, // no board after all
	    {MODE_LOOKUP, "ab/c", 5, "2\n-l\nab/c\n"},  // the mark is no mask's
	};
	// The count of arguments, then one argument a line.
	writeEngine("printf '%s\\n' \"$#\" \"$@\" > args");
	for (const Case &c : cases) {
		tap(BTN_X);
		setMode(MODE_SEQUENCE); // the board's mark is on its grid
		typeLetters(c.letters);
		setMode(c.mode);
		setWordLimit(c.limit);
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(readFile("args"), c.args) << "mode " << c.mode;
		EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, END_MARKER}));
	}
}

// The card's launcher on a card that runs no programs starts copies from
// elsewhere and names the engine's: it runs in the run folder all the same.
// The least length a board asks for stands beside Min: the greater wins.
TEST(EngineArgs, TheBoardsLeastLengthAndMin)
{
	struct Case {
		int min;
		const char *letters;
		Lines args;
	} cases[] = {
	    {3, "abc/d*", {"wordmill", "-m", "3", "-s", "abcd", "d*"}},
	    {2, "abc/d+e*", {"wordmill", "-m", "3", "-s", "abcde", "d+e*"}},
	    {1, "abc/++", {"wordmill", "-s", "abc", "++"}},
	};
	for (const Case &c : cases) {
		Settings s;
		s.minLength = c.min;
		EXPECT_EQ(engineArgs(c.letters, MODE_SEQUENCE, s), c.args) << c.letters;
	}
}

TEST_F(RunnerTest, WordmillEngineNamesTheEngineToStart)
{
	writeEngine("echo here");
	mkdir("elsewhere", 0755);
	{
		std::ofstream out("elsewhere/engine");
		out << "#!/bin/sh\npwd > ran-in\necho copy \"$@\"\n";
	}
	ASSERT_EQ(chmod("elsewhere/engine", 0755), 0);
	std::string copy = folder + "/elsewhere/engine";
	struct Case {
		const char *engine; // WORDMILL_ENGINE, or unset
		std::string line;
	} cases[] = {
	    {copy.c_str(), "copy -l cat"},
	    {"", "here"},
	    {nullptr, "here"},
	};
	typeLetters("cat");
	for (const Case &c : cases) {
		if (c.engine)
			setenv("WORDMILL_ENGINE", c.engine, 1);
		else
			unsetenv("WORDMILL_ENGINE");
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::results(g),
		          (Lines{START_MARKER, c.line, END_MARKER}));
	}
	unsetenv("WORDMILL_ENGINE");
	EXPECT_EQ(readFile("ran-in"), folder + "\n");
}

TEST_F(RunnerTest, LinesBetweenMarkersWithTheScoreColumnTrimmed)
{
	writeEngine("printf '%s\\n' cat '<Paris>' 'Invalid character (1) in mask'\n"
	            "printf '12   listen <silent> \\n-3   tin \\n0    \\n\\n'\n"
	            "echo 'on standard error' >&2\n"
	            "printf 'trailing cr\\r\\nno newline at the end'");
	tap(BTN_B);
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(
	    GridwiseView::results(g),
	    (Lines{START_MARKER, "cat", "<Paris>", "Invalid character (1) in mask",
	           "listen <silent> ", "tin ", "", "", "on standard error",
	           "trailing cr\r", END_MARKER}));
}

// The engine's complaints are listed but are no words: they count for
// nothing below "< Delete" or beside the letters, and an empty list that
// holds one says so itself (no "No words").
TEST_F(RunnerTest, MessagesAreListedButNotCounted)
{
	struct Case {
		const char *engine;
		int words;
		const char *position, *reason;
	} cases[] = {
	    {"echo 'Invalid character (+)'; exit 1", 0, "", ""},
	    {"echo 'Invalid character (/) in mask'; exit 1", 0, "", ""},
	    {"echo 'wordmill: the word file x is not a regular file' >&2; exit 1",
	     0, "", ""},
	    {"printf 'cat\\n<cot>\\n0    act a \\n'\n"
	     "echo 'wordmill: out of memory' >&2; exit 1",
	     3, "1-3/3", ""},
	    {"true", 0, "", "No words"},
	};
	for (const Case &c : cases) {
		writeEngine(c.engine);
		tap(BTN_B);
		ASSERT_TRUE(runFramesUntil([&] {
			return idle() && !GridwiseView::probing(g);
		})) << c.engine;
		EXPECT_EQ(GridwiseView::lineCount(g), c.words) << c.engine;
		EXPECT_EQ(position(GridwiseView::state(g)), c.position) << c.engine;
		EXPECT_EQ(GridwiseView::emptyReason(g), c.reason) << c.engine;
	}
}

TEST_F(RunnerTest, WaitingLinesArriveInOneFrameAndTheWindowStays)
{
	// One printf: all five lines wait in the pipe once the first arrives,
	// and the frame that sees them lists them all.
	fillResults(30);
	writeEngine("printf 'one\\ntwo\\nthree\\nfour\\nfive\\n'; exec sleep 60");
	tap(BTN_R, 5);
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() > 1; }));
	EXPECT_EQ(GridwiseView::results(g).size(), 6u);
	EXPECT_EQ(GridwiseView::lineCount(g), 5);
	EXPECT_NE(GridwiseView::readFd(g), -1);
	kill(GridwiseView::childPid(g), SIGTERM);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "one", "two", "three", "four", "five",
	                 "--- Failed: SIGTERM ---"}));
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);

	// Appending does not move a scrolled window either.
	writeEngine(
	    "i=1; while [ $i -le 25 ]; do echo \"line $i\"; i=$((i+1)); done");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() >= 21; }));
	tap(BTN_R);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g).size(), 27u);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 1);
}

TEST_F(RunnerTest, SlowOutputArrivesWhileFramesGoOn)
{
	writeEngine("for w in one two three; do echo $w; sleep 0.1; done");
	tap(BTN_B);
	int framesWithoutLine = 0;
	within(
	    PATIENCE_MS, [&] { return idle(); },
	    [&] {
		    size_t n = GridwiseView::results(g).size();
		    runFrames(1);
		    framesWithoutLine += GridwiseView::results(g).size() == n;
	    });
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "one", "two", "three", END_MARKER}));
	// The frames kept coming while the engine had nothing to say.
	EXPECT_GT(framesWithoutLine, 3);
}

// A flood: the frame reads for its budget and comes back with the engine
// still talking, and the next frames go on from there.
TEST_F(RunnerTest, TheFrameBudgetEndsReadingDuringAFlood)
{
	writeEngine("exec yes 'a line of the flood'");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() > 1; }));
	// The pipe holds at least a chunk.
	auto waiting = [&] {
		return within(PATIENCE_MS, [&] {
			int bytes = 0;
			ioctl(GridwiseView::readFd(g), FIONREAD, &bytes);
			return bytes >= 16384;
		});
	};
	TestClock clock;
	testStep = 1; // every look at the clock takes a millisecond
	ASSERT_TRUE(waiting());
	size_t before = GridwiseView::results(g).size();
	g.update(*controls);
	size_t read = GridwiseView::results(g).size() - before;
	EXPECT_GT(read, 0u);
	// Four 16 kB chunks at most, of 20-byte lines.
	EXPECT_LE(read, 4u * 16384 / 20 + 1);
	EXPECT_NE(GridwiseView::readFd(g), -1);
	ASSERT_TRUE(waiting());
	g.update(*controls);
	EXPECT_GT(GridwiseView::results(g).size(), before + read);
	EXPECT_EQ(GridwiseView::results(g).back(), "a line of the flood");
}

TEST_F(RunnerTest, TheBoundStopsTheEngineAndCutsTheList)
{
	// The engine's own child would keep the pipe open if it were left.
	writeEngine("sleep 600 &\nseq -f 'line %g' 1 300000\nexec sleep 600");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	const Lines &list = GridwiseView::results(g);
	ASSERT_EQ(list.size(), MAX_RESULTS + 2u);
	EXPECT_EQ(list[MAX_RESULTS], "line 99999");
	EXPECT_EQ(list.back(), "--- Cut at 99999 lines ---");
	EXPECT_EQ(GridwiseView::lineCount(g), MAX_RESULTS);
	EXPECT_EQ(childState(), 0);
	// Scrolling still reaches the end of the list.
	tap(BTN_R);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 1);
}

// Long lines meet the bound on the bytes held long before the line count:
// 2,000 lines of 60,000 bytes would be 120 MB.
TEST_F(RunnerTest, LongLinesMeetTheByteBound)
{
	writeEngine(
	    "yes \"$(head -c 60000 /dev/zero | tr '\\0' x)\" | head -n 2000");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	const Lines &list = GridwiseView::results(g);
	int listed = GridwiseView::lineCount(g);
	EXPECT_LT(listed, 2000);
	EXPECT_GE(size_t(listed) * 60000, size_t(MAX_LIST_BYTES) * 9 / 10);
	ASSERT_EQ(list.size(), size_t(listed) + 2);
	EXPECT_EQ(list[1].size(), 60000u);
	EXPECT_EQ(list.back(),
	          "--- Cut at " + std::to_string(listed) + " lines ---");
	EXPECT_EQ(childState(), 0);
}

// True once `pid` has ended (gone, or a zombie of its new parent), asked
// within the tests' patience.
bool endsSoon(pid_t pid)
{
	return within(PATIENCE_MS, [&] {
		std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
		std::string stat;
		std::getline(in, stat);
		size_t end = stat.rfind(')');
		return end == std::string::npos || stat.compare(end + 2, 1, "Z") == 0;
	});
}

// A stand-in engine that starts a child of its own, which would hold the
// pipe open and outlive it: replacing the search and quitting during one
// stop both, and the engine is reaped.
TEST_F(RunnerTest, ReplacingOrQuittingStopsWhatTheEngineStarted)
{
	writeEngine("sleep 600 &\necho $! > child\necho started\nexec sleep 600");
	auto started = [&](Gridwise &app) {
		within(
		    PATIENCE_MS, [&] { return GridwiseView::results(app).size() >= 2; },
		    [&] {
			    waitForInput(app.waitDescriptor(), 10);
			    app.update(*controls);
		    });
		return GridwiseView::results(app).size() == 2;
	};
	tap(BTN_B);
	ASSERT_TRUE(started(g));
	pid_t engine = GridwiseView::childPid(g);
	pid_t child = std::stoi(readFile("child"));
	tap(BTN_B);
	EXPECT_TRUE(reaped(engine));
	EXPECT_TRUE(endsSoon(child));
	// The replacing engine has written its own child's pid before the next
	// one can.
	ASSERT_TRUE(started(g));

	// Quitting: the application object goes with the loop.
	auto other = std::make_unique<Gridwise>();
	other->init(*screen);
	controls->press(BTN_B);
	other->button(*controls, BTN_B);
	controls->release(BTN_B);
	ASSERT_TRUE(started(*other));
	engine = GridwiseView::childPid(*other);
	child = std::stoi(readFile("child"));
	other.reset();
	EXPECT_TRUE(reaped(engine));
	EXPECT_TRUE(endsSoon(child));
}

// The ways the front end ends without its destructors: a hang-up, a broken
// pipe to the display, a quit signal, and exit from deep inside a library
// (what Xlib does when the display is lost). Each still stops the engine's
// whole group, and the front end ends as it would have. Killed outright, it
// can stop nothing itself; the engine then ends all the same (what it
// started has no pipe to read anyway).
TEST_F(RunnerTest, EveryWayOutStopsTheEngineGroup)
{
	struct Case {
		const char *name;
		int signal; // raised, or 0 for exit(3)
		int status; // the front end's wait status
		bool group; // the engine's child ends too
	} cases[] = {
	    {"hang-up", SIGHUP, SIGHUP, true},
	    {"broken pipe", SIGPIPE, SIGPIPE, true},
	    {"quit signal", SIGQUIT, SIGQUIT, true},
	    {"exit from a library", 0, 3 << 8, true},
	    {"killed outright", SIGKILL, SIGKILL, false},
	};
	writeEngine("sleep 600 &\necho $! > child\necho $$ > engine\n"
	            "echo started\nexec sleep 600");
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		unlink("child");
		pid_t frontEnd = fork();
		ASSERT_NE(frontEnd, -1);
		if (frontEnd == 0) {
			// As started from a terminal (a test runner may ignore some),
			// and without a core file.
			if (c.signal && c.signal != SIGKILL)
				signal(c.signal, SIG_DFL);
			struct rlimit none = {0, 0};
			setrlimit(RLIMIT_CORE, &none);
			tap(BTN_B);
			runFramesUntil(
			    [&] { return GridwiseView::results(g).size() == 2; });
			if (c.signal)
				raise(c.signal);
			else
				exit(3);
			_exit(99);
		}
		int status = 0;
		ASSERT_EQ(waitpid(frontEnd, &status, 0), frontEnd);
		EXPECT_EQ(status & 0x7f7f, c.status);
		EXPECT_TRUE(endsSoon(std::stoi(readFile("engine"))));
		pid_t child = std::stoi(readFile("child"));
		if (c.group)
			EXPECT_TRUE(endsSoon(child));
		else
			kill(child, SIGKILL);
	}
}

// An engine that ends while a child it started keeps the pipe open: the
// list still ends, and the child is stopped with it.
TEST_F(RunnerTest, AnEngineThatEndsLeavingAChildStillEndsTheList)
{
	writeEngine("sleep 600 &\necho $! > child\necho done");
	tap(BTN_B);
	pid_t engine = GridwiseView::childPid(g);
	ASSERT_GT(engine, 0);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "done", END_MARKER}));
	EXPECT_TRUE(reaped(engine));
	EXPECT_TRUE(endsSoon(std::stoi(readFile("child"))));
}

TEST_F(RunnerTest, SecondSearchKillsAndReapsTheFirst)
{
	writeEngine("echo first; exec sleep 60");
	int descriptors = openDescriptorCount();
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	pid_t first = GridwiseView::childPid(g);
	ASSERT_GT(first, 0);
	ASSERT_FALSE(reaped(first));

	tap(BTN_B);
	EXPECT_TRUE(reaped(first));
	EXPECT_NE(GridwiseView::childPid(g), first);
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_EQ(openDescriptorCount(), descriptors + 1); // the new read end

	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, "first"}));
}

// The search goes on filling its list behind the help; a second Y shows it.
TEST_F(RunnerTest, HelpDuringASearchLeavesItsListToFill)
{
	writeEngine("echo first\n"
	            "while [ ! -e go ]; do sleep 0.01; done\n"
	            "echo second; echo third");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	tap(BTN_Y);
	EXPECT_TRUE(GridwiseView::helpShown(g));
	{
		std::ofstream go("go");
	}
	ASSERT_TRUE(runUntilIdle());
	EXPECT_TRUE(GridwiseView::helpShown(g));
	tap(BTN_Y);
	EXPECT_FALSE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "first", "second", "third", END_MARKER}));
}

// A line that comes in two reads is listed whole and trimmed as one, also
// when the help was shown between its parts.
TEST_F(RunnerTest, ALineInTwoReadsIsListedWhole)
{
	writeEngine("printf 'whole\\n 12  ab'\n"
	            "while [ ! -e go ]; do sleep 0.01; done\n"
	            "printf 'cd <ef>\\nnext\\n'");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	int waiting = 1;
	ASSERT_TRUE(runFramesUntil([&] {
		return ioctl(GridwiseView::readFd(g), FIONREAD, &waiting) == 0 &&
		       !waiting;
	}));
	tap(BTN_Y);
	{
		std::ofstream go("go");
	}
	ASSERT_TRUE(runUntilIdle());
	EXPECT_TRUE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "whole", "abcd <ef>", "next", END_MARKER}));
}

// Lines that flood in are drawn no more often than a display shows frames
// (FRAME_MS apart); the player's changes, and the end of the list, at once.
TEST_F(RunnerTest, AFloodIsDrawnAtTheDisplaysPace)
{
	TestClock clock; // stands still unless moved
	writeEngine("echo one\n"
	            "while [ ! -e go ]; do sleep 0.01; done\n"
	            "echo two; exec sleep 60");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	draw();
	EXPECT_FALSE(g.changed());
	{
		std::ofstream go("go");
	}
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 3; }));
	EXPECT_FALSE(g.changed());
	// The loop sleeps until the frame is due, not until more output.
	EXPECT_EQ(g.waitTime(*controls), int(FRAME_MS));
	testNow += FRAME_MS - 1;
	EXPECT_FALSE(g.changed());
	EXPECT_EQ(g.waitTime(*controls), 1);
	testNow += 1;
	EXPECT_TRUE(g.changed());
	draw();

	// A letter typed is drawn at once.
	g.key(SDLK_a, 'a');
	EXPECT_TRUE(g.changed());
	draw();
	// So is the end of the list.
	kill(GridwiseView::childPid(g), SIGKILL);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_TRUE(g.changed());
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
	int readEnd = GridwiseView::readFd(g);
	ASSERT_TRUE(runUntilIdle());
	close(stray);
	Lines list = GridwiseView::results(g);
	for (int n : {stray, readEnd}) {
		std::string fd = "fd " + std::to_string(n);
		EXPECT_EQ(std::count(list.begin(), list.end(), fd), 0) << fd;
	}
	for (const char *fd : {"fd 0", "fd 1", "fd 2"})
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
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_EQ(GridwiseView::childPid(g), -1);
	g.update(*controls);
	EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, END_MARKER}));
	EXPECT_TRUE(idle());
	EXPECT_EQ(openDescriptorCount(), descriptors);

	// Replaced before its end marker came, it leaves nothing open either.
	forkProcess = failingFork;
	tap(BTN_B);
	tap(BTN_B);
	forkProcess = savedFork;
	g.update(*controls);
	EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, END_MARKER}));
	EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST_F(RunnerTest, FailedPipeStopsTheOldSearchAndStaysIdle)
{
	writeEngine("echo first; exec sleep 60");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	pid_t first = GridwiseView::childPid(g);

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
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_TRUE(idle());
	g.update(*controls);
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_EQ(childState(), 0);
}

} // namespace
