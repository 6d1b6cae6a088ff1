// The help text. There is no help page: the help is put into the result
// list, where the result window shows it like search output, and scrolls.
// It fills the list at start and on Y; a search that is still running goes
// on appending its lines below it, and its line count stays on show. Each
// line fits the window (29 cells); keyboard keys come first, the console's
// buttons in parentheses.
#include "finder/Gridwise.h"

static const char *const HELP_LINES[] = {
    "2wordmill",
    "",
    "KEYS (console buttons)",
    "arrows (stick) move cursor",
    "a (A)     enter the symbol",
    "b (B)     run the search",
    "x (X)     clear the letters",
    "y (Y)     show this help",
    "l r (L R) scroll; hold: fast",
    "Return (Select) change mode",
    "= - (Vol+ -) most words in",
    "          an anagram",
    "Escape (Start) quit",
    "Hold Return (Select) with:",
    " l r (L R) page up, down",
    " arrows up, down: to the",
    " start, end of the list",
    "PgUp PgDn Home End: the same",
    "",
    "TYPING",
    "Letters, ? + * type in; with",
    "Shift also a b l r x y.",
    "Backspace deletes one.",
    "",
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
	results.clear();
	listVersion++;
	if (!searching())
		search.lineCount = -1;
	for (const char *line : HELP_LINES)
		results.push_back(line);
}
