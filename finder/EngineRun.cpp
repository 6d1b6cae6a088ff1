// EngineRun: starting, reading, settling and stopping one engine child.
// Whatever sits at the engine's path is trusted with nothing: output is read
// in chunks of what the pipe holds, never waiting for the rest of a line,
// and an engine whose output has ended is given EXIT_GRACE_MS to end and is
// then killed before it is reaped, so that none can hold the frame up. The
// ways out of the front end that skip the destructors (exit from deep inside
// a library when the display is lost, a hang-up) stop a guarded run's group
// too.
#include "finder/EngineRun.h"

#include "finder/Descriptors.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t (*forkProcess)() = nullptr;

enum { READ_CHUNK = 16384 };
static_assert(int(READ_CHUNK) <= int(LineSink::MAX_LINE),
              "a whole line is short enough");

// The guarded run's process group, or 0: what the exit paths below stop.
static volatile sig_atomic_t runningGroup = 0;

static void stopRunningGroup()
{
	if (runningGroup > 0)
		kill(-pid_t(runningGroup), SIGKILL);
}

// A signal that would end the front end without its destructors: stop the
// engine's group, then end as the signal would have.
static void stopGroupAndDie(int sig)
{
	stopRunningGroup();
	signal(sig, SIG_DFL);
	raise(sig);
}

// Before every guarded engine starts (a signal may have been reset
// meanwhile). Signals someone else handles (SDL turns SIGINT and SIGTERM
// into a quit) or ignores (nohup) are left alone.
static void stopGroupOnEveryExit()
{
	static bool registered = false;
	if (!registered) // Xlib calls exit when the display is lost
		registered = atexit(stopRunningGroup) == 0;
	for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE}) {
		struct sigaction old = {};
		if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
			signal(sig, stopGroupAndDie);
	}
}

// Kills the engine and everything it started, then blocks until the
// engine has ended, and reaps it; returns its wait status, which is its own
// only if it had ended before. The group is the engine's own (see
// execEngine); should it not exist, the engine alone is killed.
static int killAndReap(pid_t pid)
{
	if (kill(-pid, SIGKILL) == -1)
		kill(pid, SIGKILL);
	if (runningGroup == pid)
		runningGroup = 0; // before the reap frees the number
	int status = 0;
	while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
	}
	return status;
}

// Whether the engine has ended, asked without reaping it, so that its
// process id cannot name anyone else meanwhile.
static bool hasEnded(pid_t pid)
{
	siginfo_t info = {};
	return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
	       info.si_pid == pid;
}

