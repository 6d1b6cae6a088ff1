// The help text, after what the player should know of the key map (a keys
// file's bad lines). There is no help page: the result window shows the help
// in place of the list, and scrolls it the same way. It shows at start and
// on Y; a second Y shows the list again where it was. A search that is
// still running goes on filling its list meanwhile; its line count and the
// window's position show again with the list. Each line fits the window
// (Layout.h). The keys and buttons are named as the key map in use names
// them (KeyMap::label): the keys of a keyboard map, the console's keys with
// its buttons in parentheses, a device's buttons.
#include "finder/Help.h"

#include "finder/Layout.h"
#include "finder/Settings.h"
#include "frame/KeyMap.h"

#include <iterator>
#include <sstream>

enum { LABEL_CELLS = 10 };

// "label     what it does", the text a column on when the label is short;
// a line without a label when nothing gives the action.
static void addKey(std::vector<std::string> &lines, std::string label,
                   const char *what, const char *more = nullptr)
{
	if (label.empty())
		return;
	label += std::string(
	    label.size() < LABEL_CELLS ? LABEL_CELLS - label.size() : 1, ' ');
	lines.push_back(label + what);
	if (more)
		lines.push_back(std::string(LABEL_CELLS, ' ') + more);
}

// The meaning's button: Start, or where Start quits (the console's
// joystick) the click.
static void meaningKeys(std::vector<std::string> &lines, const KeyMap &map)
{
	std::string meaning = map.label(BTN_START);
	addKey(lines, meaning.empty() ? map.label(BTN_CLICK) : meaning,
	       "meaning of the top", "word in the window;");
	if (!meaning.empty() || map.bound(BTN_CLICK)) {
		lines.push_back(std::string(LABEL_CELLS, ' ') + "again: the line's");
		lines.push_back(std::string(LABEL_CELLS, ' ') + "next word");
	}
	if (!meaning.empty())
		addKey(lines, map.label(BTN_CLICK), "the same");
}

// The word limit's keys, if the map has them.
static void limitKeys(std::vector<std::string> &lines, const KeyMap &map)
{
	std::string limit = map.label(BTN_VOLUP, BTN_VOLDOWN);
	addKey(lines, limit, "most words in", "an anagram, 1 to 9");
	if (!limit.empty()) {
		lines.push_back(std::string(LABEL_CELLS, ' ') + "(9 wraps round to");
		lines.push_back(std::string(LABEL_CELLS, ' ') + "1, marked: wrap)");
	}
}

// What Select does held with the others, and the keyboard's jumps.
static void shiftKeys(std::vector<std::string> &lines, const KeyMap &map,
                      const std::string &stick)
{
	lines.push_back("Hold " + map.label(BTN_SELECT) + " with:");
	lines.push_back(" " + map.label(BTN_L, BTN_R) + " page up, down");
	lines.push_back(" " + stick.substr(0, stick.find(" (")) +
	                " up, down: to the");
	lines.push_back(" start, end of the list");
	std::string jumps = map.label(ACTION_PAGE_UP, ACTION_PAGE_DOWN);
	std::string ends = map.label(ACTION_HOME, ACTION_END);
	jumps += jumps.empty() || ends.empty() ? ends : " " + ends;
	if (!jumps.empty())
		lines.push_back(jumps + ": the same");
}

// A keyboard's typing: the letters that are actions type with Shift.
static void typingLines(std::vector<std::string> &lines, const KeyMap &map)
{
	std::string shifted;
	for (int c = 'a'; c <= 'z'; c++)
		if (map.key(c) != BTN_NONE)
			shifted += std::string(shifted.empty() ? "" : " ") + char(c);
	lines.push_back("");
	lines.push_back("TYPING");
	if (shifted.empty()) {
		lines.push_back("Letters, ? + * type in.");
	} else {
		lines.push_back("Letters, ? + * type in; with");
		lines.push_back("Shift also " + shifted + ".");
	}
	if (map.bound(ACTION_DELETE))
		lines.push_back(map.label(ACTION_DELETE) + " deletes one.");
}

