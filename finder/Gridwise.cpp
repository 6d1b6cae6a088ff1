// Gridwise state, buttons and keys. The screen's state lives in a handful
// of plain members: the cursor on a 5x6 letter grid and the settings' rows
// above it, the letters entered (at most 20), the search mode, the anagram
// word limit, the settings and the result list with its scroll offset.
// Every button acts on its press only, but for Select. Select changes the
// mode, and held it is also the shift of the jumps (a page with L and R, the
// start and the end with Up and Down): a press made with it puts the mode
// back as it was. So the search runs again in the new mode only at Select's
// release, when no jump was made with it (the display's key repeat sends no
// releases while a key is held: KeyRepeat.h). A change of a setting or of
// the word limit runs the search again at once; the letters do not, B does.
// The frame loop also reports releases, which are told apart by asking the
// Controls. L and
// R repeat by the clock while held past their delay, a line at a time and
// after a few seconds, or with Select, a page at a time, the same on every
// machine. A keyboard types the letters straight in (Controls says which
// keys type). The search runner is in Search.cpp, the picture in
// Drawing.cpp, the help text in Help.cpp, the settings file in Settings.cpp.
#include "finder/Gridwise.h"

#include "finder/Help.h"

#include "frame/Controls.h"
#include "frame/KeyMap.h"
#include "frame/Screen.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

const char GRID_SYMBOLS[] = "abcdefghijklmnopqrstuvwxyz<+*?";
const char *const FONT_FILE = "font";
const char *const BACKGROUND_FILE = "2wordmill.bmp";

uint32_t frameClock()
{
	return frameTicks();
}

// Quitting during a search stops it: the engine would otherwise run on the
// battery until its next write failed.
Gridwise::~Gridwise()
{
	search.stop();
	probe.stop();
	meaning.run.stop();
}

void Gridwise::init(Screen &screen)
{
	background = std::make_unique<Image>(screen, BACKGROUND_FILE);
	font = std::make_unique<Font>(FONT_FILE);
	settings = loadSettings(SETTINGS_FILE);
	// A list that has gone since: the searches would only fail.
	settings.list = listNamed(wordLists(LIST_FOLDER), settings.list);
	if (settings.list.empty())
		settings.list = DEFAULT_LIST;
	showHelp();
	// Started where its files are not: the list says so above the help (in
	// the program's own letters when the font is missing).
	std::string missing = font->found() ? "" : " font";
	if (!background->found())
		missing += " 2wordmill.bmp";
	if (!missing.empty())
		help.insert(help.begin(),
		            {"Not found in this folder:", missing,
		             "start 2wordmill in its own", "folder.", ""});
}