std::string signalName(int sig)
{
	static const struct {
		int sig;
		const char *name;
	} names[] = {
	    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
	    {SIGILL, "SIGILL"},   {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"},
	    {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},   {SIGKILL, "SIGKILL"},
	    {SIGUSR1, "SIGUSR1"}, {SIGSEGV, "SIGSEGV"}, {SIGUSR2, "SIGUSR2"},
	    {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"},
	    {SIGXCPU, "SIGXCPU"}, {SIGXFSZ, "SIGXFSZ"}, {SIGSYS, "SIGSYS"},
	};
	for (const auto &n : names)
		if (n.sig == sig)
			return n.name;
	return "signal " + std::to_string(sig);
}

// In the child: wire the write end to standard output (and standard error,
// or drop that) and become the engine. Never returns.
[[noreturn]] static void execEngine(pid_t parent, int readFd, int writeFd,
                                    char *const argv[],
                                    EngineRun::Errors errors)
{
	// A group of its own, so that whatever it starts is stopped with it.
	setpgid(0, 0);
	// Should the front end be killed outright, the engine goes with it.
	prctl(PR_SET_PDEATHSIG, SIGKILL);
	if (getppid() != parent)
		_exit(1);
	if (errors == EngineRun::DROPPED) {
		int null = open("/dev/null", O_WRONLY);
		if (null != -1)
			dup2(null, STDERR_FILENO);
	}
	close(readFd);
	if (writeFd == STDOUT_FILENO)
		fcntl(writeFd, F_SETFD, 0); // keep it across the exec
	else
		dup2(writeFd, STDOUT_FILENO);
	if (errors == EngineRun::JOINED)
		dup2(STDOUT_FILENO, STDERR_FILENO);
	// Whatever else the front end holds open (the display connection, say)
	// is none of the engine's business.
	closeOnExecFrom(3);
	// The engine beside the front end, unless the card's launcher runs
	// copies of both from elsewhere (the card may forbid running programs).
	const char *engine = getenv("WORDMILL_ENGINE");
	execv(engine && *engine ? engine : "wordmill", argv);
	perror("execl"); // the report's text as players have always seen it
	// The front end's exit handlers (the display shut-down) are not ours.
	_exit(1);
}

bool EngineRun::start(const std::vector<std::string> &args, Errors errors,
                      bool guard)
{
	stop();
	endStatus = -1;
	orphaned = false;
	// Made before the fork: the child allocates nothing.
	std::vector<std::string> copy = args;
	std::vector<char *> argv;
	for (std::string &arg : copy)
		argv.push_back(&arg[0]);
	argv.push_back(nullptr);
	if (guard)
		stopGroupOnEveryExit();

	// Close-on-exec, so that no later engine inherits this pipe.
	int fds[2];
	if (openPipe(fds) == -1)
		return false;
	// The reader never waits on the pipe: the frame loop does.
	fcntl(fds[0], F_SETFL, O_NONBLOCK);
	readFd = fds[0];
	pid_t parent = getpid();
	// vfork: until it execs, the child runs in the front end's memory, so
	// that starting the engine neither copies the page tables nor leaves
	// every page the front end writes afterwards to fault once to be its own
	// again (on some machines most of what a search costs the front end).
	// The child only sets up its descriptors and execs: it allocates
	// nothing, and returns from nothing.
	pid_t pid = forkProcess ? forkProcess() : vfork();
	if (pid == 0)
		execEngine(parent, fds[0], fds[1], argv.data(), errors);
	// Also here, so that the group exists before any kill can be sent to it.
	if (pid > 0) {
		setpgid(pid, pid);
		child = pid;
		if (guard)
			runningGroup = pid;
	}
	// Also when the fork failed: the read end then meets end of file.
	close(fds[1]);
	return true;
}

void EngineRun::endOutput()
{
	close(readFd);
	readFd = -1;
	outputEndedAt = clock();
}

void EngineRun::closeOutput()
{
	if (readFd != -1)
		endOutput();
}

RunRead EngineRun::read(EngineSink &sink, uint32_t budget)
{
	uint32_t startedAt = clock();
	while (readFd != -1) {
		char chunk[READ_CHUNK];
		ssize_t n = ::read(readFd, chunk, sizeof chunk);
		if (n == -1 && (errno == EAGAIN || errno == EINTR)) {
			// Ended, with its output held open by something it started
			// (maybe in a session of its own, out of reach of the group's
			// kill): no end of output may ever come. Stop the rest of its
			// group, keeping how it ended, and read on: all it wrote is in
			// the pipe now. Once that is read, its output has ended.
			if (child != -1 && hasEnded(child)) {
				endStatus = killAndReap(child);
				child = -1;
				orphanedAt = clock();
				orphaned = true;
				continue;
			}
			if (orphaned) {
				endOutput();
				return RunRead::ENDED;
			}
			return RunRead::WAITING;
		}
		// The end of output, an error, or whatever the engine left behind
		// still writing past the grace.
		if (n <= 0 ||
		    (orphaned && uint32_t(clock() - orphanedAt) >= EXIT_GRACE_MS)) {
			endOutput();
			return RunRead::ENDED;
		}
		if (!sink.take(chunk, size_t(n)))
			return RunRead::REFUSED;
		if (uint32_t(clock() - startedAt) >= budget)
			return RunRead::WAITING;
	}
	return RunRead::ENDED;
}

bool EngineRun::settle()
{
	if (child == -1)
		return true;
	bool ended = hasEnded(child);
	if (!ended && uint32_t(clock() - outputEndedAt) < EXIT_GRACE_MS)
		return false;
	int status = killAndReap(child);
	child = -1;
	if (ended)
		endStatus = status;
	return true;
}

void EngineRun::stop()
{
	if (child != -1) {
		killAndReap(child);
		child = -1;
	}
	if (readFd != -1) {
		close(readFd);
		readFd = -1;
	}
}

// The rest of a line begun in an earlier read first, given alone; then the
// lines that came whole, in one piece; what follows the last newline waits
// for the rest of its line.
bool LineSink::take(const char *bytes, size_t n)
{
	const char *end = bytes + n;
	if (!partLine.empty()) {
		const char *nl = static_cast<const char *>(memchr(bytes, '\n', n));
		size_t len = nl ? size_t(nl - bytes) : n;
		size_t room = MAX_LINE - std::min<size_t>(partLine.size(), MAX_LINE);
		partLine.append(bytes, std::min(len, room));
		if (!nl)
			return true;
		partLine += '\n';
		if (!lines(partLine.data(), partLine.size()))
			return false;
		partLine.clear();
		bytes = nl + 1;
	}
	// A line here is shorter than MAX_LINE, as a read is.
	const char *last =
	    static_cast<const char *>(memrchr(bytes, '\n', size_t(end - bytes)));
	if (last) {
		if (!lines(bytes, size_t(last + 1 - bytes)))
			return false;
		bytes = last + 1;
	}
	partLine.assign(bytes, std::min<size_t>(size_t(end - bytes), MAX_LINE));
	return true;
}