// The keys' part of the help, from the map.
static std::vector<std::string> keyLines(const KeyMap &map)
{
	static const char *const HEADINGS[] = {"KEYS", "KEYS (console buttons)",
	                                       "BUTTONS"};
	std::vector<std::string> lines = {HEADINGS[map.style]};
	std::string stick = map.stickLabel();
	addKey(lines, stick, "move cursor");
	addKey(lines, map.label(BTN_A), "enter the symbol");
	addKey(lines, map.label(BTN_B), "run the search");
	addKey(lines, map.label(BTN_X), "clear the letters");
	addKey(lines, map.label(BTN_Y), "show this help;", "again: the list");
	addKey(lines, map.label(BTN_L, BTN_R), "scroll; hold: fast");
	addKey(lines, map.label(BTN_SELECT), "change mode");
	meaningKeys(lines, map);
	limitKeys(lines, map);
	addKey(lines, map.label(ACTION_FULL_SCREEN), "full screen;",
	       "again: the window");
	addKey(lines, map.label(ACTION_QUIT), "quit;", "first closes a page");
	if (map.chord)
		addKey(lines, map.label(BTN_SELECT) + "+" + map.label(BTN_START),
		       "quit");
	shiftKeys(lines, map, stick);
	if (map.types)
		typingLines(lines, map);
	return lines;
}

// The help before the settings' own lines.
static const char *const HELP_LINES[] = {
    "MODES",
    "Look up word: + is a letter,",
    " * any run of letters",
    "Find words in sequence:",
    " words from some letters",
    "Anagrams: all the letters",
    "In all, ? is any one letter.",
    "",
    "THE LIST",
    "Top right: the words in the",
    " window and of how many,",
    " 1-18/120: words 1 to 18",
    " of 120 (not the --- lines)",
    "Below < Delete: words found;",
    " ... while the search runs",
    "Red: the letters the blanks",
    " (?) stood for",
    "An empty list says why.",
    "",
    "SETTINGS (above the grid)",
    "Up from the grid to them,",
};

// After them.
static const char *const HELP_END[] = {
    "A change of a setting, the",
    " mode or the most words runs",
    " the search again with it.",
    "Kept in the file .settings",
};

// The words of `text` in lines of WINDOW_CELLS at most; a longer word is cut.
static void addWrapped(std::vector<std::string> &lines, const std::string &text)
{
	std::string line, word;
	std::istringstream words(text);
	while (words >> word) {
		if (!line.empty() && line.size() + 1 + word.size() > WINDOW_CELLS) {
			lines.push_back(line);
			line.clear();
		}
		line += (line.empty() ? "" : " ") + word;
		while (line.size() > WINDOW_CELLS) {
			lines.push_back(line.substr(0, WINDOW_CELLS));
			line.erase(0, WINDOW_CELLS);
		}
	}
	if (!line.empty())
		lines.push_back(line);
}

std::vector<std::string> helpText(const KeyMap &map)
{
	std::vector<std::string> help = {"2wordmill", ""};
	// What went wrong with the keys first (a keys file's bad lines): a
	// player started from a menu sees no standard error.
	for (const std::string &note : map.notes)
		addWrapped(help, note);
	if (!map.notes.empty())
		help.push_back("");
	for (const std::string &line : keyLines(map))
		help.push_back(line.substr(0, WINDOW_CELLS));
	help.push_back("");
	help.insert(help.end(), std::begin(HELP_LINES), std::end(HELP_LINES));
	help.push_back(("then " + map.label(BTN_A) + ", left, right:")
	                   .substr(0, WINDOW_CELLS));
	for (const SettingRow &row : SETTING_TABLE)
		for (const char *const *line = row.help; *line; line++)
			help.push_back(*line);
	help.insert(help.end(), std::begin(HELP_END), std::end(HELP_END));
	return help;
}
