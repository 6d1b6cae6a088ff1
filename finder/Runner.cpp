// The search runner. Every search is a fresh `wordmill` process from the
// current directory, given the settings' options and then the mode's search
// option, the letters and (anagrams) the word limit, whose standard output
// and standard error come back through a pipe. The screen must keep running meanwhile, so the reader step
// (the start of every frame's update) never waits: it lists every whole line
// that has arrived, for at most READ_BUDGET_MS a frame, and the frame loop
// sleeps on the pipe when there is nothing to read. A new search kills the
// old one. The engine runs in a process group of its own, and the whole
// group is killed and the engine reaped by its process id the moment it is
// replaced, its output ends, the list is full or the front end quits, and
// its pipe closed, so that no zombie, no descriptor and no process it
// started is left behind. The ways out that skip the destructor (exit from
// deep inside a library when the display is lost, a hang-up) stop the group
// too.
//
// The list ends with how the engine ended: the end marker when it exited
// with 0 or 1 (1 comes with a message of its own), otherwise a line that
// says it failed, with the signal or the status, so that a list cut short
// by a crash or the out-of-memory killer never looks complete.
//
// Whatever sits at the engine's path is trusted with nothing: output is read
// in chunks of what the pipe holds, never waiting for the rest of a line, a
// line is kept to MAX_LINE bytes, the list to MAX_RESULTS lines and
// MAX_LIST_BYTES, and an engine whose output has ended is given
// EXIT_GRACE_MS to end and is then killed before it is reaped, so that none
// can hold the frame up.
#include "finder/Descriptors.h"
#include "finder/Gridwise.h"

#include "frame/Controls.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t (*forkProcess)() = nullptr;

// The running engine's process group, or 0: what the exit paths below stop.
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

// Before every engine starts (a signal may have been reset meanwhile).
// Signals someone else handles (SDL turns SIGINT and SIGTERM into a quit)
// or ignores (nohup) are left alone.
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

static std::string signalName(int sig)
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

// The list's last line for an engine that ended with wait status `status`
// (-1: unknown, or stopped by the front end after its output ended).
static std::string lastLine(int status)
{
	if (status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) <= 1))
		return END_MARKER;
	if (WIFSIGNALED(status))
		return "--- Failed: " + signalName(WTERMSIG(status)) + " ---";
	return "--- Failed: status " + std::to_string(WEXITSTATUS(status)) + " ---";
}

// The engine's lines are a few hundred bytes at most; the limit only keeps
// a program that writes one endless line from filling memory.
enum { MAX_LINE = 65536, READ_CHUNK = 16384 };
// What a search's list has room for before it must grow.
enum { LIST_ROOM_BYTES = 1 << 20, LIST_ROOM_LINES = 1 << 17 };

// Reading stops for the frame after this long, so that a flood of output
// still leaves the loop drawing and answering buttons between its frames.
enum { READ_BUDGET_MS = 4 };

// Where the score column of an anagram line (leading blanks, digits and a
// minus sign) ends, so that the line is listed from its first word. Word
// lines and the engine's messages start with a letter or "<" and stay whole.
static size_t scoreEnd(std::string_view line)
{
	size_t i = 0;
	while (i < line.size() && (line[i] == ' ' || line[i] == '-' ||
	                           (line[i] >= '0' && line[i] <= '9')))
		i++;
	return i;
}

