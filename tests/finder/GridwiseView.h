// The tests' and the benches' read-only window onto the word finder's
// state. Gridwise keeps its state to itself and names this struct its
// friend, so that what the tests look at is not part of the screen's face.
#pragma once

#include "finder/Gridwise.h"

struct GridwiseView {
	static const ScreenState &state(const Gridwise &g) { return g.state; }
	static int cursorCol(const Gridwise &g) { return g.state.cursorCol; }
	static int cursorRow(const Gridwise &g) { return g.state.cursorRow; }
	static const std::string &enteredLetters(const Gridwise &g)
	{
		return g.state.settings.letters;
	}
	static int mode(const Gridwise &g) { return g.state.settings.mode; }
	static const ResultList &results(const Gridwise &g)
	{
		return g.runners.list();
	}
	static int readFd(const Gridwise &g) { return g.runners.searchFd(); }
	static pid_t childPid(const Gridwise &g) { return g.runners.searchPid(); }
	static int scrollOffset(const Gridwise &g) { return g.state.scrollOffset; }
	static int lineCount(const Gridwise &g) { return g.state.growth.count; }
	static const Settings &settings(const Gridwise &g)
	{
		return g.state.settings;
	}
	static bool helpShown(const Gridwise &g) { return g.state.help; }
	static const std::vector<std::string> &help(const Gridwise &g)
	{
		return *g.state.helpLines;
	}
	// Why the list is empty, once it is known; empty while it is not.
	static const std::string &emptyReason(const Gridwise &g)
	{
		return g.state.list.emptyReason;
	}
	static bool probing(const Gridwise &g) { return g.runners.probing(); }
	static bool notKept(const Gridwise &g) { return g.state.notKept; }
};
