// The screen's input: buttons and keys to changes of the state, and the
// runs they start. The cursor's grid rows (and in a mode with a board, the
// board's row below them) and the settings' rows above them make one ring;
// a setting the cursor is on steps with A, left and right, and is kept in
// the run folder at once.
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

// The board's row, below the others, holds BOARD_MARK alone; a blank is no
// symbol.
const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*?/    ";
static_assert(sizeof GRID_SYMBOLS == GRID_COLUMNS * (GRID_ROWS + 1) + 1,
              "the grid's rows and the board's");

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
	const int ROWS =
	    SETTING_COUNT + GRID_ROWS + MODES[state.settings.mode].board;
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

// One BOARD_MARK at most: the letters hold one rack and one board.
static void addSymbol(ScreenState &state, char symbol)
{
	std::string &letters = state.settings.letters;
	if (symbol == BOARD_MARK &&
	    letters.find(char(BOARD_MARK)) != std::string::npos)
		return;
	if (letters.size() < MAX_LETTERS)
		letters += symbol;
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
	else if (s != ' ')
		addSymbol(state, s);
}

// Shows the meaning of word `word` of the picked line in the window.
static void lookUp(ScreenState &state, Runners &runners, size_t word)
{
	MeaningView &view = state.meaning;
	view.at = word;
	if (!view.shown)
		view.listOffset = state.scrollOffset;
	view.shown = true;
	state.scrollOffset = 0;
	runners.startMeaning(state);
}

// The list in the window again, where the meaning found it; the picked
// word, if any, highlighted.
static void hideMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	if (!view.shown)
		return;
	runners.stopMeaning();
	view.shown = false;
	state.scrollOffset = view.listOffset;
}

// The list where it was, no word picked (the pick keeps its line in the
// window, so the list shows the last word picked).
static void closeMeaning(ScreenState &state, Runners &runners)
{
	hideMeaning(state, runners);
	state.meaning.picking = false;
}

// The list's scroll, kept aside while a meaning shows.
static int &listScroll(ScreenState &state)
{
	return state.meaning.shown ? state.meaning.listOffset : state.scrollOffset;
}

// Scrolls the list so that the picked line is in the window.
static void keepPickShown(ScreenState &state)
{
	int &offset = listScroll(state);
	offset = std::min(offset, state.meaning.line);
	offset = std::max(offset, state.meaning.line - (VISIBLE_LINES - 1));
}

// The word of line `to` nearest in column to word `at` of line `from`.
static size_t nearestWord(std::string_view from, size_t at, std::string_view to)
{
	std::vector<WordSpan> was = wordSpans(from), words = wordSpans(to);
	size_t middle = at < was.size() ? was[at].start + was[at].size / 2 : 0;
	size_t best = 0, bestGap = std::string_view::npos;
	for (size_t i = 0; i < words.size(); i++) {
		const WordSpan &w = words[i];
		size_t gap = middle < w.start ? w.start - middle
		             : middle >= w.start + w.size
		                 ? middle + 1 - w.start - w.size
		                 : 0;
		if (gap < bestGap)
			best = i, bestGap = gap;
	}
	return best;
}

// Moves the pick as the stick says: a word on or back, over a line's end
// to the next or last word of the line of words below or above; up and
// down to the nearest word of the line of words above or below. False
// when there is none further.
static bool movePick(ScreenState &state, const ResultList &list, int button)
{
	MeaningView &view = state.meaning;
	bool across = button == BTN_LEFT || button == BTN_RIGHT;
	int step = button == BTN_UP || button == BTN_LEFT ? -1 : 1;
	if (across && step > 0 && view.at + 1 < view.words.size())
		return ++view.at, true;
	if (across && step < 0 && view.at > 0)
		return --view.at, true;
	std::vector<std::string> words;
	int line =
	    wordLine(list, state.growth.count, view.line + step, words, step);
	if (line == 0)
		return false;
	view.at = !across    ? nearestWord(list[size_t(view.line)], view.at,
	                                   list[size_t(line)])
	          : step > 0 ? 0
	                     : words.size() - 1;
	view.line = line;
	view.words = words;
	keepPickShown(state);
	return true;
}

// After the list has scrolled under the pick: the pick on the window's
// nearest line of words, should its own have left the window.
static void followScroll(ScreenState &state, const ResultList &list)
{
	MeaningView &view = state.meaning;
	if (!view.picking || view.shown)
		return;
	int top = state.scrollOffset, bottom = top + VISIBLE_LINES - 1;
	int last = state.growth.count;
	std::vector<std::string> words;
	int line = view.line < top
	               ? wordLine(list, std::min(bottom, last), top, words)
	           : view.line > bottom ? wordLine(list, last, bottom, words, -1)
	                                : 0;
	if (line < top || line == 0)
		return; // in the window still, or no word there
	view.line = line;
	view.words = words;
	view.at = 0;
}

// The meaning shown steps on: to the next word of its line, the words of
// the lines below, and at the end of the list to the list again.
static void nextMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	if (view.picking && movePick(state, runners.list(), BTN_RIGHT))
		lookUp(state, runners, view.at);
	else
		closeMeaning(state, runners);
}

