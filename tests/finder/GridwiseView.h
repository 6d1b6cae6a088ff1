// The tests' and the benches' read-only window onto the word finder's
// state. Gridwise keeps its state to itself and names this struct its
// friend, so that what the tests look at is not part of the screen's face.
#pragma once

#include "finder/Gridwise.h"

struct GridwiseView {
	static int cursorCol(const Gridwise &g) { return g.cursorCol; }
	static int cursorRow(const Gridwise &g) { return g.cursorRow; }
	static const std::string &enteredLetters(const Gridwise &g)
	{
		return g.enteredLetters;
	}
	static int mode(const Gridwise &g) { return g.mode; }
	static const ResultList &results(const Gridwise &g) { return g.results; }
	static int readFd(const Gridwise &g) { return g.search.fd(); }
	static pid_t childPid(const Gridwise &g) { return g.search.pid(); }
	static int scrollOffset(const Gridwise &g) { return g.scrollOffset; }
	static int lineCount(const Gridwise &g) { return g.search.lineCount(); }
	static const Settings &settings(const Gridwise &g) { return g.settings; }
	static bool helpShown(const Gridwise &g) { return g.showingHelp; }
	static const std::vector<std::string> &help(const Gridwise &g)
	{
		return g.help;
	}
	// Why the list is empty, once it is known; empty while it is not.
	static const std::string &emptyReason(const Gridwise &g)
	{
		return g.emptyReason;
	}
	static bool probing(const Gridwise &g) { return g.probe.active(); }
	static bool notKept(const Gridwise &g) { return g.notKept; }
};