void Gridwise::update(Controls &controls)
{
	search.step();
	probeStep();
	meaningStep();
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
// engine runs, also until its next check (whether it has ended with its
// output held open, or once its output has ended, whether it has ended
// within its grace), and until the frame that shows the lines listed since
// the last.
int Gridwise::waitTime(const Controls &controls)
{
	int l = controls.untilRepeat(BTN_L), r = controls.untilRepeat(BTN_R);
	int wait = l == -1 ? r : r == -1 ? l : std::min(l, r);
	int check = search.fd() == -1 ? int(EXIT_CHECK_MS) : int(ENGINE_CHECK_MS);
	if (search.pid() != -1 && (wait == -1 || wait > check))
		wait = check;
	// A meaning's engine whose output has ended, until it has ended too.
	if (meaning.run.pid() != -1 && meaning.run.fd() == -1 &&
	    (wait == -1 || wait > EXIT_CHECK_MS))
		wait = EXIT_CHECK_MS;
	int frame = untilFrame();
	if (frame != -1 && (wait == -1 || wait > frame))
		wait = frame;
	return wait;
}

// Up by -lines or down by lines, but never past the top or the last page.
void Gridwise::scrollBy(int lines)
{
	int last = std::max(0, int(shownCount()) - VISIBLE_LINES);
	if (lines < 0)
		scrollOffset = std::max(0, scrollOffset + lines);
	else if (scrollOffset < last)
		scrollOffset = std::min(last, scrollOffset + lines);
}

// Line k of the list, for 1 <= k <= lineCount, is its k-th word; the
// start marker stands before them and the end line after.
std::string Gridwise::position() const
{
	int words = search.lineCount();
	int first = std::max(1, scrollOffset);
	int last = std::min(words, scrollOffset + VISIBLE_LINES - 1);
	if (showingHelp || meaning.shown || words <= 0 || first > last)
		return "";
	return std::to_string(first) + "-" + std::to_string(last) + "/" +
	       std::to_string(words);
}

std::vector<size_t> Gridwise::blankLetters(const std::string &line) const
{
	std::vector<size_t> at;
	const std::string &rack = searched.letters;
	if (searched.mode == MODE_LOOKUP || rack.find('?') == std::string::npos)
		return at;
	// Only lines of words: an engine's message is no word.
	if (!isWordLine(line))
		return at;
	int have[26] = {};
	for (char c : rack)
		if (c >= 'a' && c <= 'z')
			have[c - 'a']++;
	// A points column leads the line with -P.
	size_t from =
	    searched.settings.points ? line.find_first_not_of(" -0123456789") : 0;
	for (size_t i = from; i < line.size(); i++) {
		int c = tolower((unsigned char)line[i]);
		if (c < 'a' || c > 'z')
			continue;
		if (have[c - 'a'] > 0)
			have[c - 'a']--;
		else
			at.push_back(i);
	}
	return at;
}

Gridwise::Picture Gridwise::picture() const
{
	return Picture{cursorCol,     cursorRow,          enteredLetters,
	               mode,          scrollOffset,       results.size(),
	               listVersion,   search.lineCount(), searching(),
	               settings,      showingHelp,        limitWrapped,
	               emptyReason,   searched.letters,   notKept,
	               meaning.shown, meaning.version};
}

void Gridwise::runSearch()
{
	showingHelp = false;
	startSearch(enteredLetters);
}

void Gridwise::startSearch(const std::string &letters)
{
	search.stop();
	probe.stop();
	emptyReason.clear();
	std::vector<std::string> args = engineArgs(letters, mode, settings);
	searched = {true, letters, args, mode, settings};
	scrollOffset = listOffset = 0;
	listVersion++;
	search.start(args, settings.points);
}

// An ended search that listed nothing: "No words", and the probes that
// would tell which setting hid them.
void Gridwise::probeStep()
{
	bool ended = !searching() && search.lineCount() == 0 && searched.any &&
	             !results.empty() && results.back() == END_MARKER;
	if (ended && emptyReason.empty()) {
		emptyReason = "No words";
		probe.start(searched);
	}
	probe.step(emptyReason);
}

// Shows the help in the window; the list stays as it is below it, and the
// search, if one runs, goes on filling it.
void Gridwise::showHelp()
{
	if (!showingHelp)
		listOffset = scrollOffset;
	showingHelp = true;
	scrollOffset = 0;
	help = helpText(currentKeyMap());
}

// Shows the list again where the help found it.
void Gridwise::leaveHelp()
{
	if (!showingHelp)
		return;
	showingHelp = false;
	scrollOffset = listOffset;
}

// The search again, with the letters it had, should the mode or the
// settings now ask for another one.
void Gridwise::rerun()
{
	if (searched.any &&
	    engineArgs(searched.letters, mode, settings) != searched.args)
		startSearch(searched.letters);
}

// Whether `now` differs from the picture last drawn only in what a search
// has listed since.
bool Gridwise::onlyListed(const Picture &now) const
{
	Picture listed = shownPicture;
	listed.lines = now.lines;
	listed.lineCount = now.lineCount;
	return listed == now;
}

// A search that floods the list would have a frame drawn on every turn of
// the loop, faster than any display shows them: the lines it lists wait
// for the display's next frame (FRAME_MS after the last), while whatever
// the player does, and the end of the list, are drawn at once.
bool Gridwise::changed()
{
	Picture now = picture();
	return now != shownPicture &&
	       (uint32_t(frameTicks() - shownAt) >= FRAME_MS || !onlyListed(now));
}

// The ms until lines listed since the last frame are drawn; -1 when there
// are none.
int Gridwise::untilFrame() const
{
	Picture now = picture();
	if (now == shownPicture || !onlyListed(now))
		return -1;
	uint32_t since = frameTicks() - shownAt;
	return since >= FRAME_MS ? 0 : int(FRAME_MS - since);
}

void Gridwise::button(Controls &controls, int button)
{
	if (button == BTN_SELECT && !controls.isDown(button)) {
		// No jump was made with it: its press changed the mode.
		if (modeBeforeSelect != -1) {
			modeBeforeSelect = -1;
			rerun();
		}
		return;
	}
	if (!controls.isDown(button))
		return;
	// The next press puts the list back and does what it always does; the
	// meaning's own button steps on to the line's next word.
	bool meaningButton = button == BTN_START || button == BTN_CLICK;
	if (meaning.shown && !meaningButton)
		closeMeaning();
	bool shifted = controls.isDown(BTN_SELECT);
	if (button != BTN_VOLUP && button != BTN_VOLDOWN)
		limitWrapped = false;
	switch (button) {
	case BTN_UP:
	case BTN_DOWN:
		if (shifted)
			scrollBy(button == BTN_UP ? -int(shownCount()) : int(shownCount()));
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
	case BTN_START:
	case BTN_CLICK: showMeaning(); break;
	case BTN_L:
	case BTN_R:
		repeatsDone[button == BTN_R] = 0;
		scrollBy((button == BTN_R ? 1 : -1) * (shifted ? VISIBLE_LINES : 1));
		break;
	case BTN_SELECT:
		modeBeforeSelect = mode;
		mode = (mode + 1) % MODE_COUNT;
		return;
	case BTN_VOLUP:
	case BTN_VOLDOWN: {
		int was = settings.maxWords;
		SETTING_TABLE[SETTING_MAX_WORDS].step(settings,
		                                      button == BTN_VOLUP ? 1 : -1);
		limitWrapped = (button == BTN_VOLUP) != (settings.maxWords > was);
		keepSettings();
		rerun();
		break;
	}
	case BTN_X: enteredLetters.clear(); break;
	case BTN_Y:
		// A second Y returns to the list.
		if (showingHelp && searched.any)
			leaveHelp();
		else
			showHelp();
		break;
	default: return;
	}
	// Select served as the shift of a jump: its press meant no change of
	// mode.
	bool jump = button == BTN_UP || button == BTN_DOWN || button == BTN_L ||
	            button == BTN_R || meaningButton;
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
// keeps the result and runs the search again with it. A file that cannot be
// written costs the keeping only: the setting holds for this run, and the
// screen says it is not kept.
void Gridwise::changeSetting(int step)
{
	SETTING_TABLE[cursorRow + SETTING_COUNT].step(settings, step);
	keepSettings();
	rerun();
}

void Gridwise::keepSettings()
{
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
	if (meaning.shown)
		closeMeaning();
	switch (sym) {
	case SDLK_BACKSPACE: deleteSymbol(); return;
	case SDLK_PAGEUP: scrollBy(-VISIBLE_LINES); return;
	case SDLK_PAGEDOWN: scrollBy(VISIBLE_LINES); return;
	case SDLK_HOME: scrollBy(-int(shownCount())); return;
	case SDLK_END: scrollBy(int(shownCount())); return;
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
