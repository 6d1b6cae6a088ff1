// The search runner against engines that misbehave: killed in the middle of
// a line, a line of a megabyte, a hundred thousand lines, silence that never
// ends, output closed by a process that goes on running, half a line and
// then nothing, output without any newline at all, no runnable engine,
// searches replaced as fast as B can be pressed, and engines that end by a
// signal or with a failing status. The stand-in engine is a shell script in
// the test's own folder. After each case the
// front end must have shown the markers, left no child (zombie or not) and
// no descriptor behind, and still answer its buttons and draw.
//
// A stand-in that waits for the test waits for a file named "go"; so that
// a runner that blocks cannot hang the test, it gives up after a few
// seconds and leaves a file "timedout" behind, which fails the test.
#include "FinderTest.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

// Wait for "go", or leave "timedout" after half a minute by the clock.
const char *const WAIT_FOR_GO =
    "end=$(($(date +%s) + 30))\n"
    "while [ ! -e go ]; do\n"
    "  if [ \"$(date +%s)\" -ge $end ]; then touch timedout; break; fi\n"
    "  sleep 0.01\n"
    "done\n";

bool exists(const char *path)
{
	struct stat st;
	return stat(path, &st) == 0;
}

class FaultTest : public FinderTest {
protected:
	void SetUp() override
	{
		FinderTest::SetUp();
		descriptors = openDescriptorCount();
	}

	void go() { std::ofstream("go").put('\n'); }

	// The search is over, its engine gone and reaped, nothing left open,
	// the list closed with `last`, and the screen still answers: the cursor
	// moves, a redraw shows the list from its top, and L and R scroll it.
	void expectRecovered(const std::string &last = END_MARKER)
	{
		EXPECT_FALSE(exists("timedout")) << "the runner blocked";
		ASSERT_TRUE(runFramesUntil([&] { return idle() && childState() == 0; }))
		    << "child state " << childState();
		EXPECT_EQ(openDescriptorCount(), descriptors);
		const Lines &list = GridwiseView::results(g);
		ASSERT_FALSE(list.empty());
		EXPECT_EQ(list.front(), START_MARKER);
		EXPECT_EQ(list.back(), last);

		int col = GridwiseView::cursorCol(g);
		tap(BTN_RIGHT);
		EXPECT_EQ(GridwiseView::cursorCol(g), (col + 1) % GRID_COLUMNS);
		draw();
		EXPECT_EQ(readText(10, 30, rgb(0, 0, 0)), START_MARKER);
		if (list.size() > VISIBLE_LINES) {
			tap(BTN_R);
			EXPECT_EQ(GridwiseView::scrollOffset(g), 1);
			tap(BTN_L);
		}
		EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
	}
	// The next search, of an engine that behaves, lists what it writes and
	// leaves the screen as sound as ever.
	void expectNextSearchRuns()
	{
		writeEngine("echo next");
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::results(g),
		          (Lines{START_MARKER, "next", END_MARKER}));
		expectRecovered();
	}

	int descriptors = 0;
};

TEST_F(FaultTest, KilledInTheMiddleOfALine)
{
	writeEngine("printf 'whole\\npart of a li'\nkill -9 $$");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "whole", "--- Failed: SIGKILL ---"}));
	expectRecovered("--- Failed: SIGKILL ---");
}

// How the engine ended closes its list: the end marker only for a status of
// 0 or 1 (which comes with a message of its own); a signal or another
// status is named, also when the engine was killed from outside while
// silent (as the out-of-memory killer does) or left a child holding its
// output. The count then shows no "...".
TEST_F(FaultTest, TheListSaysHowTheEngineEnded)
{
	struct Case {
		const char *engine;
		bool killFromOutside;
		std::string last;
	} cases[] = {
	    {"echo one; echo two", false, END_MARKER},
	    {"echo 'Invalid character (1) in mask'; exit 1", false, END_MARKER},
	    {"echo one; exit 3", false, "--- Failed: status 3 ---"},
	    {"echo one; echo two; kill -SEGV $$", false, "--- Failed: SIGSEGV ---"},
	    {"echo one; kill -ABRT $$", false, "--- Failed: SIGABRT ---"},
	    {"sleep 600 &\necho one; kill -KILL $$", false,
	     "--- Failed: SIGKILL ---"},
	    {"echo one; exec sleep 600", true, "--- Failed: SIGKILL ---"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.engine);
		writeEngine(c.engine);
		tap(BTN_B);
		if (c.killFromOutside) {
			ASSERT_TRUE(runFramesUntil(
			    [&] { return GridwiseView::results(g).size() == 2; }));
			kill(GridwiseView::childPid(g), SIGKILL);
		}
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::results(g).back(), c.last);
		draw();
		std::string count = std::to_string(GridwiseView::lineCount(g));
		EXPECT_EQ(readText(250, 200, rgb(255, 255, 255)), count);
		expectRecovered(c.last);
	}
}

