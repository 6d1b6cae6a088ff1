// The screen's input: buttons and keys to changes of the state, and the
// runs they start. The cursor's grid rows and the settings' rows above
// them make one ring; a setting the cursor is on steps with A, left and
// right, and is kept in the run folder at once.
#include "finder/Input.h"

#include "finder/Help.h"
#include "finder/Layout.h"
#include "finder/Meaning.h"

#include "frame/Controls.h"
#include "frame/KeyMap.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*?";

// Up by -lines or down by lines, but never past the top or the last page.
static void scrollBy(ScreenState &state, int lines)
{
	int last = std::max(0, int(shownCount(state)) - VISIBLE_LINES);
	int &offset = state.scrollOffset;
	if (lines < 0)
		offset = std::max(0, offset + lines);
	else if (offset < last)
		offset = std::min(last, offset + lines);
}

void showHelp(ScreenState &state)
{
	if (!state.help)
		state.listOffset = state.scrollOffset;
	state.help = true;
	state.scrollOffset = 0;
	state.helpLines = std::make_shared<const std::vector<std::string>>(
	    helpText(currentKeyMap()));
}

// Shows the list again where the help found it.
static void leaveHelp(ScreenState &state)
{
	if (!state.help)
		return;
	state.help = false;
	state.scrollOffset = state.listOffset;
}

void runSearch(ScreenState &state, Runners &runners)
{
	state.help = false;
	runners.startSearch(state, state.settings.letters);
}

// The search again, with the letters it had, should the mode or the
// settings now ask for another one.
static void rerun(ScreenState &state, Runners &runners)
{
	const Searched &searched = state.list.searched;
	if (searched.any && engineArgs(searched.letters, state.settings.mode,
	                               state.settings) != searched.args)
		runners.startSearch(state, std::string(searched.letters));
}

// Keeps the settings in the run folder. A file that cannot be written
// costs the keeping only: the setting holds for this run, and the screen
// says it is not kept (on a read-only card the change would otherwise be
// lost at the next start without a word).
void keepSettings(ScreenState &state)
{
	state.notKept = !saveSettings(state.settings, SETTINGS_FILE);
	if (state.notKept)
		fprintf(stderr, "Unable to keep the settings in %s: %s\n",
		        SETTINGS_FILE, strerror(errno));
}

// A new mode searches the letters the box shows, as B does; with an empty
// box, the letters of the list on show, should there be one.
static void searchInMode(ScreenState &state, Runners &runners)
{
	if (state.settings.letters.empty())
		rerun(state, runners);
	else
		runSearch(state, runners);
}

// Steps the setting under the cursor on (1) or back (-1), round its
// values, keeps the result and runs the search again with it.
static void changeSetting(ScreenState &state, Runners &runners, int step)
{
	settingOnRow(state.cursorRow + SETTING_COUNT).step(state.settings, step);
	state.lists = wordLists(LIST_FOLDER);
	keepSettings(state);
	rerun(state, runners);
}

// The word limit, which the volume keys step: "wrap" when it went round.
static void stepLimit(ScreenState &state, Runners &runners, int by)
{
	const SettingRow &limit = volumeSetting();
	int was = state.settings.*limit.keys[0].number;
	limit.step(state.settings, by);
	state.limitWrapped =
	    (by > 0) != (state.settings.*limit.keys[0].number > was);
	keepSettings(state);
	rerun(state, runners);
}

static void moveCursor(ScreenState &state, int button)
{
	enum { ROWS = SETTING_COUNT + GRID_ROWS };
	int row = state.cursorRow + SETTING_COUNT;
	int &col = state.cursorCol;
	switch (button) {
	case BTN_LEFT: col = (col + GRID_COLUMNS - 1) % GRID_COLUMNS; break;
	case BTN_RIGHT: col = (col + 1) % GRID_COLUMNS; break;
	case BTN_DOWN: state.cursorRow = (row + 1) % ROWS - SETTING_COUNT; break;
	case BTN_UP:
		state.cursorRow = (row + ROWS - 1) % ROWS - SETTING_COUNT;
		break;
	}
}

