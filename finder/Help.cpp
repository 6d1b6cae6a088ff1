// The help text. There is no help page: the help is put into the result
// list, where the result window shows it like search output. It fills the
// list at start and on Y; a search that is still running goes on appending
// its lines below it, and its line count stays on show.
#include "finder/Gridwise.h"

static const char *const HELP_LINES[] = {
    "2Gridwise",
    "",
    "MODES",
    "Find word including wildcards",
    "Find words in letter sequence",
    "Anagrams",
    "",
    "CONTROLS",
    "Y      Show this help",
    "A      Select letter",
    "B      Run Search",
    "X      Clear letters",
    "L/R    Scroll up/down",
    "Select Change Mode",
    "Start  Quit",
    "",
    "In anagram mode:",
    "Vol +/- Change max words",
};

void Gridwise::showHelp()
{
	scrollOffset = 0;
	results.clear();
	listVersion++;
	if (!searching())
		lineCount = -1;
	for (const char *line : HELP_LINES)
		results.push_back(line);
}