TEST_F(FaultTest, OneMegabyteLine)
{
	// Without a newline the line is dropped at the end of the output.
	writeEngine("head -c 1048576 /dev/zero | tr '\\0' x");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, END_MARKER}));
	expectRecovered();

	// With one, it is listed, at least as far as the screen shows it, and
	// the line after it comes through as well.
	writeEngine("head -c 1048576 /dev/zero | tr '\\0' x; echo; echo after");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	const Lines &list = GridwiseView::results(g);
	ASSERT_EQ(list.size(), 4u);
	EXPECT_GE(list[1].size(), 4096u);
	EXPECT_LE(list[1].size(), 1048576u);
	EXPECT_EQ(list[1].find_first_not_of('x'), std::string::npos);
	EXPECT_EQ(list[2], "after");
	expectRecovered();
	draw();
	EXPECT_EQ(readText(10, 40, rgb(0, 0, 0)), std::string(28, 'x'));
	EXPECT_EQ(readCells(234, 40, rgb(255, 0, 0), 1), ">");
}

TEST_F(FaultTest, HundredThousandShortLines)
{
	// One line fewer than the list holds, and as many: nothing is refused,
	// so the list ends whole.
	for (int lines : {MAX_RESULTS - 1, int(MAX_RESULTS)}) {
		SCOPED_TRACE(lines);
		std::string last = "line " + std::to_string(lines);
		writeEngine("seq -f 'line %g' 1 " + std::to_string(lines));
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		const Lines &list = GridwiseView::results(g);
		ASSERT_EQ(list.size(), size_t(lines) + 2);
		EXPECT_EQ(list[1], "line 1");
		EXPECT_EQ(list[size_t(lines)], last);
		EXPECT_EQ(GridwiseView::lineCount(g), lines);
		expectRecovered();
	}
}

TEST_F(FaultTest, NeverWritesAndNeverEnds)
{
	writeEngine("exec sleep 600");
	tap(BTN_B);
	pid_t silent = GridwiseView::childPid(g);
	ASSERT_GT(silent, 0);
	// Every frame comes back and buttons still work.
	runFrames(30);
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	EXPECT_EQ(GridwiseView::childPid(g), silent);
	tap(BTN_DOWN);
	EXPECT_EQ(GridwiseView::cursorRow(g), 1);
	draw();

	expectNextSearchRuns();
}

TEST_F(FaultTest, ClosesItsOutputAndGoesOnRunning)
{
	writeEngine(std::string("echo before\nexec >&- 2>&-\n") + WAIT_FOR_GO);
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] {
		return !GridwiseView::results(g).empty() &&
		       GridwiseView::results(g).back() == END_MARKER;
	}));
	// The end of the output came, and the frame that met it came back
	// without waiting for an engine that has not ended.
	EXPECT_FALSE(exists("timedout")) << "the runner waited for the engine";
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "before", END_MARKER}));
	go();
	expectRecovered();
}

TEST_F(FaultTest, HalfALineAndThenNothing)
{
	writeEngine(std::string("printf 'first\\npartial'\ntouch written\n") +
	            WAIT_FOR_GO + "printf ' line\\n'");
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] {
		return exists("written") && GridwiseView::results(g).size() >= 2;
	}));
	// The frames go on while the line is unfinished.
	runFrames(30);
	EXPECT_FALSE(exists("timedout"))
	    << "the runner waited for the rest of a line";
	EXPECT_EQ(GridwiseView::results(g), (Lines{START_MARKER, "first"}));
	tap(BTN_RIGHT);
	EXPECT_EQ(GridwiseView::cursorCol(g), 1);

	go();
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "first", "partial line", END_MARKER}));
	expectRecovered();
}

