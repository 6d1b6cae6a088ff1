// EngineRun: one `wordmill` child of the front end and the pipe its output
// comes back through; the search, the probes of an empty list and the
// meaning look-ups each run the engine through one. The child is started
// with vfork in a process group of its own; its output is read, never
// waiting, into a sink as it comes; stop kills the whole group and reaps
// the engine, so that no zombie, no descriptor and no process it started is
// left behind. Nothing here draws: the runs are tested without a display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// How a run creates the engine process: vfork when null, unless a test
// points it at a stand-in (to see what a failed fork leaves behind).
extern pid_t (*forkProcess)();

// Once its output has ended, an engine has this long to end (it is looked
// at every EXIT_CHECK_MS) before it is stopped.
enum { EXIT_GRACE_MS = 200, EXIT_CHECK_MS = 2 };

// Where a run's output goes, as it is read.
class EngineSink {
public:
	virtual ~EngineSink() = default;
	// The next n bytes the engine wrote; false when no more are wanted
	// (reading then stops, and the owner says what becomes of the run).
	virtual bool take(const char *bytes, size_t n) = 0;
};

// A sink of lines: what comes is cut into lines, each given whole once its
// newline has come. The engine's lines are a few hundred bytes at most;
// MAX_LINE only keeps a program that writes one endless line from filling
// memory: the bytes of a line beyond it are dropped.
class LineSink : public EngineSink {
public:
	enum { MAX_LINE = 65536 };
	bool take(const char *bytes, size_t n) override;
	// Forgets a line begun (its output has ended, or a new run starts).
	void dropPartLine() { partLine.clear(); }

protected:
	// Whole lines, each ending in a newline, n bytes in all; false when no
	// more are wanted.
	virtual bool lines(const char *text, size_t n) = 0;

private:
	std::string partLine; // a line begun in an earlier read, to MAX_LINE
};

// How far a read went.
enum class RunRead {
	WAITING, // the pipe is empty, or the time allowed is over
	REFUSED, // the sink wants no more
	ENDED    // the output has ended: see settle
};

class EngineRun {
public:
	// How the engine's standard error is wired.
	enum Errors { JOINED, DROPPED };

	// clock: the millisecond clock the grace and the budgets are read on.
	explicit EngineRun(uint32_t (*clock)()) : clock(clock) {}
	~EngineRun() { stop(); }
	EngineRun(const EngineRun &) = delete;
	EngineRun &operator=(const EngineRun &) = delete;

	// Stops any run, then starts the engine with args (args[0] its name).
	// Its standard output comes back through the pipe, its standard error
	// too or not at all. `guard`: the run is also stopped on the ways out
	// of the front end that skip its destructors (one run at a time).
	// False, with errno set, when no pipe could be made: nothing runs then.
	// A fork that failed leaves a run without a process whose output ends
	// on the first read.
	bool start(const std::vector<std::string> &args, Errors errors, bool guard);
	// Reads what the pipe holds into sink, never waiting, for about budget
	// ms at most. An engine that has ended while something it started holds
	// its output open is reaped meanwhile (its status kept), and its output
	// ends once what it wrote is read (EXIT_GRACE_MS at most).
	RunRead read(EngineSink &sink, uint32_t budget = UINT32_MAX);
	// Closes the output early (the sink has what it wants): the engine then
	// has its grace to end, as after the end of its output.
	void closeOutput();
	// Once its output has ended: whether the engine has been reaped. One
	// that has not ended EXIT_GRACE_MS after the end of its output is
	// stopped then. Never waits.
	bool settle();
	// Kills the engine and its group, reaps it and closes the pipe.
	void stop();

	// The pipe's read end, for the frame loop to wait on; -1 when closed.
	int fd() const { return readFd; }
	// The engine, or -1 once it is reaped (or was never started).
	pid_t pid() const { return child; }
	bool active() const { return readFd != -1 || child != -1; }
	// How the engine ended (a wait status); -1 when unknown, as when it was
	// stopped.
	int status() const { return endStatus; }

private:
	void endOutput();

	uint32_t (*clock)();        // the milliseconds the grace is counted in
	int readFd = -1;            // the engine's output; -1 when closed
	pid_t child = -1;           // the engine running, or -1
	int endStatus = -1;         // how it ended (a wait status), once known
	uint32_t outputEndedAt = 0; // when its output ended
	bool orphaned = false;      // reaped while its output was held open
	uint32_t orphanedAt = 0;    // when: what is left has EXIT_GRACE_MS
};

// "SIGSEGV" for SIGSEGV, "signal 99" for a signal without a name here.
std::string signalName(int sig);
