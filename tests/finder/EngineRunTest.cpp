// The engine runs without a display: a stand-in `wordmill` shell script in
// a fresh folder, started through EngineRun, its output cut into lines. The
// lines that come whole, what a line too long or garbled becomes, how the
// engine ended; a stop that leaves no zombie, no descriptor and nothing the
// engine started; an engine that floods, hangs with its output closed, or
// ends while its child holds its output; a fork and a pipe that fail. The
// search's list on top of a run is tested here too: its markers, its bound
// and its last line.
#include "finder/EngineRun.h"
#include "OpenDescriptors.h"
#include "Within.h"
#include "finder/Search.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The clock the runs read: it moves only when a test moves it.
uint32_t now = 0;
uint32_t testClock()
{
	return now;
}

// Every line the run gives, each without its newline; refuses once it has
// `most`.
struct LineList : LineSink {
	Lines got;
	size_t most = SIZE_MAX;
	bool lines(const char *text, size_t n) override
	{
		for (size_t at = 0; at < n;) {
			if (got.size() == most)
				return false;
			size_t nl = std::string_view(text, n).find('\n', at);
			got.emplace_back(text + at, nl - at);
			at = nl + 1;
		}
		return true;
	}
};

// True when `pid` has been reaped: it is no child of ours any more.
bool reaped(pid_t pid)
{
	return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Whether the process `pid` (not ours) has gone, within the tests'
// patience: one that is killed is a zombie until init reaps it.
bool gone(pid_t pid)
{
	return within(PATIENCE_MS, [&] {
		std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
		std::string skip, state;
		return !(stat >> skip >> skip >> state) || state == "Z";
	});
}

class EngineRunTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		char name[] = "/tmp/enginerun-XXXXXX";
		ASSERT_NE(mkdtemp(name), nullptr);
		folder = name;
		startFolder = fs::current_path();
		fs::current_path(folder);
		unsetenv("WORDMILL_ENGINE");
		descriptors = openDescriptorCount();
		now = 0;
	}
	void TearDown() override
	{
		run.stop();
		EXPECT_TRUE(reaped(-1)) << "a child is left";
		EXPECT_EQ(openDescriptorCount(), descriptors);
		fs::current_path(startFolder);
		fs::remove_all(folder);
	}

	void writeEngine(const std::string &body)
	{
		// A new file, not one rewritten that an old engine may still run.
		unlink("wordmill");
		std::ofstream("wordmill") << "#!/bin/sh\n" << body << "\n";
		ASSERT_EQ(chmod("wordmill", 0755), 0);
	}

	// Reads until the output ends, waiting on the pipe as the frame loop
	// does (within the tests' patience); the last read's result.
	RunRead readToEnd(EngineSink &sink)
	{
		RunRead last = RunRead::WAITING;
		within(
		    PATIENCE_MS,
		    [&] { return run.fd() == -1 || last == RunRead::REFUSED; },
		    [&] {
			    pollfd p = {run.fd(), POLLIN, 0};
			    poll(&p, 1, 10);
			    last = run.read(sink);
		    });
		return last;
	}

	std::string folder, startFolder;
	int descriptors = 0;
	EngineRun run{testClock};
};

TEST_F(EngineRunTest, LinesComeWholeAndTheStatusSaysHowTheEngineEnded)
{
	struct Case {
		std::string body;
		EngineRun::Errors errors;
		Lines lines;
		int status; // a wait status
	} cases[] = {
	    {"printf 'one\\ntwo\\n'", EngineRun::JOINED, {"one", "two"}, 0},
	    {"echo said >&2; exit 1", EngineRun::JOINED, {"said"}, 1 << 8},
	    {"echo said >&2; exit 1", EngineRun::DROPPED, {}, 1 << 8},
	    // Half a line at the end is none.
	    {"printf 'a\\nhalf'; exit 3", EngineRun::JOINED, {"a"}, 3 << 8},
	    // Bytes are bytes: a NUL, a CR, a byte that is no UTF-8.
	    {"printf 'a\\0b\\r\\n\\377\\n\\n'",
	     EngineRun::JOINED,
	     {std::string("a\0b\r", 4), "\377", ""},
	     0},
	    {"echo dies; kill -SEGV $$", EngineRun::JOINED, {"dies"}, SIGSEGV},
	    {"exit 127", EngineRun::JOINED, {}, 127 << 8},
	};
	for (const Case &c : cases) {
		writeEngine(c.body);
		LineList sink;
		ASSERT_TRUE(run.start({"wordmill"}, c.errors, false));
		EXPECT_EQ(readToEnd(sink), RunRead::ENDED) << c.body;
		// The grace is counted from the end of the output: once the
		// engine has ended, settle reaps it at once.
		within(PATIENCE_MS, [&] { return run.settle(); });
		EXPECT_EQ(sink.got, c.lines) << c.body;
		EXPECT_EQ(run.status(), c.status) << c.body;
		EXPECT_FALSE(run.active());
	}
}

