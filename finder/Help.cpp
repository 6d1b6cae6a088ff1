// The help text. There is no help page: the result window shows the help
// in place of the list, and scrolls it the same way. It shows at start and
// on Y; a second Y shows the list again where it was. A search that is
// still running goes on filling its list meanwhile, and its line count
// stays on show. Each line fits the window (29 cells); keyboard keys come
// first, the console's buttons in parentheses.
#include "finder/Gridwise.h"

#include <iterator>

static const char *const HELP_LINES[] = {
    "2wordmill",
    "",
    "KEYS (console buttons)",
    "arrows (stick) move cursor",
    "a (A)     enter the symbol",
    "b (B)     run the search",
    "x (X)     clear the letters",
    "y (Y)     show this help;",
    "          again: the list",
    "l r (L R) scroll; hold: fast",
    "Return (Select) change mode",
    "= - (Vol+ -) most words in",
    "          an anagram, 1 to 9",
    "          (9 wraps round to",
    "          1, marked: wrap)",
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
    "then A, left, right:",
    "Min N  no words shorter than",
    " N letters, in every mode",
    "Names, No names  proper",
    " names listed or left out",
    "A to Z, Best 1st, Points",
    " the order: Best 1st puts",
    " longest words, fewest-word",
    " anagrams first; Points the",
    " most Scrabble tile points",
    " (shown before each line)",
    "The word list of .dictionary",
    "A change of a setting, the",
    " mode or the most words runs",
    " the search again with it.",
    "Kept in the file .settings",
};

// Shows the help in the window; the list stays as it is below it, and the
// search, if one runs, goes on filling it.
void Gridwise::showHelp()
{
	if (!showingHelp)
		listOffset = scrollOffset;
	showingHelp = true;
	scrollOffset = 0;
	help.assign(std::begin(HELP_LINES), std::end(HELP_LINES));
}