// In the child: wire the write end to standard output and standard error and
// become the engine. Never returns.
[[noreturn]] static void execEngine(pid_t parent, int readFd, int writeFd,
                                    char *const argv[], bool errors = true)
{
	// A group of its own, so that whatever it starts is stopped with it.
	setpgid(0, 0);
	// Should the front end be killed outright, the engine goes with it.
	prctl(PR_SET_PDEATHSIG, SIGKILL);
	if (getppid() != parent)
		_exit(1);
	close(readFd);
	if (writeFd == STDOUT_FILENO)
		fcntl(writeFd, F_SETFD, 0); // keep it across the exec
	else
		dup2(writeFd, STDOUT_FILENO);
	if (errors)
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

// The settings' options, then the search: the engine reads its options
// before the search option.
std::vector<std::string> engineArgs(const std::string &letters, int mode,
                                    const Settings &settings)
{
	std::vector<std::string> args = engineOptions(settings);
	args.insert(args.begin(), "wordmill");
	args.push_back(MODES[mode].option);
	args.push_back(letters);
	if (MODES[mode].wordLimit)
		args.push_back(std::to_string(settings.maxWords));
	return args;
}

void Gridwise::runSearch()
{
	showingHelp = false;
	startSearch(enteredLetters);
}

void Gridwise::startSearch(const std::string &letters)
{
	stopSearch();
	stopProbe();
	emptyReason.clear();

	// Made before the fork: the child allocates nothing.
	std::vector<std::string> args = engineArgs(letters, mode, settings);
	searched = {true, letters, args, mode, settings};
	std::vector<char *> argv;
	for (std::string &arg : args)
		argv.push_back(&arg[0]);
	argv.push_back(nullptr);

	results.clear();
	// Room for the usual long list (every word of the default list), so
	// that a flood of lines is not copied over and over as the list grows.
	// Memory holds only what is written into it.
	results.reserve(LIST_ROOM_BYTES, LIST_ROOM_LINES);
	results.push_back(START_MARKER);
	scrollOffset = listOffset = 0;
	search = Search(); // stopped: no engine, no pipe, nothing read
	search.lineCount = 0;
	listVersion++;
	stopGroupOnEveryExit();

	// Close-on-exec, so that no later engine inherits this pipe.
	if (openPipe(search.pipeFds) == -1) {
		perror("pipe");
		search.pipeFds[0] = search.pipeFds[1] = -1;
		return;
	}
	// The reader never waits on the pipe: the frame loop does.
	fcntl(search.pipeFds[0], F_SETFL, O_NONBLOCK);
	pid_t parent = getpid();
	// vfork: until it execs, the child runs in the front end's memory, so
	// that starting the engine neither copies the page tables nor leaves
	// every page the front end writes afterwards to fault once to be its own
	// again (on some machines most of what a search costs the front end).
	// The child only sets up its descriptors and execs: it allocates
	// nothing, and returns from nothing.
	search.pid = forkProcess ? forkProcess() : vfork();
	if (search.pid == 0)
		execEngine(parent, search.pipeFds[0], search.pipeFds[1], argv.data());
	// Also here, so that the group exists before any kill can be sent to it.
	if (search.pid > 0) {
		setpgid(search.pid, search.pid);
		runningGroup = search.pid;
	}
	// Also when the fork failed: the read end then meets end of file on the
	// next frame and the list closes with the end marker.
	close(search.pipeFds[1]);
	search.pipeFds[1] = -1;
}

// Kills a running engine with its group, reaps it and closes its pipe;
// output it had not yet delivered is lost.
void Gridwise::stopSearch()
{
	if (search.pid != -1) {
		killAndReap(search.pid);
		search.pid = -1;
	}
	if (search.pipeFds[0] != -1) {
		close(search.pipeFds[0]);
		search.pipeFds[0] = -1;
	}
	search.readBuffer.clear();
}

// The list is full: close it with `last` and stop the engine.
void Gridwise::endSearch(const std::string &last)
{
	results.push_back(last);
	stopSearch();
}

// The engine's output has ended (an unfinished last line is dropped): close
// the list with how the engine ended. An engine that has not ended yet is
// given EXIT_GRACE_MS from the end of its output, looked at on every frame;
// one that closed its output and went on running is then stopped, and its
// list ends as a whole one.
void Gridwise::settleEngine()
{
	if (search.pid != -1) {
		bool ended = hasEnded(search.pid);
		if (!ended &&
		    uint32_t(frameTicks() - search.outputEndedAt) < EXIT_GRACE_MS)
			return;
		int status = killAndReap(search.pid);
		search.pid = -1;
		if (ended)
			search.endStatus = status;
	}
	results.push_back(lastLine(search.endStatus));
}

// Where a line's words start: after the score column, but -P's points lead
// the line and are kept (no score column follows them).
size_t Gridwise::wordsStart(std::string_view line) const
{
	return searched.settings.points ? 0 : scoreEnd(line);
}

// Lists the line that lies from begin to end in the list's text, or refuses
// it (false) and cuts the search when the list has no room for it.
inline bool Gridwise::listLine(size_t begin, size_t end)
{
	if (search.lineCount == MAX_RESULTS ||
	    results.bytesWith(end) > MAX_LIST_BYTES) {
		cutList();
		return false;
	}
	results.addLine(begin, end);
	search.lineCount++;
	return true;
}

// Lists every whole line of the n bytes read; the bytes after the last
// newline wait in the read buffer for the rest of their line. Of a line longer
// than MAX_LINE the bytes beyond it are dropped. A line the list has no room
// for (MAX_RESULTS lines, MAX_LIST_BYTES) is refused: the search is then cut
// there and false returned.
bool Gridwise::listOutput(const char *bytes, size_t n)
{
	const char *end = bytes + n;
	// The rest of a line begun in an earlier read.
	if (!search.readBuffer.empty()) {
		const char *nl = static_cast<const char *>(memchr(bytes, '\n', n));
		size_t len = nl ? size_t(nl - bytes) : n;
		size_t room =
		    MAX_LINE - std::min<size_t>(search.readBuffer.size(), MAX_LINE);
		search.readBuffer.append(bytes, std::min(len, room));
		if (!nl)
			return true;
		std::string_view line = search.readBuffer;
		size_t at = results.appendText(line.data(), line.size());
		if (!listLine(at + wordsStart(line), at + line.size()))
			return false;
		search.readBuffer.clear();
		bytes = nl + 1;
	}
	// The lines that came whole: their bytes go into the list's text in one
	// copy, and each is listed where it lies there. This is the loop a flood
	// of output goes through; a line here is shorter than MAX_LINE, as a
	// read is.
	static_assert(READ_CHUNK <= MAX_LINE, "a whole line is short enough");
	const char *last =
	    static_cast<const char *>(memrchr(bytes, '\n', size_t(end - bytes)));
	if (last) {
		size_t base = results.appendText(bytes, size_t(last + 1 - bytes));
		for (const char *line = bytes; line <= last;) {
			const char *nl = static_cast<const char *>(
			    memchr(line, '\n', size_t(last + 1 - line)));
			std::string_view text(line, size_t(nl - line));
			size_t at = base + size_t(line - bytes);
			if (!listLine(at + wordsStart(text), at + text.size()))
				return false;
			line = nl + 1;
		}
		results.dropUnlisted(); // the newline after the last line
		bytes = last + 1;
	}
	search.readBuffer.assign(bytes,
	                         std::min<size_t>(size_t(end - bytes), MAX_LINE));
	return true;
}

// The list has no room for the next line: it ends here, and so does the
// search.
void Gridwise::cutList()
{
	results.dropUnlisted();
	endSearch("--- Cut at " + std::to_string(search.lineCount) + " lines ---");
}

// The engine has ended while something it started still holds the pipe
// open, so no end of output would ever come: stop the rest of its group,
// keeping how the engine ended for the list. The pipe then ends, and the
// list with it.
void Gridwise::checkEngineEnded()
{
	if (search.pid == -1 || !hasEnded(search.pid))
		return;
	search.endStatus = killAndReap(search.pid);
	search.pid = -1;
}

// Lists what the pipe holds, within the frame's budget. The read end does
// not block, so an engine that has said nothing costs one read.
void Gridwise::readStep()
{
	if (search.pipeFds[0] == -1 && search.pid != -1)
		settleEngine(); // its output has ended; has it?
	uint32_t start = frameTicks();
	while (search.pipeFds[0] != -1) {
		char chunk[READ_CHUNK];
		ssize_t n = read(search.pipeFds[0], chunk, sizeof chunk);
		if (n == -1 && (errno == EAGAIN || errno == EINTR)) {
			checkEngineEnded();
			return;
		}
		if (n <= 0) { // end of output, or an error
			close(search.pipeFds[0]);
			search.pipeFds[0] = -1;
			search.readBuffer.clear();
			search.outputEndedAt = frameTicks();
			settleEngine();
			return;
		}
		if (!listOutput(chunk, size_t(n)) ||
		    uint32_t(frameTicks() - start) >= READ_BUDGET_MS)
			return;
	}
}

// Starts the next probe of an empty list: the engine with its standard
// output on a pipe and its complaints (a list that has gone) dropped.
static pid_t startProbe(const std::vector<std::string> &args, int *fd)
{
	std::vector<std::string> copy = args;
	std::vector<char *> argv;
	for (std::string &arg : copy)
		argv.push_back(&arg[0]);
	argv.push_back(nullptr);
	int fds[2];
	if (openPipe(fds) == -1)
		return -1;
	fcntl(fds[0], F_SETFL, O_NONBLOCK);
	pid_t parent = getpid();
	pid_t pid = forkProcess ? forkProcess() : vfork();
	if (pid == 0) {
		int null = open("/dev/null", O_WRONLY);
		if (null != -1)
			dup2(null, STDERR_FILENO);
		execEngine(parent, fds[0], fds[1], argv.data(), false);
	}
	close(fds[1]);
	if (pid < 0) {
		close(fds[0]);
		return -1;
	}
	setpgid(pid, pid);
	*fd = fds[0];
	return pid;
}

void Gridwise::stopProbe()
{
	if (probe.pid != -1)
		killAndReap(probe.pid);
	if (probe.fd != -1)
		close(probe.fd);
	probe = Probe();
}

// An ended search that listed nothing: "No words", and the searches that
// would tell which setting hid them, each without one of them: a shorter
// least length, names, the words Family hides, another word list (the
// list's own settings kept).
void Gridwise::startProbes()
{
	emptyReason = "No words";
	std::vector<std::pair<Settings, std::string>> tries;
	Settings s = searched.settings;
	if (s.minLength > 1) {
		Settings t = s;
		t.minLength = 1;
		tries.push_back(
		    {t, "Min " + std::to_string(s.minLength) + " hides shorter words"});
	}
	if (!s.names) {
		Settings t = s;
		t.names = true;
		tries.push_back({t, "No names hides names"});
	}
	if (s.hide) {
		Settings t = s;
		t.hide = false;
		tries.push_back({t, "Family hides its words"});
	}
	int asked = 0;
	for (const std::string &list : wordLists(LIST_FOLDER)) {
		if (list == s.list || asked++ == MAX_LIST_PROBES)
			continue;
		Settings t = s;
		t.list = list;
		tries.push_back({t, "not in " + s.list + ": try " + list});
	}
	for (auto &t : tries)
		probe.tries.push_back(
		    {engineArgs(searched.letters, searched.mode, t.first), t.second});
	std::reverse(probe.tries.begin(), probe.tries.end()); // taken from the back
}

// Runs the probes one at a time: the first that writes anything has found
// a word, and its reason stands; an engine that ends without a word passes
// to the next. Never waits.
void Gridwise::probeStep()
{
	bool ended = !searching() && search.lineCount == 0 && searched.any &&
	             !results.empty() && results.back() == END_MARKER;
	if (ended && emptyReason.empty())
		startProbes();
	for (;;) {
		if (probe.pid == -1 && !probe.tries.empty()) {
			probe.pid = startProbe(probe.tries.back().first, &probe.fd);
			if (probe.pid == -1)
				probe.tries.clear(); // no process to ask: "No words" stands
		}
		if (probe.pid == -1)
			return;
		char byte;
		ssize_t n = read(probe.fd, &byte, 1);
		if (n == -1 && (errno == EAGAIN || errno == EINTR))
			return;
		if (n == 1) {
			emptyReason = probe.tries.back().second;
			stopProbe();
			return;
		}
		// Its output ended with no word: on to the next.
		probe.tries.pop_back();
		killAndReap(probe.pid);
		close(probe.fd);
		probe.pid = -1;
		probe.fd = -1;
	}
}

// Asks the engine for the meaning of a word, its complaints dropped (no
// definitions file: its status says so). A search that runs goes on.
void Gridwise::startMeaning(const std::string &word)
{
	stopMeaning();
	meaning.pid = startProbe({"wordmill", "-D", word}, &meaning.fd);
	if (meaning.pid == -1) {
		meaning.fd = -1;
		meaningLines(-1);
	}
}

// Reads what the meaning's engine has written, never waiting, and shows it
// once the engine has ended (or, its output ended, has had EXIT_GRACE_MS
// to). What goes past MEANING_BYTES stops it.
void Gridwise::meaningStep()
{
	if (meaning.pid == -1)
		return;
	while (meaning.fd != -1) {
		char chunk[1024];
		ssize_t n = read(meaning.fd, chunk, sizeof chunk);
		if (n == -1 && (errno == EAGAIN || errno == EINTR))
			return;
		size_t room = MEANING_BYTES - meaning.output.size();
		if (n > 0)
			meaning.output.append(chunk, std::min(size_t(n), room));
		if (n <= 0 || size_t(n) >= room) {
			close(meaning.fd);
			meaning.fd = -1;
			meaning.outputEndedAt = frameTicks();
		}
	}
	bool ended = hasEnded(meaning.pid);
	if (!ended &&
	    uint32_t(frameTicks() - meaning.outputEndedAt) < EXIT_GRACE_MS)
		return;
	int status = killAndReap(meaning.pid);
	meaning.pid = -1;
	meaningLines(ended ? status : -1);
	meaning.output.clear();
}

void Gridwise::stopMeaning()
{
	if (meaning.pid != -1)
		killAndReap(meaning.pid);
	if (meaning.fd != -1)
		close(meaning.fd);
	meaning.pid = meaning.fd = -1;
	meaning.output.clear();
}