TEST_F(EngineRunTest, TheArgumentsReachTheEngineAndALongLineIsCut)
{
	writeEngine("printf '%s\\n' \"$#\" \"$@\"\n"
	            "head -c 200000 /dev/zero | tr '\\0' x; echo; echo after");
	LineList sink;
	ASSERT_TRUE(
	    run.start({"wordmill", "-a", "", "a b"}, EngineRun::JOINED, false));
	EXPECT_EQ(readToEnd(sink), RunRead::ENDED);
	ASSERT_EQ(sink.got.size(), 6u);
	EXPECT_EQ(Lines(sink.got.begin(), sink.got.begin() + 4),
	          (Lines{"3", "-a", "", "a b"}));
	EXPECT_EQ(sink.got[4], std::string(LineSink::MAX_LINE, 'x'));
	EXPECT_EQ(sink.got[5], "after");
}

// A stop kills the engine's whole group, reaps the engine and closes the
// pipe, whatever the engine is doing.
TEST_F(EngineRunTest, StopLeavesNothingRunning)
{
	writeEngine("sleep 600 & echo $!; exec sleep 600");
	LineList sink;
	ASSERT_TRUE(run.start({"wordmill"}, EngineRun::JOINED, false));
	within(
	    PATIENCE_MS, [&] { return !sink.got.empty(); },
	    [&] {
		    pollfd p = {run.fd(), POLLIN, 0};
		    poll(&p, 1, 10);
		    EXPECT_EQ(run.read(sink), RunRead::WAITING);
	    });
	ASSERT_EQ(sink.got.size(), 1u);
	pid_t engine = run.pid();
	run.stop();
	EXPECT_TRUE(reaped(engine));
	EXPECT_TRUE(gone(std::stoi(sink.got[0])));
	EXPECT_FALSE(run.active());
}

// A sink that wants no more ends the reading at once; the owner stops it.
TEST_F(EngineRunTest, AFloodIsRefusedWhereTheSinkSays)
{
	writeEngine("exec yes flood");
	LineList sink;
	sink.most = 1000;
	ASSERT_TRUE(run.start({"wordmill"}, EngineRun::JOINED, false));
	EXPECT_EQ(readToEnd(sink), RunRead::REFUSED);
	EXPECT_EQ(sink.got, Lines(1000, "flood"));
	EXPECT_NE(run.pid(), -1);
}

// One read takes at most the budget: the clock moves a millisecond at every
// look.
TEST_F(EngineRunTest, AReadStopsAtItsBudget)
{
	struct Ticking {
		static uint32_t clock() { return now++; }
	};
	EngineRun flood(Ticking::clock);
	writeEngine("exec yes flood");
	LineList sink;
	ASSERT_TRUE(flood.start({"wordmill"}, EngineRun::JOINED, false));
	within(
	    PATIENCE_MS, [&] { return sink.got.size() >= 20000; },
	    [&] {
		    pollfd p = {flood.fd(), POLLIN, 0};
		    poll(&p, 1, 10);
		    size_t before = sink.got.size();
		    EXPECT_EQ(flood.read(sink, 4), RunRead::WAITING);
		    // Four reads of 16 kB at most, of 6-byte lines.
		    EXPECT_LE(sink.got.size() - before, 4u * 16384 / 6 + 1);
	    });
	EXPECT_GE(sink.got.size(), 20000u);
}

// Output closed, the engine runs on: it has its grace, then it is stopped
// and its status is unknown.
TEST_F(EngineRunTest, AnEngineThatHangsWithItsOutputClosedIsStopped)
{
	writeEngine("exec >&- 2>&-; exec sleep 600");
	LineList sink;
	ASSERT_TRUE(run.start({"wordmill"}, EngineRun::JOINED, false));
	EXPECT_EQ(readToEnd(sink), RunRead::ENDED);
	pid_t engine = run.pid();
	now += EXIT_GRACE_MS - 1;
	EXPECT_FALSE(run.settle());
	now += 1;
	EXPECT_TRUE(run.settle());
	EXPECT_TRUE(reaped(engine));
	EXPECT_EQ(run.status(), -1);
	EXPECT_FALSE(run.active());
}

