// Spawning wordmill for the tests: fork, chdir into the fixture folder,
// exec the binary built by this project (WORDMILL_PATH), and collect both
// output streams with poll so that neither pipe can fill up and stall the
// child. A run that takes longer than a generous bound is killed, so that a
// hanging engine fails its test instead of the whole suite.
#include "WordmillRun.h"

#include "Text.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

void writeFile(const std::string &path, const std::string &content)
{
	FILE *f = fopen(path.c_str(), "wb");
	if (!f)
		throw std::runtime_error("cannot write " + path);
	bool whole = fwrite(content.data(), 1, content.size(), f) == content.size();
	if (fclose(f) != 0 || !whole)
		throw std::runtime_error("cannot write " + path);
}

namespace {

std::string readFile(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream all;
	all << in.rdbuf();
	return all.str();
}

long long nowMs()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// outFd WordDir::CLOSED_OUT: the run starts with standard output closed.
pid_t spawn(const std::string &dir, const RunEnv &env, const std::string &argv0,
            const std::vector<std::string> &args, int outFd, int errFd,
            bool pipeSignalIgnored = false, int cpuSeconds = 0)
{
	std::vector<std::string> words;
#ifdef WORDMILL_EMULATOR
	// A cross build: the host runs the engine through the emulator (words
	// apart by blanks), which hands the engine argv0 as its program name.
	std::istringstream emulator(WORDMILL_EMULATOR);
	for (std::string w; emulator >> w;)
		words.push_back(w);
	words.push_back("-0");
	words.push_back(argv0);
	words.push_back(WORDMILL_PATH);
#else
	words.push_back(argv0);
#endif
	words.insert(words.end(), args.begin(), args.end());
	std::vector<char *> argv;
	for (std::string &w : words)
		argv.push_back(&w[0]);
	argv.push_back(nullptr);

	pid_t pid = fork();
	if (pid < 0)
		throw std::runtime_error("fork failed");
	if (pid == 0) {
		int nul = open("/dev/null", O_RDONLY);
		if (nul >= 0)
			dup2(nul, 0);
		if (outFd == WordDir::CLOSED_OUT)
			close(1);
		else
			dup2(outFd, 1);
		dup2(errFd, 2);
		// A reader that goes away ends the run, whatever the tests ignore,
		// unless the test ignores the signal for the run too.
		signal(SIGPIPE, pipeSignalIgnored ? SIG_IGN : SIG_DFL);
		if (cpuSeconds > 0) {
			struct rlimit cpu = {(rlim_t)cpuSeconds, (rlim_t)cpuSeconds + 1};
			setrlimit(RLIMIT_CPU, &cpu);
		}
		if (chdir(dir.c_str()) != 0)
			_exit(126);
		for (const auto &e : env)
			if (e.second)
				setenv(e.first.c_str(), e.second->c_str(), 1);
			else
				unsetenv(e.first.c_str());
#ifdef WORDMILL_EMULATOR
		execvp(argv[0], argv.data());
#else
		execv(WORDMILL_PATH, argv.data());
#endif
		_exit(127);
	}
	return pid;
}

int statusOf(int raw)
{
	if (WIFEXITED(raw))
		return WEXITSTATUS(raw);
	if (WIFSIGNALED(raw))
		return 128 + WTERMSIG(raw);
	return -1;
}

} // namespace

WordDir::WordDir()
{
	char tmpl[] = "/tmp/wordmill-test-XXXXXX";
	if (!mkdtemp(tmpl))
		throw std::runtime_error("mkdtemp failed");
	dir = tmpl;
	mkdir((dir + "/.dictionary").c_str(), 0755);
	env = {{"HOME", dir + "/home"}, {"XDG_DATA_HOME", std::nullopt}};
}

std::string WordDir::home() const
{
	for (const auto &e : env)
		if (e.first == "HOME" && e.second)
			return *e.second;
	return "";
}

void WordDir::setEnv(const std::string &name, std::optional<std::string> value)
{
	for (auto &e : env) {
		if (e.first == name) {
			e.second = std::move(value);
			return;
		}
	}
	env.emplace_back(name, std::move(value));
}

// The whole folder goes, whatever a test left in it: the word files, an
// output file, a FIFO, a folder in place of a word file.
WordDir::~WordDir()
{
	nftw(
	    dir.c_str(),
	    [](const char *path, const struct stat *, int, FTW *) {
		    return remove(path);
	    },
	    16, FTW_DEPTH | FTW_PHYS);
}

void WordDir::writeMain(const std::string &content) const
{
	writeFile(dir + "/.dictionary/DICTIONARY", content);
}

void WordDir::writeSupp(const std::string &content) const
{
	writeFile(dir + "/.dictionary/SUPP", content);
}

std::string WordDir::realPath() const
{
	char *real = realpath(dir.c_str(), nullptr);
	if (!real)
		throw std::runtime_error("no real path for " + dir);
	std::string path = real;
	free(real);
	return path;
}

RunResult WordDir::run(const std::vector<std::string> &args) const
{
	return runAs("wordmill", args);
}

RunResult WordDir::runAs(const std::string &argv0,
                         const std::vector<std::string> &args,
                         int boundMs) const
{
	return runWith(argv0, args, -1, boundMs);
}

