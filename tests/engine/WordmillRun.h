// Running the real wordmill binary from the engine tests.
//
// A WordDir is a fresh temporary folder with a .dictionary subfolder; the
// test writes the word files it needs there and runs wordmill with that
// folder as its current directory, as the front end does. Arguments go to
// execv as they are (no shell), so operands with any characters pass
// unchanged; standard output, standard error, the exit status and the peak
// memory come back separately. The folder goes with the WordDir, whole.
#ifndef WORDMILL_TESTS_RUN_H
#define WORDMILL_TESTS_RUN_H

#include <string>
#include <vector>

struct RunResult {
	std::string out;
	std::string err;
	int status;  // exit status, or 128 + signal number
	long peakKb; // the run's peak resident memory
};

class WordDir {
public:
	WordDir();
	~WordDir();
	WordDir(const WordDir &) = delete;
	WordDir &operator=(const WordDir &) = delete;

	void writeMain(const std::string &content) const;
	void writeSupp(const std::string &content) const;
	const std::string &path() const { return dir; }
	// The folder's path with every link resolved, as the engine names it.
	std::string realPath() const;

	// args are the arguments after the program name.
	RunResult run(const std::vector<std::string> &args) const;
	// A run still going after boundMs is killed (status 128 + 9).
	RunResult runAs(const std::string &argv0,
	                const std::vector<std::string> &args,
	                int boundMs = DEFAULT_BOUND_MS) const;
	// Standard output goes to outFd (a full device, a pipe nobody reads),
	// and out stays empty.
	RunResult runTo(int outFd, const std::vector<std::string> &args) const;
	// Standard output goes to a regular file, where lines leave in blocks
	// rather than one write each; out is what the file holds.
	RunResult runIntoFile(const std::vector<std::string> &args) const;

	static constexpr int DEFAULT_BOUND_MS = 120 * 1000;

private:
	RunResult runWith(const std::string &argv0,
	                  const std::vector<std::string> &args, int outFd,
	                  int boundMs) const;

	std::string dir;
};

// The operands after the option, and what the run prints on standard output.
struct Expected {
	std::vector<std::string> operands;
	std::string out;
};

// Runs option with each case's operands in dir: each prints its out,
// nothing on standard error, and ends with status.
void expectRuns(const WordDir &dir, const std::string &option,
                const std::vector<Expected> &cases, int status = 0);

// Starts wordmill in dir with its standard output on a pipe whose read end
// is returned; the child's pid goes to *pid.
int startWordmill(const std::string &dir, const std::vector<std::string> &args,
                  int *pid);

#endif