// Picks the window's top word (the first word of its first line of words)
// and shows its meaning; over the help there is no word.
static void showMeaning(ScreenState &state, Runners &runners)
{
	MeaningView &view = state.meaning;
	view.line = state.help ? 0
	                       : wordLine(runners.list(), state.growth.count,
	                                  state.scrollOffset, view.words);
	if (view.line > state.scrollOffset + VISIBLE_LINES - 1)
		view.line = 0; // below the window
	view.picking = view.line != 0;
	if (view.picking)
		return lookUp(state, runners, 0);
	view.shown = true;
	view.listOffset = state.scrollOffset;
	state.scrollOffset = 0;
	view.lines = {"No word in the window to", "look up."};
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
	if (state.meaning.shown || state.meaning.picking)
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
			closeMeaning(state, runners); // the list is searched anew
			searchInMode(state, runners);
		}
		return;
	}
	if (!controls.isDown(button))
		return;
	if (button != BTN_VOLUP && button != BTN_VOLDOWN)
		state.limitWrapped = false;
	bool shifted = controls.isDown(BTN_SELECT);
	// While a word is picked or a meaning shows, the pick's own buttons
	// act on it; any other but Select (which may be the shift of a page)
	// puts the list back and does what it always does.
	bool jump =
	    button != BTN_SELECT && pickPress(state, runners, button, shifted);
	if (!jump && button != BTN_SELECT)
		closeMeaning(state, runners);
	if (!jump)
		jump = press(state, runners, button, shifted);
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

// A or Start while a word is picked or a meaning shows: A shows the picked
// word's meaning or, over it, the list again; Start the same, and over a
// meaning the next word's. True when the press was the pick's.
static bool pickChoose(ScreenState &state, Runners &runners, int button)
{
	MeaningView &view = state.meaning;
	if (button == BTN_A) {
		if (!view.picking)
			return false;
		if (view.shown)
			hideMeaning(state, runners);
		else
			lookUp(state, runners, view.at);
	} else if (view.picking && !view.shown) {
		lookUp(state, runners, view.at);
	} else {
		nextMeaning(state, runners);
	}
	return true;
}

// The stick while a word is picked or a meaning shows: it moves the pick
// (the list in the window again); Select with up or down scrolls as on the
// grid. True when the press was the pick's.
bool Input::pickStick(ScreenState &state, Runners &runners, int button,
                      bool shifted)
{
	bool vertical = button == BTN_UP || button == BTN_DOWN;
	if (vertical && shifted) {
		gridPress(state, runners, button, shifted);
		followScroll(state, runners.list());
		return true;
	}
	if (!state.meaning.picking)
		return false;
	hideMeaning(state, runners);
	movePick(state, runners.list(), button);
	stickRepeats[button / 2] = 0;
	return true;
}

// A press while a word is picked or a meaning shows: the stick moves the
// pick, A and Start choose (pickChoose), B the list where it was; L, R and
// the jumps scroll the window, the list or the meaning. True when the press
// was the pick's.
bool Input::pickPress(ScreenState &state, Runners &runners, int button,
                      bool shifted)
{
	const MeaningView &view = state.meaning;
	if (!view.picking && !view.shown)
		return false;
	switch (button) {
	case BTN_L:
	case BTN_R:
		press(state, runners, button, shifted);
		followScroll(state, runners.list());
		return true;
	case BTN_UP:
	case BTN_DOWN:
	case BTN_LEFT:
	case BTN_RIGHT: return pickStick(state, runners, button, shifted);
	case BTN_A:
	case BTN_START:
	case BTN_CLICK: return pickChoose(state, runners, button);
	case BTN_B: closeMeaning(state, runners); return true;
	default: return false;
	}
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
		// Off the board's row, in a mode without it.
		if (!MODES[state.settings.mode].board)
			state.cursorRow = std::min(state.cursorRow, GRID_ROWS - 1);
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
// The jumps scroll a meaning or, under a pick, the list; the others put
// the list back first.
void Input::key(ScreenState &state, Runners &runners, int sym, int character)
{
	switch (sym) {
	case SDLK_PAGEUP: scrollBy(state, -VISIBLE_LINES); break;
	case SDLK_PAGEDOWN: scrollBy(state, VISIBLE_LINES); break;
	case SDLK_HOME: scrollBy(state, -int(shownCount(state))); break;
	case SDLK_END: scrollBy(state, int(shownCount(state))); break;
	default: {
		closeMeaning(state, runners);
		char c = char(tolower(character));
		if (sym == SDLK_BACKSPACE)
			deleteSymbol(state);
		else if ((c >= 'a' && c <= 'z') || c == '?' || c == '+' || c == '*' ||
		         c == BOARD_MARK)
			addSymbol(state, c);
		return;
	}
	}
	followScroll(state, runners.list());
}

void Input::repeat(ScreenState &state, const Runners &runners,
                   const Controls &controls)
{
	repeatScroll(state, controls, BTN_L, -1);
	repeatScroll(state, controls, BTN_R, 1);
	followScroll(state, runners.list());
	bool picking = state.meaning.picking && !state.meaning.shown;
	for (int button : {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT}) {
		int &done = stickRepeats[button / 2];
		int due = controls.repeatSteps(button) / PICK_REPEAT_STEPS;
		for (; done < due; done++)
			if (picking)
				movePick(state, runners.list(), button);
	}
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