RunResult WordDir::runTo(int outFd, const std::vector<std::string> &args) const
{
	return runWith("wordmill", args, outFd, DEFAULT_BOUND_MS);
}

RunResult WordDir::runIntoFile(const std::vector<std::string> &args) const
{
	std::string path = dir + "/out";
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	if (fd < 0)
		throw std::runtime_error("cannot write " + path);
	RunResult r = runTo(fd, args);
	close(fd);
	r.out = readFile(path);
	return r;
}

// Standard error, and standard output unless it goes to outFd, come back
// through pipes read with poll, so that neither can fill up and stall the
// child.
RunResult WordDir::runWith(const std::string &argv0,
                           const std::vector<std::string> &args, int outFd,
                           int boundMs) const
{
	int out[2] = {-1, -1}, err[2];
	if ((outFd == -1 && pipe(out) != 0) || pipe(err) != 0)
		throw std::runtime_error("pipe failed");
	int useOut = outFd == -1 ? out[1] : outFd;
	pid_t pid = spawn(dir, env, argv0, args, useOut, err[1], pipeSignalIgnored,
	                  cpuLimit);
	if (outFd == -1)
		close(out[1]);
	close(err[1]);

	RunResult r;
	std::string *sink[2] = {&r.out, &r.err};
	pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
	int open = outFd == -1 ? 2 : 1;
	long long deadline = nowMs() + boundMs;
	while (open > 0) {
		long long wait = deadline - nowMs();
		if (wait <= 0) {
			kill(pid, SIGKILL);
			break;
		}
		int ready = poll(fds, 2, (int)wait);
		if (ready < 0 && errno == EINTR)
			continue;
		for (int i = 0; i < 2; i++) {
			if (fds[i].fd < 0 || !fds[i].revents)
				continue;
			char buf[65536];
			ssize_t n = read(fds[i].fd, buf, sizeof buf);
			if (n > 0) {
				sink[i]->append(buf, (size_t)n);
			} else if (n == 0 || errno != EINTR) {
				close(fds[i].fd);
				fds[i].fd = -1;
				open--;
			}
		}
	}
	for (pollfd &p : fds)
		if (p.fd >= 0)
			close(p.fd);
	int raw = 0;
	struct rusage usage = {};
	while (wait4(pid, &raw, 0, &usage) < 0 && errno == EINTR) {
	}
	r.status = statusOf(raw);
	r.peakKb = usage.ru_maxrss;
	return r;
}

int startWordmill(const WordDir &dir, const std::vector<std::string> &args,
                  int *pid)
{
	int out[2];
	if (pipe(out) != 0)
		throw std::runtime_error("pipe failed");
	int nul = open("/dev/null", O_WRONLY);
	*pid = spawn(dir.path(), dir.environment(), "wordmill", args, out[1], nul);
	close(out[1]);
	close(nul);
	return out[0];
}

std::string noWordFileMessage(const WordDir &dir)
{
	std::string data = WORDMILL_PATH;
	data.resize(data.rfind('/'));
	std::string rel = WORDMILL_DATA_FROM_BIN;
	for (; rel.compare(0, 3, "../") == 0; rel.erase(0, 3))
		data.resize(data.rfind('/'));
	const std::string run = dir.home() + "/.local/share/wordmill/.dictionary/";
	return "wordmill: no word file: cannot open ./.dictionary/DICTIONARY or "
	       "./.dictionary/SUPP in " +
	       dir.realPath() + ", nor " + run + "DICTIONARY or " + run +
	       "SUPP, nor " + data + "/" + rel + "/DICTIONARY\n";
}

std::string usage(const std::string &program)
{
	return "Usage : " + program +
	       " [-n] [-L] [-P] [-H] [-m <length>] [-d <file>] [-w <word>] "
	       "-a <str> [<no words>] | -l [<mask>] | -s <str> [<mask>] | "
	       "-D <word>\n";
}

std::function<void(WordDir &)> wordFiles(std::string main,
                                         std::optional<std::string> supp)
{
	return [main, supp](WordDir &dir) {
		dir.writeMain(main);
		if (supp)
			dir.writeSupp(*supp);
	};
}

namespace {

// A case in dir or, with files or without dir, in a fresh folder.
void expectCase(const WordDir *dir, const Case &c, const CaseRun &run)
{
	std::string shown = c.name.empty() ? "" : c.name + ", ";
	shown += "arguments:";
	for (const std::string &a : c.args)
		shown += " '" + quoted(a) + "'";
	SCOPED_TRACE(shown);
	std::optional<WordDir> own;
	if (c.files || !dir)
		own.emplace();
	if (c.files)
		c.files(*own);
	const WordDir &in = own ? *own : *dir;
	RunResult r = run ? run(in, c.args) : in.run(c.args);
	EXPECT_EQ(r.out, c.out);
	EXPECT_EQ(r.err, c.err);
	EXPECT_EQ(r.status, c.status);
}

} // namespace

void expectCases(const WordDir &dir, const std::vector<Case> &cases,
                 const CaseRun &run)
{
	for (const Case &c : cases)
		expectCase(&dir, c, run);
}

void expectCases(const std::vector<Case> &cases, const CaseRun &run)
{
	for (const Case &c : cases)
		expectCase(nullptr, c, run);
}
