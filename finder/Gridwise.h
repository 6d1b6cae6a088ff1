// Gridwise: the word-finder screen, the front end's one application. It
// holds the on-screen letter grid and its cursor, the letters entered, the
// search mode, the anagram word limit and one scrolling list of text lines:
// the help text, or the output of the latest search. Searches run in a fresh
// `wordmill` child process whose output is read through a pipe, one line per
// frame, so the screen never waits for the engine.
#pragma once
#include "frame/Font.h"
#include "frame/Image.h"
#include "frame/Impl.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

enum { MODE_ANAGRAMS, MODE_LOOKUP, MODE_SEQUENCE };

extern const char GRID_SYMBOLS[];      // "abcdefghijklmnopqrstuvwxyz<+*"
extern const char* const START_MARKER; // "--- Start of list ---"
extern const char* const END_MARKER;   // "--- End of list ---"
enum { MAX_LETTERS = 20, VISIBLE_LINES = 19, GRID_COLUMNS = 5, GRID_ROWS = 6 };

// How a search creates the engine process: fork, unless a test points it at
// a stand-in (to see what a failed fork leaves behind).
extern pid_t (*forkProcess)();

class Gridwise : public Impl {
public:
	Gridwise() = default;
	~Gridwise();
	Gridwise(const Gridwise&) = delete;
	Gridwise& operator=(const Gridwise&) = delete;

	void init(Screen& screen) override;
	void draw(Screen& screen) override;
	void update(Controls& controls) override;
	void button(Controls& controls, int button) override;

	void runSearch();
	void showHelp();

	// Read-only views, for the tests.
	int getCursorCol() const { return cursorCol; }
	int getCursorRow() const { return cursorRow; }
	const std::string& getEnteredLetters() const { return enteredLetters; }
	int getMode() const { return mode; }
	const std::vector<std::string>& getResults() const { return results; }
	int getReadFd() const { return pipeFds[0]; }
	pid_t getChildPid() const { return childPid; }
	int getScrollOffset() const { return scrollOffset; }
	int getWordLimit() const { return wordLimit; }

private:
	void readStep();
	void stopSearch();
	void endSearch();
	void enterSymbol();

	std::unique_ptr<Font> font;
	std::unique_ptr<Image> background;
	int cursorCol = 0;
	int cursorRow = 0;
	std::string enteredLetters;
	int mode = MODE_LOOKUP;
	std::vector<std::string> results;
	int pipeFds[2] = {-1, -1};
	pid_t childPid = -1;
	std::string readBuffer; // engine output read but not yet listed
	int scrollOffset = 0;
	int wordLimit = 1;
};
