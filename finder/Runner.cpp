// The search runner. Every search is a fresh `wordmill` process from the
// current directory whose standard output and standard error come back
// through a pipe. The screen must keep running meanwhile, so the reader step
// (the start of every frame's update) waits at most 10 ms for output and
// moves at most one line into the result list. A new search kills the old
// one. Each engine is reaped by its own process id the moment it is killed
// or its output ends, and its pipe closed, so that however quickly searches
// are replaced no zombie and no descriptor is left behind.
//
// Whatever sits at the engine's path is trusted with nothing: output is read
// in chunks of what the pipe holds, never waiting for the rest of a line, a
// line is kept to MAX_LINE bytes, and an engine whose output has ended is
// killed before it is reaped, so that none can hold the frame up.
#include "finder/Gridwise.h"
#include "finder/Descriptors.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t (*forkProcess)() = fork;

// Blocks until `pid` has ended, and reaps it.
static void reap(pid_t pid)
{
	while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
	}
}

// Drops the score column of an anagram line (leading blanks, digits and a
// minus sign) so that the line starts at its first word. Word lines and the
// engine's messages start with a letter or "<" and stay whole.
static std::string trimScore(const std::string& line)
{
	size_t start = line.find_first_not_of(" -0123456789");
	return start == std::string::npos ? std::string() : line.substr(start);
}

// The engine's lines are a few hundred bytes at most; the limit only keeps
// a program that writes one endless line from filling memory.
enum { MAX_LINE = 65536, READ_CHUNK = 4096 };

// Adds bytes read from the pipe to `buffer`, which holds no whole line when
// they come. Of a line longer than MAX_LINE the bytes beyond it are dropped.
static void keepOutput(std::string& buffer, const char* p, size_t n)
{
	size_t lineLength = buffer.size();
	while (n > 0) {
		const char* nl = static_cast<const char*>(memchr(p, '\n', n));
		size_t len = nl ? size_t(nl - p) : n;
		size_t room = lineLength < MAX_LINE ? MAX_LINE - lineLength : 0;
		buffer.append(p, std::min(len, room));
		lineLength += len;
		if (!nl)
			break;
		buffer += '\n';
		lineLength = 0;
		p = nl + 1;
		n -= len + 1;
	}
}

// Moves the first whole line of `buffer`, trimmed, to the result list.
static bool takeLine(std::string& buffer, std::vector<std::string>& results)
{
	size_t nl = buffer.find('\n');
	if (nl == std::string::npos)
		return false;
	results.push_back(trimScore(buffer.substr(0, nl)));
	buffer.erase(0, nl + 1);
	return true;
}

// In the child: wire the write end to standard output and standard error and
// become the engine. Never returns. A null `count` ends the argument list.
[[noreturn]] static void execEngine(int readFd, int writeFd, const char* option,
                                    const char* letters, const char* count)
{
	close(readFd);
	if (writeFd == STDOUT_FILENO)
		fcntl(writeFd, F_SETFD, 0); // keep it across the exec
	else
		dup2(writeFd, STDOUT_FILENO);
	dup2(STDOUT_FILENO, STDERR_FILENO);
	// Whatever else the front end holds open (the display connection, say)
	// is none of the engine's business.
	closeOnExecFrom(3);
	execl("wordmill", "wordmill", option, letters, count, (char*)nullptr);
	perror("execl");
	// The front end's exit handlers (the display shut-down) are not ours.
	_exit(1);
}

void Gridwise::runSearch()
{
	stopSearch();

	std::string count = std::to_string(wordLimit);
	const char* option = mode == MODE_ANAGRAMS ? "-a"
	                     : mode == MODE_LOOKUP ? "-l" : "-s";
	const char* countArg = mode == MODE_ANAGRAMS && wordLimit > 0
	                       ? count.c_str() : nullptr;

	results.clear();
	results.push_back(START_MARKER);
	scrollOffset = 0;

	// Close-on-exec, so that no later engine inherits this pipe.
	if (openPipe(pipeFds) == -1) {
		perror("pipe");
		pipeFds[0] = pipeFds[1] = -1;
		return;
	}
	childPid = forkProcess();
	if (childPid == 0)
		execEngine(pipeFds[0], pipeFds[1], option, enteredLetters.c_str(),
		           countArg);
	// Also when the fork failed: the read end then meets end of file on the
	// next frame and the list closes with the end marker.
	close(pipeFds[1]);
	pipeFds[1] = -1;
}

// Kills a running engine, reaps it and closes its pipe; output it had not
// yet delivered is lost.
void Gridwise::stopSearch()
{
	if (childPid != -1) {
		kill(childPid, SIGKILL);
		reap(childPid);
		childPid = -1;
	}
	if (pipeFds[0] != -1) {
		close(pipeFds[0]);
		pipeFds[0] = -1;
	}
	readBuffer.clear();
}

// The engine's output has ended: close the list and reap the engine. An
// unfinished last line is dropped. The engine is killed first: one that
// closed its output and went on running would hold the frame in the wait.
void Gridwise::endSearch()
{
	results.push_back(END_MARKER);
	close(pipeFds[0]);
	pipeFds[0] = -1;
	readBuffer.clear();
	pid_t pid = childPid;
	childPid = -1;
	if (pid != -1) {
		kill(pid, SIGKILL);
		reap(pid);
	}
}

void Gridwise::readStep()
{
	int fd = pipeFds[0];
	if (fd == -1)
		return;
	// One line per frame: one that is already here needs no wait.
	if (takeLine(readBuffer, results))
		return;
	if (fd >= FD_SETSIZE) { // cannot be waited on with select
		endSearch();
		return;
	}
	fd_set readable;
	FD_ZERO(&readable);
	FD_SET(fd, &readable);
	timeval timeout = {0, 10000};
	int ready = select(fd + 1, &readable, nullptr, nullptr, &timeout);
	if (ready == -1) {
		// A signal cutting the wait short is no failure; try next frame.
		if (errno != EINTR)
			perror("select");
		return;
	}
	if (ready == 0 || !FD_ISSET(fd, &readable))
		return;

	// The pipe is readable, so one read returns at once with what it holds.
	char chunk[READ_CHUNK];
	ssize_t n = read(fd, chunk, sizeof chunk);
	if (n == -1 && errno == EINTR)
		return;
	if (n <= 0) { // end of output, or an error
		endSearch();
		return;
	}
	keepOutput(readBuffer, chunk, size_t(n));
	takeLine(readBuffer, results);
}
