// Runners: the engines the word-finder screen asks, each a `wordmill`
// child read as its output comes: the search that fills the list, the
// probes that find why an empty list is empty, and a word's meaning. Their
// step never waits; it writes what the engines have found into the
// screen's state, which is all the screen draws from. The list's text is
// kept here (the state holds its stamp). No SDL: they are tested without a
// display.
#pragma once
#include "finder/ResultList.h"
#include "finder/ScreenState.h"
#include "finder/Search.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

// While an engine runs, the loop wakes this often to see whether it has
// ended with its output still held open by something it started.
enum { ENGINE_CHECK_MS = 250 };
// What is kept of a meaning: far more than the engine writes for a word.
enum { MEANING_BYTES = 4096 };

class Runners {
public:
	explicit Runners(uint32_t (*clock)())
	    : search(results, clock), probe(clock), meaning(clock)
	{
	}
	// Quitting during a search stops it: the engine would otherwise run on
	// the battery until its next write failed.
	~Runners() { stopAll(); }
	Runners(const Runners &) = delete;
	Runners &operator=(const Runners &) = delete;

	const ResultList &list() const { return results; }

	// Empties the list and searches `letters` in the state's mode with its
	// settings; any search or probe before is stopped.
	void startSearch(ScreenState &state, const std::string &letters);
	// Asks the engine for the meaning of the word the state's meaning
	// shows; "Looking it up..." until it answers.
	void startMeaning(ScreenState &state);
	void stopMeaning();
	// Reads what every engine has written and notes it in the state.
	void step(ScreenState &state);
	void stopAll();

	// The descriptor the loop waits on: a meaning is asked for while the
	// player waits, so its output first.
	int waitDescriptor() const;
	// How long the loop may sleep before the engines are to be looked at
	// again; -1 while none needs looking at.
	int checkIn() const;

	// For the tests: the search's engine and its pipe.
	int searchFd() const { return search.fd(); }
	pid_t searchPid() const { return search.pid(); }
	bool probing() const { return probe.active(); }

private:
	void probeStep(ScreenState &state);
	void meaningStep(ScreenState &state);
	void note(ScreenState &state) const;

	ResultList results;     // the list on show
	SearchRun search;       // the latest search, filling it
	ProbeRun probe;         // why an empty list is empty
	EngineRun meaning;      // the engine asked for a meaning
	std::string meaningOut; // what it wrote, to MEANING_BYTES
};