static void addSymbol(ScreenState &state, char symbol)
{
	if (state.settings.letters.size() < MAX_LETTERS)
		state.settings.letters += symbol;
}

static void deleteSymbol(ScreenState &state)
{
	if (!state.settings.letters.empty())
		state.settings.letters.pop_back();
}

static void enterSymbol(ScreenState &state)
{
	char s = GRID_SYMBOLS[state.cursorRow * GRID_COLUMNS + state.cursorCol];
	if (s == '<')
		deleteSymbol(state);
	else
		addSymbol(state, s);
}

// Looks up word `word` of the meaning's line.
static void lookUp(ScreenState &state, Runners &runners, size_t word)
{
	state.meaning.at = word;
	runners.startMeaning(state);
}

// The list where it was, or, should the words looked up have gone below
// the window, scrolled to the last of them.
static void closeMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	runners.stopMeaning();
	view.shown = false;
	state.scrollOffset = view.listOffset;
	if (!state.help && view.line >= state.scrollOffset + VISIBLE_LINES) {
		state.scrollOffset = 0;
		scrollBy(state, view.line);
	}
}

// The meaning shown steps on: to the next word of its line, the words of
// the lines below, and at the end of the list to the list again.
static void nextMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	if (view.line == 0) // no word: nothing to step on to
		closeMeaning(state, runners);
	else if (view.at + 1 < view.words.size())
		lookUp(state, runners, view.at + 1);
	else if ((view.line = wordLine(runners.list(), state.growth.count,
	                               view.line + 1, view.words)))
		lookUp(state, runners, 0);
	else
		closeMeaning(state, runners);
}

// The first word of the window's first line of words; over the help there
// is no word.
static void showMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	if (view.shown)
		return nextMeaning(state, runners);
	view.shown = true;
	view.listOffset = state.scrollOffset;
	view.line = state.help ? 0
	                       : wordLine(runners.list(), state.growth.count,
	                                  state.scrollOffset, view.words);
	if (view.line > state.scrollOffset + VISIBLE_LINES - 1)
		view.line = 0; // below the window
	state.scrollOffset = 0;
	if (view.line == 0)
		view.lines = {"No word in the window to", "look up."};
	else
		lookUp(state, runners, 0);
}

// B, X and Y: the search, the letters and the help.
static void otherPress(ScreenState &state, Runners &runners, int button)
{
	switch (button) {
	case BTN_B: runSearch(state, runners); break;
	case BTN_X: state.settings.letters.clear(); break;
	case BTN_Y:
		// A second Y returns to the list.
		if (state.help && state.list.searched.any)
			leaveHelp(state);
		else
			showHelp(state);
		break;
	}
}

bool closeView(ScreenState &state, Runners &runners)
{
	if (state.meaning.shown)
		closeMeaning(state, runners);
	else if (state.help && state.list.searched.any)
		leaveHelp(state);
	else
		return false;
	return true;
}

void Input::button(ScreenState &state, Runners &runners,
                   const Controls &controls, int button)
{
	if (button == BTN_SELECT && !controls.isDown(button)) {
		// No jump was made with it: its press changed the mode.
		if (modeBeforeSelect != -1) {
			modeBeforeSelect = -1;
			keepSettings(state);
			searchInMode(state, runners);
		}
		return;
	}
	if (!controls.isDown(button))
		return;
	// The next press puts the list back and does what it always does; the
	// meaning's own button steps on to the line's next word.
	bool meaningButton = button == BTN_START || button == BTN_CLICK;
	if (state.meaning.shown && !meaningButton)
		closeMeaning(state, runners);
	if (button != BTN_VOLUP && button != BTN_VOLDOWN)
		state.limitWrapped = false;
	bool shifted = controls.isDown(BTN_SELECT);
	bool jump = press(state, runners, button, shifted);
	// Select served as the shift of a jump: its press meant no change of
	// mode.
	if (shifted && jump && modeBeforeSelect != -1) {
		state.settings.mode = modeBeforeSelect;
		modeBeforeSelect = -1;
	}
}

