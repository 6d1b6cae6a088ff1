// Gridwise state and buttons. The screen's state lives in a handful of plain
// members: the cursor on a 5x6 letter grid, the letters entered (at most 20),
// the search mode, the anagram word limit and the result list with its
// scroll offset. Every button acts on its press only; the frame loop also
// reports releases, which are told apart by asking the Controls. L and R
// repeat once per frame while held past their delay. The search runner is in
// Runner.cpp, the picture in Drawing.cpp, the help text in Help.cpp.
#include "finder/Gridwise.h"

#include "frame/Controls.h"
#include "frame/Screen.h"

#include <unistd.h>

const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*";
const char* const START_MARKER = "--- Start of list ---";
const char* const END_MARKER = "--- End of list ---";

// The last grid position (row 5, column 4) holds no symbol.
enum { SYMBOL_COUNT = sizeof GRID_SYMBOLS - 1 };

Gridwise::~Gridwise()
{
	// The engine is left to finish on its own; only our end of its pipe goes.
	if (pipeFds[0] != -1)
		close(pipeFds[0]);
}

void Gridwise::init(Screen& screen)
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

void Gridwise::update(Controls& controls)
{
	readStep();
	if (controls.isRepeating(BTN_L))
		button(controls, BTN_L);
	if (controls.isRepeating(BTN_R))
		button(controls, BTN_R);
}

void Gridwise::button(Controls& controls, int button)
{
	if (!controls.isDown(button))
		return;
	switch (button) {
	case BTN_LEFT:
		cursorCol = (cursorCol + GRID_COLUMNS - 1) % GRID_COLUMNS;
		break;
	case BTN_RIGHT:
		cursorCol = (cursorCol + 1) % GRID_COLUMNS;
		break;
	case BTN_DOWN:
		cursorRow = (cursorRow + 1) % GRID_ROWS;
		break;
	case BTN_UP:
		cursorRow = (cursorRow + GRID_ROWS - 1) % GRID_ROWS;
		break;
	case BTN_A:
		enterSymbol();
		break;
	case BTN_SELECT:
		mode = (mode + 1) % 3;
		break;
	case BTN_B:
		runSearch();
		break;
	case BTN_L:
		if (scrollOffset > 0)
			scrollOffset--;
		break;
	case BTN_R:
		if (scrollOffset + VISIBLE_LINES < (int)results.size())
			scrollOffset++;
		break;
	case BTN_VOLUP:
		wordLimit = wordLimit % 9 + 1;
		break;
	case BTN_VOLDOWN:
		wordLimit = (wordLimit + 7) % 9 + 1;
		break;
	case BTN_X:
		enteredLetters.clear();
		break;
	case BTN_Y:
		showHelp();
		break;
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
