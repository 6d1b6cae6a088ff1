// Gridwise state, buttons and keys. The screen's state lives in a handful
// of plain members: the cursor on a 5x6 letter grid and the settings' rows
// above it, the letters entered (at most 20), the search mode, the anagram
// word limit, the settings and the result list with its scroll offset.
// Every button acts on its press only. Select changes the mode, and held it
// is also the shift of the jumps (a page with L and R, the start and the end
// with Up and Down): a press made with it puts the mode back as it was. (Its
// release cannot be the time to decide: a display's key repeat may report
// releases while the key is held.) The frame loop also reports releases,
// which are told apart by asking the Controls. L and
// R repeat by the clock while held past their delay, a line at a time and
// after a few seconds, or with Select, a page at a time, the same on every
// machine. A keyboard types the letters straight in (Controls says which
// keys type). The search runner is in Runner.cpp, the picture in
// Drawing.cpp, the help text in Help.cpp, the settings file in Settings.cpp.
#include "finder/Gridwise.h"

#include "frame/Controls.h"
#include "frame/Screen.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

const Mode MODES[MODE_COUNT] = {
    {"Anagrams", "-a", false, true},
    {"Look up word", "-l", true, false},
    {"Find words in sequence", "-s", false, false},
};
const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*?";
const char *const START_MARKER = "--- Start of list ---";
const char *const END_MARKER = "--- End of list ---";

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
	search = Search();
	scrollOffset = 0;
	wordLimit = 1;
	lists = wordLists(LIST_FOLDER);
	settings = loadSettings(SETTINGS_FILE);
	// A list that has gone since: the searches would only fail.
	settings.list = listNamed(lists, settings.list);
	if (settings.list.empty())
		settings.list = DEFAULT_LIST;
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
		bool page = at >= PAGE_REPEAT_AFTER || controls.isDown(BTN_SELECT);
		scrollBy(direction * (page ? VISIBLE_LINES : 1));
	}
}

