// The search runner. Every search is a fresh `wordmill` process from the
// current directory whose standard output and standard error come back
// through a pipe. The screen must keep running meanwhile, so the reader step
// (the start of every frame's update) never waits: it lists every whole line
// that has arrived, for at most READ_BUDGET_MS a frame, and the frame loop
// sleeps on the pipe when there is nothing to read. A new search kills the
// old one. The engine runs in a process group of its own, and the whole
// group is killed and the engine reaped by its process id the moment it is
// replaced, its output ends, the list is full or the front end quits, and
// its pipe closed, so that no zombie, no descriptor and no process it
// started is left behind.
//
// Whatever sits at the engine's path is trusted with nothing: output is read
// in chunks of what the pipe holds, never waiting for the rest of a line, a
// line is kept to MAX_LINE bytes, the list to MAX_RESULTS lines and
// MAX_LIST_BYTES, and an engine whose output has ended is killed before it
// is reaped, so that none can hold the frame up.
#include "finder/Descriptors.h"
#include "finder/Gridwise.h"

#include "frame/Controls.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t (*forkProcess)() = fork;

// Kills the engine and everything it started, then blocks until the
// engine has ended, and reaps it. The group is the engine's own (see
// execEngine); should it not exist, the engine alone is killed.
static void killAndReap(pid_t pid)
{
	if (kill(-pid, SIGKILL) == -1)
		kill(pid, SIGKILL);
	while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
	}
}

// The engine's lines are a few hundred bytes at most; the limit only keeps
// a program that writes one endless line from filling memory.
enum { MAX_LINE = 65536, READ_CHUNK = 16384 };

// Reading stops for the frame after this long, so that a flood of output
// still leaves the loop drawing and answering buttons between its frames.
enum { READ_BUDGET_MS = 4 };

// Where the score column of an anagram line (leading blanks, digits and a
// minus sign) ends, so that the line is listed from its first word. Word
// lines and the engine's messages start with a letter or "<" and stay whole.
static size_t scoreEnd(const std::string &line)
{
	size_t start = line.find_first_not_of(" -0123456789");
	return start == std::string::npos ? line.size() : start;
}

// In the child: wire the write end to standard output and standard error and
// become the engine. Never returns.
[[noreturn]] static void execEngine(int readFd, int writeFd, char *const argv[])
{
	// A group of its own, so that whatever it starts is stopped with it.
	setpgid(0, 0);
	close(readFd);
	if (writeFd == STDOUT_FILENO)
		fcntl(writeFd, F_SETFD, 0); // keep it across the exec
	else
		dup2(writeFd, STDOUT_FILENO);
	dup2(STDOUT_FILENO, STDERR_FILENO);
	// Whatever else the front end holds open (the display connection, say)
	// is none of the engine's business.
	closeOnExecFrom(3);
	execv("wordmill", argv);
	perror("execl"); // the report's text as players have always seen it
	// The front end's exit handlers (the display shut-down) are not ours.
	_exit(1);
}

void Gridwise::runSearch()
{
	stopSearch();

	// The settings' options, then the search: the engine reads its options
	// before the search option. Made before the fork: the child allocates
	// nothing.
	std::vector<std::string> args = engineOptions(settings);
	args.insert(args.begin(), "wordmill");
	args.push_back(mode == MODE_ANAGRAMS ? "-a"
	               : mode == MODE_LOOKUP ? "-l"
	                                     : "-s");
	args.push_back(enteredLetters);
	if (mode == MODE_ANAGRAMS && wordLimit > 0)
		args.push_back(std::to_string(wordLimit));
	std::vector<char *> argv;
	for (std::string &arg : args)
		argv.push_back(&arg[0]);
	argv.push_back(nullptr);

	results.clear();
	results.push_back(START_MARKER);
	scrollOffset = 0;
	lineCount = 0;
	listBytes = 0;
	listVersion++;

	// Close-on-exec, so that no later engine inherits this pipe.
	if (openPipe(pipeFds) == -1) {
		perror("pipe");
		pipeFds[0] = pipeFds[1] = -1;
		return;
	}
	// The reader never waits on the pipe: the frame loop does.
	fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
	childPid = forkProcess();
	if (childPid == 0)
		execEngine(pipeFds[0], pipeFds[1], argv.data());
	// Also here, so that the group exists before any kill can be sent to it.
	if (childPid > 0)
		setpgid(childPid, childPid);
	// Also when the fork failed: the read end then meets end of file on the
	// next frame and the list closes with the end marker.
	close(pipeFds[1]);
	pipeFds[1] = -1;
}

// Kills a running engine with its group, reaps it and closes its pipe;
// output it had not yet delivered is lost.
void Gridwise::stopSearch()
{
	if (childPid != -1) {
		killAndReap(childPid);
		childPid = -1;
	}
	if (pipeFds[0] != -1) {
		close(pipeFds[0]);
		pipeFds[0] = -1;
	}
	readBuffer.clear();
}

// The engine's output has ended, or the list is full: close the list with
// `lastLine` and stop the engine. An unfinished last line is dropped. The
// engine is killed first: one that closed its output and went on running
// would hold the frame in the wait.
void Gridwise::endSearch(const std::string &lastLine)
{
	results.push_back(lastLine);
	stopSearch();
}

// Lists every whole line of the n bytes read; the bytes after the last
// newline wait in readBuffer for the rest of their line. Of a line longer
// than MAX_LINE the bytes beyond it are dropped. False once the list is full
// and the search has been ended.
bool Gridwise::listOutput(const char *bytes, size_t n)
{
	while (n > 0) {
		const char *nl = static_cast<const char *>(memchr(bytes, '\n', n));
		size_t len = nl ? size_t(nl - bytes) : n;
		size_t room = MAX_LINE - std::min<size_t>(readBuffer.size(), MAX_LINE);
		readBuffer.append(bytes, std::min(len, room));
		if (!nl)
			break;
		results.emplace_back(readBuffer, scoreEnd(readBuffer));
		listBytes += results.back().size() + sizeof(std::string);
		readBuffer.clear();
		bytes = nl + 1;
		n -= len + 1;
		if (++lineCount == MAX_RESULTS || listBytes >= MAX_LIST_BYTES) {
			endSearch("--- Cut at " + std::to_string(lineCount) + " lines ---");
			return false;
		}
	}
	return true;
}

// The engine has ended while something it started still holds the pipe
// open, so no end of output would ever come: stop the rest of its group. The
// pipe then ends, and the list with it. The engine is looked at without
// reaping it, so that its process id cannot name anyone else meanwhile.
void Gridwise::checkEngineEnded()
{
	siginfo_t info = {};
	if (childPid == -1 ||
	    waitid(P_PID, id_t(childPid), &info, WEXITED | WNOHANG | WNOWAIT) ==
	        -1 ||
	    info.si_pid != childPid)
		return;
	killAndReap(childPid);
	childPid = -1;
}

// Lists what the pipe holds, within the frame's budget. The read end does
// not block, so an engine that has said nothing costs one read.
void Gridwise::readStep()
{
	uint32_t start = frameTicks();
	while (pipeFds[0] != -1) {
		char chunk[READ_CHUNK];
		ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
		if (n == -1 && (errno == EAGAIN || errno == EINTR)) {
			checkEngineEnded();
			return;
		}
		if (n <= 0) { // end of output, or an error
			endSearch(END_MARKER);
			return;
		}
		if (!listOutput(chunk, size_t(n)) ||
		    uint32_t(frameTicks() - start) >= READ_BUDGET_MS)
			return;
	}
}