// Something it started holds the output open, in its group or in a session
// of its own where the group's kill cannot reach: once the engine has
// ended, its list ends within a real-time bound, with its own status.
// Whether the end of output or the engine's end is seen first is a race,
// so each case runs many times.
TEST_F(EngineRunTest, AnEngineThatEndsLeavingAChildEndsItsOutputWithItsStatus)
{
	const char *const bodies[] = {
	    "echo first; sleep 600 & exit 3",
	    "echo first; setsid sh -c 'echo $$ > escaped; exec sleep 1000' & "
	    "exit 3",
	};
	for (const char *body : bodies)
		for (int round = 0; round < 20; round++) {
			SCOPED_TRACE(std::string(body) + ", round " +
			             std::to_string(round));
			writeEngine(body);
			LineList sink;
			ASSERT_TRUE(run.start({"wordmill"}, EngineRun::JOINED, false));
			auto until =
			    std::chrono::steady_clock::now() + std::chrono::seconds(5);
			RunRead last = RunRead::WAITING;
			while (last == RunRead::WAITING &&
			       std::chrono::steady_clock::now() < until) {
				pollfd p = {run.fd(), POLLIN, 0};
				poll(&p, 1, 10);
				last = run.read(sink);
			}
			EXPECT_EQ(last, RunRead::ENDED);
			EXPECT_TRUE(run.settle());
			EXPECT_EQ(run.status(), 3 << 8);
			EXPECT_EQ(sink.got, Lines{"first"});
			EXPECT_FALSE(run.active());
			// The escaped one is ours to end: it says who it is when it
			// has started (the group's kill may end it before: then it
			// never says, and the wait is short).
			pid_t escaped = 0;
			if (std::string(body).find("escaped") != std::string::npos)
				within(5000, [&] {
					std::ifstream("escaped") >> escaped;
					return escaped != 0;
				});
			if (escaped > 0) {
				kill(escaped, SIGKILL);
				EXPECT_TRUE(gone(escaped));
			}
			unlink("escaped");
		}
}

pid_t failingFork()
{
	errno = EAGAIN;
	return -1;
}

TEST_F(EngineRunTest, AFailedForkEndsAtOnceAndAFailedPipeStartsNothing)
{
	pid_t (*saved)() = forkProcess;
	forkProcess = failingFork;
	bool started = run.start({"wordmill"}, EngineRun::JOINED, false);
	forkProcess = saved;
	ASSERT_TRUE(started);
	EXPECT_EQ(run.pid(), -1);
	LineList sink;
	EXPECT_EQ(run.read(sink), RunRead::ENDED);
	EXPECT_TRUE(run.settle());
	EXPECT_EQ(run.status(), -1);
	EXPECT_FALSE(run.active());

	// No descriptor left to make a pipe with.
	rlimit old;
	getrlimit(RLIMIT_NOFILE, &old);
	int lowestFree = open("/dev/null", O_RDONLY);
	close(lowestFree);
	rlimit tight = old;
	tight.rlim_cur = rlim_t(lowestFree);
	setrlimit(RLIMIT_NOFILE, &tight);
	started = run.start({"wordmill"}, EngineRun::JOINED, false);
	int error = errno;
	setrlimit(RLIMIT_NOFILE, &old);
	EXPECT_FALSE(started);
	EXPECT_EQ(error, EMFILE);
	EXPECT_FALSE(run.active());
}

// The search's list: the markers around the lines, the score column
// trimmed (kept with points), the bound's cut and how the engine ended.
TEST_F(EngineRunTest, TheSearchListsBetweenItsMarkers)
{
	struct Case {
		std::string body;
		bool points;
		Lines list;
	} cases[] = {
	    {"printf '12   listen <silent>\\n-3   tin\\ncat\\n'",
	     false,
	     {START_MARKER, "listen <silent>", "tin", "cat", END_MARKER}},
	    {"printf '12 listen\\n'",
	     true,
	     {START_MARKER, "12 listen", END_MARKER}},
	    {"echo a; kill -KILL $$",
	     false,
	     {START_MARKER, "a", "--- Failed: SIGKILL ---"}},
	    {"echo a; exit 2",
	     false,
	     {START_MARKER, "a", "--- Failed: status 2 ---"}},
	};
	ResultList results;
	SearchRun search(results, testClock);
	for (const Case &c : cases) {
		writeEngine(c.body);
		search.start({"wordmill"}, c.points);
		within(
		    PATIENCE_MS, [&] { return !search.active(); },
		    [&] {
			    pollfd p = {search.fd(), POLLIN, 0};
			    poll(&p, search.fd() == -1 ? 0 : 1, 10);
			    search.step();
		    });
		EXPECT_EQ(results, c.list) << c.body;
	}

	// A flood is cut at the bound, and its engine stopped.
	writeEngine("exec yes flood");
	search.start({"wordmill"}, false);
	within(
	    PATIENCE_MS, [&] { return !search.active(); },
	    [&] {
		    pollfd p = {search.fd(), POLLIN, 0};
		    poll(&p, 1, 10);
		    search.step();
	    });
	EXPECT_FALSE(search.active());
	ASSERT_EQ(results.size(), size_t(MAX_RESULTS) + 2);
	EXPECT_EQ(results.back(), "--- Cut at 99999 lines ---");
	EXPECT_EQ(search.lineCount(), MAX_RESULTS);
}

} // namespace