// The cursor's buttons: Up and Down move it (with Select, jump to the
// window's start or end), Left, Right and A move it, enter a symbol or step
// the setting under it. True for a jump.
static bool gridPress(ScreenState &state, Runners &runners, int button,
                      bool shifted)
{
	switch (button) {
	case BTN_UP:
	case BTN_DOWN:
		if (shifted)
			scrollBy(state,
			         (button == BTN_UP ? -1 : 1) * int(shownCount(state)));
		else
			moveCursor(state, button);
		return true;
	case BTN_LEFT:
	case BTN_RIGHT:
	case BTN_A:
		if (state.cursorRow < 0)
			changeSetting(state, runners, button == BTN_LEFT ? -1 : 1);
		else if (button == BTN_A)
			enterSymbol(state);
		else
			moveCursor(state, button);
		break;
	}
	return false;
}

// Does what a press does; true for a jump (a move of the cursor or the
// window, or the meaning), which Select may have shifted.
bool Input::press(ScreenState &state, Runners &runners, int button,
                  bool shifted)
{
	switch (button) {
	case BTN_L:
	case BTN_R:
		repeatsDone[button == BTN_R] = 0;
		scrollBy(state,
		         (button == BTN_R ? 1 : -1) * (shifted ? VISIBLE_LINES : 1));
		return true;
	case BTN_START:
	case BTN_CLICK: showMeaning(state, runners); return true;
	case BTN_SELECT:
		modeBeforeSelect = state.settings.mode;
		state.settings.mode = (state.settings.mode + 1) % MODE_COUNT;
		return false;
	case BTN_VOLUP:
	case BTN_VOLDOWN:
		stepLimit(state, runners, button == BTN_VOLUP ? 1 : -1);
		return false;
	}
	otherPress(state, runners, button);
	return gridPress(state, runners, button, shifted);
}

// Keys of a keyboard that stand for no button: typed symbols, Backspace
// and the page keys, which jump as the buttons do with Select.
void Input::key(ScreenState &state, Runners &runners, int sym, int character)
{
	if (state.meaning.shown)
		closeMeaning(state, runners);
	switch (sym) {
	case SDLK_BACKSPACE: deleteSymbol(state); return;
	case SDLK_PAGEUP: scrollBy(state, -VISIBLE_LINES); return;
	case SDLK_PAGEDOWN: scrollBy(state, VISIBLE_LINES); return;
	case SDLK_HOME: scrollBy(state, -int(shownCount(state))); return;
	case SDLK_END: scrollBy(state, int(shownCount(state))); return;
	}
	char c = char(tolower(character));
	if ((c >= 'a' && c <= 'z') || c == '?' || c == '+' || c == '*')
		addSymbol(state, c);
}

void Input::repeat(ScreenState &state, const Controls &controls)
{
	repeatScroll(state, controls, BTN_L, -1);
	repeatScroll(state, controls, BTN_R, 1);
}

// Takes the repeats that have come due since the last frame, each a line
// or a page by the time it was due, so that the speed is the clock's and
// not the frame rate's.
void Input::repeatScroll(ScreenState &state, const Controls &controls,
                         int button, int direction)
{
	int &done = repeatsDone[button == BTN_R];
	int due = controls.repeatSteps(button);
	// How long the button will have been held at the next repeat.
	long next = long(controls.heldFor(button)) + controls.untilRepeat(button);
	for (; done < due; done++) {
		long at = next - long(due - done) * REPEAT_INTERVAL;
		bool page = at >= PAGE_REPEAT_AFTER || controls.isDown(BTN_SELECT);
		scrollBy(state, direction * (page ? VISIBLE_LINES : 1));
	}
}
