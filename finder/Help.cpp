// The help text. There is no help page: the help is put into the result
// list, where the result window shows it like search output, and scrolls.
// It fills the list at start and on Y; a search that is still running goes
// on appending its lines below it, and its line count stays on show. Each
// line fits the window (29 cells). The keys and buttons are named as the
// key map in use names them (KeyMap::label): the keys of a keyboard map,
// the console's keys with its buttons in parentheses, a device's buttons.
#include "finder/Gridwise.h"

#include "frame/KeyMap.h"

enum { HELP_CELLS = 29, LABEL_CELLS = 10 };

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
	addKey(lines, map.label(BTN_Y), "show this help");
	addKey(lines, map.label(BTN_L, BTN_R), "scroll; hold: fast");
	addKey(lines, map.label(BTN_SELECT), "change mode");
	addKey(lines, map.label(BTN_VOLUP, BTN_VOLDOWN), "most words in",
	       "an anagram");
	addKey(lines, map.label(ACTION_QUIT), "quit");
	if (map.chord)
		addKey(lines, map.label(BTN_SELECT) + "+" + map.label(BTN_START),
		       "quit");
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
	if (!map.types)
		return lines;
	// The letters that are actions type with Shift.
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
	return lines;
}

static const char *const HELP_LINES[] = {
    "MODES",
    "Look up word: + is a letter,",
    " * any run of letters",
    "Find words in sequence:",
    " words from some letters",
    "Anagrams: all the letters",
    "In all, ? is any one letter.",
    "",
    "SETTINGS (above the grid)",
    "Up from the grid to them,",
    "then A, left, right:",
    "Min   shortest word listed",
    "Names proper names or not",
    "Best 1st longest words and",
    " fewest-word anagrams first",
    "The word list of .dictionary",
    "Kept in the file .settings",
};

void Gridwise::showHelp()
{
	scrollOffset = 0;
	listVersion++;
	if (!searching())
		search.lineCount = -1;
	results = {"2wordmill", ""};
	for (const std::string &line : keyLines(currentKeyMap()))
		results.push_back(line.substr(0, HELP_CELLS));
	results.push_back("");
	for (const char *line : HELP_LINES)
		results.push_back(line);
}
