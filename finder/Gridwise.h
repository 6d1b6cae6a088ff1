// Gridwise: the word-finder screen, the front end's one application. It
// holds the on-screen letter grid and its cursor, the letters entered, the
// search mode, the anagram word limit, the player's settings (kept in the
// run folder, shown above the grid, where the cursor reaches them) and one
// scrolling list of text lines: the help text, or the output of the latest
// search. Searches run in a fresh `wordmill` child process whose output is
// read through a pipe as it comes, so the screen never waits for the
// engine. The list is bounded, and the frame loop is told when the picture
// changes and what to wait for, so that nothing is done while nothing
// changes.
#pragma once
#include "finder/Settings.h"
#include "frame/Font.h"
#include "frame/Image.h"
#include "frame/Impl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <tuple>
#include <vector>

class Colour;

enum { MODE_ANAGRAMS, MODE_LOOKUP, MODE_SEQUENCE, MODE_COUNT };
// What sets a mode apart; MODES holds them in the order of their numbers,
// which is also the order Select steps through.
struct Mode {
	const char *name;   // on the mode line
	const char *option; // the engine's search option
	bool wildcards;     // "+" and "*" shown on the grid, with their labels
	bool wordLimit;     // the word limit shown, and passed after the letters
};
extern const Mode MODES[MODE_COUNT];

extern const char GRID_SYMBOLS[];      // the letter grid, row by row
extern const char *const START_MARKER; // the first line of a search's list
extern const char *const END_MARKER;   // the last, when the engine has ended
enum { MAX_LETTERS = 20, VISIBLE_LINES = 19, GRID_COLUMNS = 5, GRID_ROWS = 6 };
// The settings' rows stand above the grid's: the cursor's rows run from
// -SETTING_COUNT (the first setting) to GRID_ROWS - 1.
enum { SETTING_MIN_LENGTH, SETTING_NAMES, SETTING_BEST_FIRST, SETTING_LIST };
enum { SETTING_COUNT = 4 };
// At most this many engine lines are listed, and at most MAX_LIST_BYTES of
// them (text and the cost of a line apart), so that long lines cannot fill
// a 64 MB device either; at either bound the engine is stopped and the list
// ends with a line that says so.
enum { MAX_RESULTS = 100000, MAX_LIST_BYTES = 8 << 20 };
// Held this long, L and R scroll a page per repeat instead of a line.
enum { PAGE_REPEAT_AFTER = 3000 };
// While an engine runs, the loop wakes this often to see whether it has
// ended with its output still held open by something it started.
enum { ENGINE_CHECK_MS = 250 };
// Once its output has ended, the engine has this long to end (it is looked
// at every EXIT_CHECK_MS) before it is stopped; how it ended ends the list.
enum { EXIT_GRACE_MS = 200, EXIT_CHECK_MS = 2 };

// How a search creates the engine process: fork, unless a test points it at
// a stand-in (to see what a failed fork leaves behind).
extern pid_t (*forkProcess)();

// The runner's state: the engine of one search, its pipe, the output read
// but not yet listed and the counts of what was listed.
struct Search {
	int pipeFds[2] = {-1, -1};  // the engine's output; -1 when none runs
	pid_t pid = -1;             // the engine running, or -1
	int endStatus = -1;         // how it ended (a wait status), once known
	uint32_t outputEndedAt = 0; // when its output ended
	std::string readBuffer;     // output read but not yet listed
	int lineCount = -1;         // engine lines listed; -1: none shown
	size_t listBytes = 0;       // what those lines hold, for the bound
};

class Gridwise : public Impl {
public:
	Gridwise() = default;
	~Gridwise();
	Gridwise(const Gridwise &) = delete;
	Gridwise &operator=(const Gridwise &) = delete;

	void init(Screen &screen) override;
	void draw(Screen &screen) override;
	void update(Controls &controls) override;
	void button(Controls &controls, int button) override;
	void key(int sym, int character) override;
	void keysChanged() override { showHelp(); }
	bool changed() override { return picture() != shownPicture; }
	int waitDescriptor() override { return search.pipeFds[0]; }
	int waitTime(const Controls &controls) override;

	void runSearch();
	void showHelp();

	// Read-only views, for the tests.
	int getCursorCol() const { return cursorCol; }
	int getCursorRow() const { return cursorRow; }
	const std::string &getEnteredLetters() const { return enteredLetters; }
	int getMode() const { return mode; }
	const std::vector<std::string> &getResults() const { return results; }
	int getReadFd() const { return search.pipeFds[0]; }
	pid_t getChildPid() const { return search.pid; }
	int getScrollOffset() const { return scrollOffset; }
	int getWordLimit() const { return wordLimit; }
	int getLineCount() const { return search.lineCount; }
	const Settings &getSettings() const { return settings; }
	bool settingsNotKept() const { return notKept; }
	// The window's first and last line of all the list's lines, as
	// "first-last/total" ("1-19/4857"); empty for an empty list.
	std::string position() const;

private:
	// Everything draw paints from; equal pictures look the same.
	using Picture = std::tuple<int, int, std::string, int, int, int, size_t,
	                           unsigned, int, bool, Settings, bool>;
	Picture picture() const;
	void drawPosition(Screen &screen, const Colour &colour);
	void drawSettings(Screen &screen, const Colour &fg, const Colour &cursor);
	void readStep();
	void checkEngineEnded();
	void settleEngine();
	bool searching() const
	{
		return search.pipeFds[0] != -1 || search.pid != -1;
	}
	bool listOutput(const char *bytes, size_t n);
	void stopSearch();
	void endSearch(const std::string &last);
	void enterSymbol();
	void addSymbol(char symbol);
	void deleteSymbol();
	void moveCursor(int button);
	void changeSetting(int step);
	void scrollBy(int lines);
	void repeatScroll(const Controls &controls, int button, int direction);

	std::unique_ptr<Font> font;        // what every text is drawn in
	std::unique_ptr<Image> background; // the screen's picture behind the text
	int cursorCol = 0;                 // the cursor on the letter grid
	int cursorRow = 0;          // a grid row, or a setting's row when negative
	std::string enteredLetters; // the letters entered (MAX_LETTERS)
	int mode = MODE_LOOKUP;     // the search B starts
	std::vector<std::string> results; // the list on show
	Search search;                    // the engine of the latest search
	int scrollOffset = 0;             // the list line at the top of the window
	int wordLimit = 1;         // the anagram search's most words to a line
	unsigned listVersion = 0;  // counts the times the list was emptied
	int repeatsDone[2] = {};   // repeats of L and R taken since their press
	int modeBeforeSelect = -1; // to put back if Select serves as a shift
	Settings settings;         // what the searches pass besides
	bool notKept = false;      // the last change of a setting could not be kept
	std::vector<std::string> lists; // the word lists there are to choose
	Picture shownPicture;           // what the last draw painted
};