// Until the next repeat of a held L or R; else until input comes. While an
// engine runs, also until its next check (checkEngineEnded, or once its
// output has ended, settleEngine).
int Gridwise::waitTime(const Controls &controls)
{
	int l = controls.untilRepeat(BTN_L), r = controls.untilRepeat(BTN_R);
	int wait = l == -1 ? r : r == -1 ? l : std::min(l, r);
	int check =
	    search.pipeFds[0] == -1 ? int(EXIT_CHECK_MS) : int(ENGINE_CHECK_MS);
	if (search.pid != -1 && (wait == -1 || wait > check))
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

std::string Gridwise::position() const
{
	size_t first = size_t(scrollOffset) + 1, total = results.size();
	size_t last = std::min(total, first + VISIBLE_LINES - 1);
	if (!total)
		return "";
	return std::to_string(first) + "-" + std::to_string(last) + "/" +
	       std::to_string(total);
}

Gridwise::Picture Gridwise::picture() const
{
	return Picture(cursorCol, cursorRow, enteredLetters, mode, wordLimit,
	               scrollOffset, results.size(), listVersion, search.lineCount,
	               searching(), settings, notKept);
}

void Gridwise::button(Controls &controls, int button)
{
	if (!controls.isDown(button))
		return;
	bool shifted = controls.isDown(BTN_SELECT);
	switch (button) {
	case BTN_UP:
	case BTN_DOWN:
		if (shifted)
			scrollBy(button == BTN_UP ? -int(results.size())
			                          : int(results.size()));
		else
			moveCursor(button);
		break;
	case BTN_LEFT:
	case BTN_RIGHT:
		if (cursorRow < 0)
			changeSetting(button == BTN_RIGHT ? 1 : -1);
		else
			moveCursor(button);
		break;
	case BTN_A:
		if (cursorRow < 0)
			changeSetting(1);
		else
			enterSymbol();
		break;
	case BTN_B: runSearch(); break;
	case BTN_L:
	case BTN_R:
		repeatsDone[button == BTN_R] = 0;
		scrollBy((button == BTN_R ? 1 : -1) * (shifted ? VISIBLE_LINES : 1));
		break;
	case BTN_SELECT:
		modeBeforeSelect = mode;
		mode = (mode + 1) % MODE_COUNT;
		return;
	case BTN_VOLUP: wordLimit = wordLimit % 9 + 1; break;
	case BTN_VOLDOWN: wordLimit = (wordLimit + 7) % 9 + 1; break;
	case BTN_X: enteredLetters.clear(); break;
	case BTN_Y: showHelp(); break;
	default: return;
	}
	// Select served as the shift of a jump: its press meant no change of
	// mode.
	bool jump = button == BTN_UP || button == BTN_DOWN || button == BTN_L ||
	            button == BTN_R;
	if (shifted && jump && modeBeforeSelect != -1) {
		mode = modeBeforeSelect;
		modeBeforeSelect = -1;
	}
}

// The grid's rows and the settings' rows above them make one ring.
void Gridwise::moveCursor(int button)
{
	enum { ROWS = SETTING_COUNT + GRID_ROWS };
	int row = cursorRow + SETTING_COUNT;
	switch (button) {
	case BTN_LEFT:
		cursorCol = (cursorCol + GRID_COLUMNS - 1) % GRID_COLUMNS;
		break;
	case BTN_RIGHT: cursorCol = (cursorCol + 1) % GRID_COLUMNS; break;
	case BTN_DOWN: cursorRow = (row + 1) % ROWS - SETTING_COUNT; break;
	case BTN_UP: cursorRow = (row + ROWS - 1) % ROWS - SETTING_COUNT; break;
	}
}

// Steps the setting under the cursor on (1) or back (-1), round its values,
// and keeps the result. A file that cannot be written costs the keeping
// only: the setting holds for this run, and the screen says it is not kept.
void Gridwise::changeSetting(int step)
{
	switch (cursorRow + SETTING_COUNT) {
	case SETTING_MIN_LENGTH:
		settings.minLength = (settings.minLength - 1 + step + MIN_LENGTH_MOST) %
		                         MIN_LENGTH_MOST +
		                     1;
		break;
	case SETTING_NAMES: settings.names = !settings.names; break;
	case SETTING_BEST_FIRST: settings.bestFirst = !settings.bestFirst; break;
	case SETTING_LIST: {
		lists = wordLists(LIST_FOLDER); // lists may come and go meanwhile
		size_t at = std::find(lists.begin(), lists.end(), settings.list) -
		            lists.begin();
		size_t n = lists.size();
		settings.list = lists[at == n ? 0 : (at + n + size_t(step)) % n];
		break;
	}
	}
	// The screen says so too: on a read-only card the change would
	// otherwise be lost at the next start without a word.
	notKept = !saveSettings(settings, SETTINGS_FILE);
	if (notKept)
		fprintf(stderr, "Unable to keep the settings in %s: %s\n",
		        SETTINGS_FILE, strerror(errno));
}

// Keys of a keyboard that stand for no button: typed symbols, Backspace and
// the page keys, which jump as the buttons do with Select.
void Gridwise::key(int sym, int character)
{
	switch (sym) {
	case SDLK_BACKSPACE: deleteSymbol(); return;
	case SDLK_PAGEUP: scrollBy(-VISIBLE_LINES); return;
	case SDLK_PAGEDOWN: scrollBy(VISIBLE_LINES); return;
	case SDLK_HOME: scrollBy(-int(results.size())); return;
	case SDLK_END: scrollBy(int(results.size())); return;
	}
	char c = char(tolower(character));
	if ((c >= 'a' && c <= 'z') || c == '?' || c == '+' || c == '*')
		addSymbol(c);
}

void Gridwise::enterSymbol()
{
	char s = GRID_SYMBOLS[cursorRow * GRID_COLUMNS + cursorCol];
	if (s == '<')
		deleteSymbol();
	else
		addSymbol(s);
}

void Gridwise::addSymbol(char symbol)
{
	if (enteredLetters.size() < MAX_LETTERS)
		enteredLetters += symbol;
}

void Gridwise::deleteSymbol()
{
	if (!enteredLetters.empty())
		enteredLetters.pop_back();
}
