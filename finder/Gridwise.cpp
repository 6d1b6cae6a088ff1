// Gridwise state and buttons. The screen's state lives in a handful of plain
// members: the cursor on a 5x6 letter grid, the letters entered (at most 20),
// the search mode, the anagram word limit and the result list with its
// scroll offset. Every button acts on its press only; the frame loop also
// reports releases, which are told apart by asking the Controls. L and R
// repeat by the clock while held past their delay, a line at a time and
// after a few seconds a page at a time, the same on every machine. The
// search runner is in Runner.cpp, the picture in Drawing.cpp, the help text
// in Help.cpp.
#include "finder/Gridwise.h"

#include "frame/Controls.h"
#include "frame/Screen.h"

#include <algorithm>

const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*";
const char *const START_MARKER = "--- Start of list ---";
const char *const END_MARKER = "--- End of list ---";

// The last grid position (row 5, column 4) holds no symbol.
enum { SYMBOL_COUNT = sizeof GRID_SYMBOLS - 1 };

// Quitting during a search stops it: the engine would otherwise run on the
// battery until its next write failed.
Gridwise::~Gridwise()
{
	stopSearch();
}

void Gridwise::init(Screen &screen)
{
	background = std::make_unique<Image>(screen, "2wordmill.bmp");
	font = std::make_unique<Font>("font");
	cursorCol = 0;
	cursorRow = 0;
	mode = MODE_LOOKUP;
	pipeFds[0] = pipeFds[1] = -1;
	childPid = -1;
	scrollOffset = 0;
	wordLimit = 1;
	showHelp();
}

void Gridwise::update(Controls &controls)
{
	readStep();
	repeatScroll(controls, BTN_L, -1);
	repeatScroll(controls, BTN_R, 1);
}

// Takes the repeats that have come due since the last frame, each a line or
// a page by the time it was due, so that the speed is the clock's and not
// the frame rate's.
void Gridwise::repeatScroll(const Controls &controls, int button, int direction)
{
	int &done = repeatsDone[button == BTN_R];
	int due = controls.repeatSteps(button);
	// How long the button will have been held at the next repeat.
	long next = long(controls.heldFor(button)) + controls.untilRepeat(button);
	for (; done < due; done++) {
		long at = next - long(due - done) * REPEAT_INTERVAL;
		scrollBy(direction * (at >= PAGE_REPEAT_AFTER ? VISIBLE_LINES : 1));
	}
}

// Until the next repeat of a held L or R; else until input comes. While an
// engine runs, also until its next check (checkEngineEnded, or once its
// output has ended, settleEngine).
int Gridwise::waitTime(const Controls &controls)
{
	int l = controls.untilRepeat(BTN_L), r = controls.untilRepeat(BTN_R);
	int wait = l == -1 ? r : r == -1 ? l : std::min(l, r);
	int check = pipeFds[0] == -1 ? int(EXIT_CHECK_MS) : int(ENGINE_CHECK_MS);
	if (childPid != -1 && (wait == -1 || wait > check))
		wait = check;
	return wait;
}

// Up by -lines or down by lines, but never past the top or the last page.
void Gridwise::scrollBy(int lines)
{
	int last = std::max(0, int(results.size()) - VISIBLE_LINES);
	if (lines < 0)
		scrollOffset = std::max(0, scrollOffset + lines);
	else if (scrollOffset < last)
		scrollOffset = std::min(last, scrollOffset + lines);
}

Gridwise::Picture Gridwise::picture() const
{
	return Picture(cursorCol, cursorRow, enteredLetters, mode, wordLimit,
	               scrollOffset, results.size(), listVersion, lineCount,
	               searching());
}

void Gridwise::button(Controls &controls, int button)
{
	if (!controls.isDown(button))
		return;
	switch (button) {
	case BTN_LEFT:
		cursorCol = (cursorCol + GRID_COLUMNS - 1) % GRID_COLUMNS;
		break;
	case BTN_RIGHT: cursorCol = (cursorCol + 1) % GRID_COLUMNS; break;
	case BTN_DOWN: cursorRow = (cursorRow + 1) % GRID_ROWS; break;
	case BTN_UP: cursorRow = (cursorRow + GRID_ROWS - 1) % GRID_ROWS; break;
	case BTN_A: enterSymbol(); break;
	case BTN_SELECT: mode = (mode + 1) % 3; break;
	case BTN_B: runSearch(); break;
	case BTN_L:
	case BTN_R:
		repeatsDone[button == BTN_R] = 0;
		scrollBy(button == BTN_R ? 1 : -1);
		break;
	case BTN_VOLUP: wordLimit = wordLimit % 9 + 1; break;
	case BTN_VOLDOWN: wordLimit = (wordLimit + 7) % 9 + 1; break;
	case BTN_X: enteredLetters.clear(); break;
	case BTN_Y: showHelp(); break;
	}
}

void Gridwise::enterSymbol()
{
	int p = cursorRow * GRID_COLUMNS + cursorCol;
	if (p >= SYMBOL_COUNT)
		return;
	char s = GRID_SYMBOLS[p];
	if (s == '<') {
		if (!enteredLetters.empty())
			enteredLetters.pop_back();
	} else if (enteredLetters.size() < MAX_LETTERS) {
		enteredLetters += s;
	}
}
