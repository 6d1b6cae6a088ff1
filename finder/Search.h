// The search runner: the engine's command line for a search, the list a
// search's engine fills, and the probes that find out why a list came out
// empty. Every search is a fresh `wordmill` process (an EngineRun) given the
// settings' options and then the mode's search option, the letters and
// (anagrams) the word limit; its standard output and standard error are
// listed as they come, between a start marker and a line that says how the
// engine ended. Nothing here draws: the screen reads the list.
#pragma once
#include "finder/EngineRun.h"
#include "finder/ResultList.h"
#include "finder/Settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// What sets a mode apart; MODES holds them in the order of their numbers,
// which is also the order Select steps through.
struct Mode {
	const char *name;   // on the mode line
	const char *option; // the engine's search option
	bool wildcards;     // "+" and "*" shown on the grid, with their labels
	bool wordLimit;     // the word limit shown, and passed after the letters
};
extern const Mode MODES[MODE_COUNT];

extern const char *const START_MARKER; // the first line of a search's list
extern const char *const END_MARKER;   // the last, when the engine has ended
// At most this many engine lines are listed, and at most MAX_LIST_BYTES of
// them (text and the cost of a line apart), so that long lines cannot fill
// a 64 MB device either; at either bound the engine is stopped and the list
// ends with a line that says so. Five digits, so that the position keeps
// its form ("99981-99999/99999") beside the letters.
enum { MAX_RESULTS = 99999, MAX_LIST_BYTES = 8 << 20 };

// The engine's command line for a search of letters in mode with settings.
std::vector<std::string> engineArgs(const std::string &letters, int mode,
                                    const Settings &settings);

// Where the score column of a line (leading blanks, digits and a minus
// sign: an anagram line's score, or -P's points) ends, so that the line is
// read from its first word. Word lines and the engine's messages start with
// a letter or "<" and stay whole.
size_t scoreEnd(std::string_view line);

// What the list on show was searched with.
struct Searched {
	bool any = false;              // a search has run
	std::string letters;           // its letters, which B alone changes
	std::vector<std::string> args; // its engine command line
	int mode = MODE_LOOKUP;        // its mode
	Settings settings;             // its settings

	auto fields() const
	{
		const auto &[a, b, c, d, e] = *this;
		return std::tie(a, b, c, d, e);
	}
	bool operator==(const Searched &o) const { return fields() == o.fields(); }
};

// The list of one search, filled from its engine. The step (the start of
// every frame's update) never waits: it lists every whole line that has
// arrived, for at most READ_BUDGET_MS, trimmed of the score column. A new
// search stops the old one. The list ends with the end marker when the
// engine exited with 0 or 1 (1 comes with a message of its own), otherwise
// with a line that says it failed, with the signal or the status, so that a
// list cut short by a crash or the out-of-memory killer never looks
// complete; a list at its bound ends with a line that says where it was cut.
class SearchRun : private LineSink {
public:
	SearchRun(ResultList &results, uint32_t (*clock)())
	    : results(results), run(clock)
	{
	}

	// Empties the list but for the start marker and starts the engine with
	// args. points: the lines lead with points, and keep them.
	void start(const std::vector<std::string> &args, bool points);
	// Lists what the engine has written, and once it has ended closes the
	// list with how it ended.
	void step();
	// Kills the engine with its group, reaps it and closes its pipe;
	// output it had not yet delivered is lost.
	void stop();

	bool active() const { return run.active(); }
	int fd() const { return run.fd(); }
	pid_t pid() const { return run.pid(); }
	// Engine lines listed; -1 before any search.
	int lineCount() const { return count; }

private:
	bool lines(const char *text, size_t n) override;
	bool listLine(size_t begin, size_t end);
	void cutList();

	ResultList &results; // the list filled
	EngineRun run;       // its engine
	bool points = false; // its lines lead with points
	int count = -1;      // engine lines listed; -1: no search yet
};

// The runs that find out why a search listed no word: the same search
// without one of the settings that hide words, one at a time, then without
// two of them at once, until one finds a word (a shorter least length,
// names, the words Family hides, another word list, the list's own
// settings kept; settingProbes in Settings.h).
class ProbeRun {
public:
	explicit ProbeRun(uint32_t (*clock)()) : run(clock) {}

	// Queues the probes of `searched`, stopping any before.
	void start(const Searched &searched);
	// Runs them: the first that writes anything has found a word, and its
	// reason goes into `reason`; an engine that ends without a word passes
	// to the next. Never waits.
	void step(std::string &reason);
	void stop();

	bool active() const { return run.active() || !tries.empty(); }
	int fd() const { return run.fd(); }

private:
	EngineRun run; // the engine asked now
	// The searches yet to ask, each with the reason it would show, taken
	// from the back.
	std::vector<std::pair<std::vector<std::string>, std::string>> tries;
};

// Keeps the first `most` bytes of a run's output; what comes beyond ends it.
class TextSink : public EngineSink {
public:
	TextSink(std::string &text, size_t most) : text(text), most(most) {}
	bool take(const char *bytes, size_t n) override;

private:
	std::string &text; // what was kept
	size_t most;       // its bound
};