TEST_F(FaultTest, EndlessOutputWithoutANewline)
{
	writeEngine("tr '\\0' x < /dev/zero");
	tap(BTN_B);
	// Frames keep coming back; nothing is listed; the next search ends it.
	runFrames(300);
	EXPECT_EQ(GridwiseView::results(g), Lines{START_MARKER});
	expectNextSearchRuns();
}

// Whatever stands where the engine should, the list reports why it could not
// run (a child that ran the exit handlers would add a line of its own), and
// the screen goes on working, help included.
TEST_F(FaultTest, NoRunnableEngine)
{
	struct Case {
		const char *name;
		std::function<void()> make;
		std::string report;
	};
	const Case cases[] = {
	    {"missing", [] {}, "execl: No such file or directory"},
	    {"not executable",
	     [&] {
		     writeEngine("echo never");
		     chmod("wordmill", 0644);
	     },
	     "execl: Permission denied"},
	    {"a folder", [] { mkdir("wordmill", 0755); },
	     "execl: Permission denied"},
	    {"not a program",
	     [] {
		     std::ofstream("wordmill") << "\x7f"
		                                  "ELF garbage";
		     chmod("wordmill", 0755);
	     },
	     "execl: Exec format error"},
	    {"missing interpreter",
	     [] {
		     std::ofstream("wordmill") << "#!/no/such/shell\n";
		     chmod("wordmill", 0755);
	     },
	     "execl: No such file or directory"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		unlink("wordmill");
		rmdir("wordmill");
		c.make();
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::results(g),
		          (Lines{START_MARKER, c.report, END_MARKER}));
		expectRecovered();
		tap(BTN_Y);
		EXPECT_TRUE(GridwiseView::helpShown(g));
	}
}

// Searches replaced before they end, each killed by the next press of B,
// which empties the list at once: engines that talk without end with a
// frame between presses, as the frame loop gives, and engines that wait in
// silence, some after a first line was read and the others with no frame
// at all between presses.
TEST_F(FaultTest, ReplacedSearchesLeaveNothingBehind)
{
	struct Case {
		const char *name;
		const char *engine;
		int presses;
		std::function<void(int)> between;
	};
	const Case cases[] = {
	    {"a thousand talking engines", "while :; do echo busy; done", 1000,
	     [&](int) { g.update(*controls); }},
	    {"silent engines", "echo busy; exec sleep 60", 60,
	     [&](int i) {
		     if (i % 3 == 0) // some get to say something first
			     runFramesUntil(
			         [&] { return GridwiseView::results(g).size() == 2; });
	     }},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		writeEngine(c.engine);
		for (int i = 0; i < c.presses; i++) {
			tap(BTN_B);
			ASSERT_EQ(GridwiseView::results(g), Lines{START_MARKER});
			c.between(i);
		}
		writeEngine("echo done");
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::results(g),
		          (Lines{START_MARKER, "done", END_MARKER}));
		expectRecovered();
	}
}

// A file that a process is being started from cannot be opened for writing
// (ETXTBSY), which an engine just forked by the last press may be doing
// when the next case writes its stand-in; a running program stands in for
// that moment here. The stand-in is replaced, not rewritten, so the next
// search runs the new one whatever still holds the old.
TEST_F(FaultTest, TheStandInIsReplacedWhileTheOldOneRuns)
{
	std::ofstream("wordmill", std::ios::binary)
	    << std::ifstream("/bin/sleep", std::ios::binary).rdbuf();
	chmod("wordmill", 0755);
	pid_t old = fork();
	ASSERT_NE(old, -1);
	if (old == 0) {
		execl("./wordmill", "wordmill", "60", (char *)nullptr);
		_exit(127);
	}
	// Running it, not still starting it.
	bool running = within(PATIENCE_MS, [&] {
		return readFile("/proc/" + std::to_string(old) + "/comm") ==
		       "wordmill\n";
	});
	writeEngine("echo done");
	tap(BTN_B);
	EXPECT_TRUE(runUntilIdle());
	kill(old, SIGKILL);
	waitpid(old, nullptr, 0);
	ASSERT_TRUE(running);
	EXPECT_EQ(GridwiseView::results(g),
	          (Lines{START_MARKER, "done", END_MARKER}));
	expectRecovered();
}

} // namespace
