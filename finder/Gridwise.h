// Gridwise: the word-finder screen, the front end's one application. It
// holds the on-screen letter grid and its cursor, the letters entered, the
// search mode, the player's settings (the anagram word limit among them,
// kept in the run folder, shown above the grid, where the cursor reaches
// them), the help text and one scrolling list of text lines: the output of
// the latest search. The list always answers what the screen shows: a
// change of the mode or of a setting runs its search again. Searches run in a fresh `wordmill` child process whose output is
// read through a pipe as it comes, so the screen never waits for the
// engine. The list is bounded, and the frame loop is told when the picture
// changes and what to wait for, so that nothing is done while nothing
// changes. A button shows the meaning of the window's top word (`wordmill
// -D`) in the window until the next press.
#pragma once
#include "finder/ResultList.h"
#include "finder/Search.h"
#include "finder/Settings.h"
#include "frame/Font.h"
#include "frame/Image.h"
#include "frame/Impl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <tuple>
#include <vector>

class Colour;

extern const char GRID_SYMBOLS[];         // the letter grid, row by row
extern const char *const FONT_FILE;       // the font, in the run folder
extern const char *const BACKGROUND_FILE; // the screen's picture, there too
enum { MAX_LETTERS = 20, VISIBLE_LINES = 19, GRID_COLUMNS = 5, GRID_ROWS = 6 };
// Held this long, L and R scroll a page per repeat instead of a line.
enum { PAGE_REPEAT_AFTER = 3000 };
// While an engine runs, the loop wakes this often to see whether it has
// ended with its output still held open by something it started.
enum { ENGINE_CHECK_MS = 250 };
// A display shows a frame about this often (60 Hz, rounded up): while a
// search floods the list, its growth is drawn no more often than that.
enum { FRAME_MS = 17 };

// Whether a line of the list holds words only (an engine's message does
// not).
bool isWordLine(std::string_view line);

// The frame's clock (frameTicks), which the engine runs count in.
uint32_t frameClock();

// The meaning view: the words of the line picked from the list, the one
// shown, and the engine asked for its meaning (`wordmill -D WORD`).
struct Meaning {
	bool shown = false;             // the window shows a meaning
	int line = 0;                   // the picked line; 0 for none
	std::vector<std::string> words; // its words
	size_t at = 0;                  // the word shown
	std::vector<std::string> lines; // what the window shows
	EngineRun run{frameClock};      // the engine asked
	std::string output;             // what it wrote, to MEANING_BYTES
	int listOffset = 0;             // the window's scroll to go back to
	unsigned version = 0;           // counts the changes of lines
};
// What is kept of a meaning: far more than the engine writes for a word.
enum { MEANING_BYTES = 4096 };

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
	bool changed() override;
	// A meaning is asked for while the player waits: its output first.
	int waitDescriptor() override
	{
		return meaning.run.fd() != -1 ? meaning.run.fd()
		       : search.fd() != -1    ? search.fd()
		                              : probe.fd();
	}
	int waitTime(const Controls &controls) override;

	void runSearch();
	void showHelp();

	// The tests and the benches read the state through GridwiseView
	// (tests/finder/GridwiseView.h); the screen itself needs no getters.
	friend struct GridwiseView;
	// The window's first and last word of all the list's words, as
	// "first-last/total" ("1-18/4855"): the marker lines are not counted.
	// Empty for a list without words, and while the help shows.
	std::string position() const;
	// The places of the letters in a line of the list that the blanks of
	// the searched letters stood for (from the line's start on, each
	// letter taken from the letters while they last); none when the search
	// had no blank or was a look-up.
	std::vector<size_t> blankLetters(const std::string &line) const;

private:
	// Everything draw paints from; equal pictures look the same.
	struct Picture {
		int cursorCol, cursorRow;
		std::string letters;
		int mode, scrollOffset;
		size_t lines;         // the list's length, which a search changes
		unsigned listVersion; // the list emptied
		int lineCount;        // the search's count, which it changes too
		bool searching;
		Settings settings;
		bool help, limitWrapped;
		std::string emptyReason, searchedLetters;
		bool notKept, meaning;
		unsigned meaningVersion;

		auto fields() const
		{
			return std::tie(cursorCol, cursorRow, letters, mode, scrollOffset,
			                lines, listVersion, lineCount, searching, settings,
			                help, limitWrapped, emptyReason, searchedLetters,
			                notKept, meaning, meaningVersion);
		}
		bool operator==(const Picture &o) const
		{
			return fields() == o.fields();
		}
		bool operator!=(const Picture &o) const { return !(*this == o); }
	};
	Picture picture() const;
	bool onlyListed(const Picture &now) const;
	int untilFrame() const;
	// The lines the window scrolls over: the meaning's, the help's or the
	// list's.
	size_t shownCount() const
	{
		return meaning.shown ? meaning.lines.size()
		       : showingHelp ? help.size()
		                     : results.size();
	}
	std::string_view shownLine(size_t i) const
	{
		return meaning.shown ? std::string_view(meaning.lines[i])
		       : showingHelp ? std::string_view(help[i])
		                     : results[i];
	}
	void showMeaning();
	void lookUp(size_t word);
	void closeMeaning();
	void startMeaning(const std::string &word);
	void meaningStep();
	void meaningLines(int status);
	int wordLine(int from, std::vector<std::string> &words) const;
	void startSearch(const std::string &letters);
	void rerun();
	void leaveHelp();
	void probeStep();
	void drawPosition(Screen &screen, const Colour &colour);
	void drawSettings(Screen &screen, const Colour &fg, const Colour &cursor);
	std::string windowLine(size_t i) const;
	bool searching() const { return search.active(); }
	void enterSymbol();
	void addSymbol(char symbol);
	void deleteSymbol();
	void moveCursor(int button);
	void changeSetting(int step);
	void keepSettings();
	void scrollBy(int lines);
	void repeatScroll(const Controls &controls, int button, int direction);

	std::unique_ptr<Font> font;        // what every text is drawn in
	std::unique_ptr<Image> background; // the screen's picture behind the text
	int cursorCol = 0;                 // the cursor on the letter grid
	int cursorRow = 0;          // a grid row, or a setting's row when negative
	std::string enteredLetters; // the letters entered (MAX_LETTERS)
	int mode = MODE_LOOKUP;     // the search B starts
	ResultList results;         // the list on show
	SearchRun search{results, frameClock}; // the latest search, filling it
	int scrollOffset = 0;                  // the line at the top of the window
	int listOffset = 0;                    // the list's, while the help shows
	bool showingHelp = true;               // the window shows the help
	std::vector<std::string> help;         // the help's lines
	bool limitWrapped = false;  // the word limit went round at its last step
	Searched searched;          // what the list was searched with
	ProbeRun probe{frameClock}; // why an empty list is empty
	std::string emptyReason;    // what it found, or "No words"
	unsigned listVersion = 0;   // counts the times the list was emptied
	int repeatsDone[2] = {};    // repeats of L and R taken since their press
	int modeBeforeSelect = -1;  // to put back if Select serves as a shift
	Settings settings;          // what the searches pass besides
	bool notKept = false;   // the last change of a setting could not be kept
	Meaning meaning;        // the meaning on show, if any
	Picture shownPicture{}; // what the last draw painted
	uint32_t shownAt = 0;   // when it painted it (frameTicks)
};
