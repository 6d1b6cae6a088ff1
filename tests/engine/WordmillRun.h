// Running the real wordmill binary from the engine tests.
//
// A WordDir is a fresh temporary folder with a .dictionary subfolder; the
// test writes the word files it needs there and runs wordmill with that
// folder as its current directory, as the front end does. Arguments go to
// execv as they are (no shell), so operands with any characters pass
// unchanged; standard output, standard error, the exit status and the peak
// memory come back separately. The folder goes with the WordDir, whole.
//
// A run outside any run folder reads the player's installed word files
// under HOME or XDG_DATA_HOME: the runs get a HOME of their own, the folder
// "home" in the WordDir (made only by a test that wants it), and no
// XDG_DATA_HOME, unless the test sets them.
//
// Most tests are tables of cases, each the arguments of one run and the
// output, error and status it must give, run by one driver (expectCases).
#ifndef WORDMILL_TESTS_RUN_H
#define WORDMILL_TESTS_RUN_H

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables a run gets: a value, or none (unset).
using RunEnv = std::vector<std::pair<std::string, std::optional<std::string>>>;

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
	// The run's HOME: path() + "/home" unless set.
	std::string home() const;
	void setEnv(const std::string &name, std::optional<std::string> value);
	// Runs from now on ignore SIGPIPE, as a caller such as os.system has
	// them do: writes to a pipe without reader fail instead.
	void ignorePipeSignal() { pipeSignalIgnored = true; }
	// Runs from now on are stopped by SIGXCPU (status 128 + 24) after this
	// much processor time: a bound on work that a busy machine, where the
	// run at its low priority waits long for a processor, does not reach.
	void limitCpu(int seconds) { cpuLimit = seconds; }
	const RunEnv &environment() const { return env; }

	// args are the arguments after the program name.
	RunResult run(const std::vector<std::string> &args) const;
	// A run still going after boundMs is killed (status 128 + 9).
	RunResult runAs(const std::string &argv0,
	                const std::vector<std::string> &args,
	                int boundMs = DEFAULT_BOUND_MS) const;
	// Standard output goes to outFd (a full device, a pipe nobody reads),
	// or is closed for CLOSED_OUT, and out stays empty.
	RunResult runTo(int outFd, const std::vector<std::string> &args) const;
	// Standard output goes to a regular file, where lines leave in blocks
	// rather than one write each; out is what the file holds.
	RunResult runIntoFile(const std::vector<std::string> &args) const;

	static constexpr int DEFAULT_BOUND_MS = 120 * 1000;
	static constexpr int CLOSED_OUT = -2;

private:
	RunResult runWith(const std::string &argv0,
	                  const std::vector<std::string> &args, int outFd,
	                  int boundMs) const;

	std::string dir;
	RunEnv env;
	bool pipeSignalIgnored = false;
	int cpuLimit = 0;
};

// The usage line, for the engine started as program.
std::string usage(const std::string &program = "wordmill");

// Writes content to path, whole; throws when it cannot.
void writeFile(const std::string &path, const std::string &content);

// One run of the engine and all it must give: a row of a table of cases.
struct Case {
	std::vector<std::string> args; // after the program name
	std::string out;               // standard output, whole
	std::string err = "";          // standard error, whole
	int status = 0;                // exit status
	std::string name = "";         // what the case is, where args do not say
	// Fills a fresh folder of the case's own with its word files (or what
	// stands in their place); without, the case runs in the table's folder.
	std::function<void(WordDir &)> files = nullptr;
};

// A case's word files: DICTIONARY, and SUPP when given.
std::function<void(WordDir &)>
wordFiles(std::string main, std::optional<std::string> supp = std::nullopt);

// How a table runs the engine: dir.run(args) unless the table says.
using CaseRun =
    std::function<RunResult(const WordDir &, const std::vector<std::string> &)>;

// Runs each case in dir (or in its own folder) and checks all it gives; a
// failure names the case by its name and arguments.
void expectCases(const WordDir &dir, const std::vector<Case> &cases,
                 const CaseRun &run = nullptr);
// The same, each case in a fresh folder of its own.
void expectCases(const std::vector<Case> &cases, const CaseRun &run = nullptr);

// What a run in dir says when no word file opens, neither there nor among
// the installed ones (the run folder under dir's HOME, the install's data
// folder beside the engine).
std::string noWordFileMessage(const WordDir &dir);

// Starts wordmill in dir with its standard output on a pipe whose read end
// is returned; the child's pid goes to *pid.
int startWordmill(const WordDir &dir, const std::vector<std::string> &args,
                  int *pid);

#endif
