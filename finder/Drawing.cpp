// The word-finder picture, painted whole on every frame: the background
// bitmap, three white panels (letters, result window, mode line), the
// entered letters with the window's position in the list to their right,
// 19 lines of the result list from the scroll offset, the mode name, and on
// the right the settings (with a note below them while a change is not
// kept), the letter grid with its red cursor (on a cell or
// a setting) and the labels that explain it. Text is drawn with no
// background colour, so only the glyphs' lit pixels are painted; the cursor
// is the exception.
// Below "< Delete" stands the number of lines the search has listed,
// followed by "..." while it still runs. A result line ends at the white
// window's right edge; one that goes on ends in a red ">" instead. The
// letters a blank stood for are red; the start marker names the letters
// searched when the box holds others, and under an empty list stands why
// it is empty. The word list's name is written whole, its column's rows
// below the settings taking what goes past the first. draw
// changes none of the state; it only notes what it painted, so that an
// unchanged frame is not drawn again.
#include "finder/Gridwise.h"

#include "frame/Colour.h"
#include "frame/Controls.h"
#include "frame/Screen.h"

#include <algorithm>

// The position ends at this x and has this many cells at most (from x =
// 180, clear of the letters box), which "99981-99999/99999" takes; a
// setting has the column's 8 cells, and the word list's name, the last
// setting, the rows of LIST_ROWS down to the grid (nine rows from y = 30).
enum {
	POSITION_END = 316,
	POSITION_CELLS = 17,
	SETTING_CELLS = 8,
	LIST_ROWS = 10 - SETTING_COUNT
};
// The result window's text runs from LIST_X to the panel's right edge.
enum {
	LIST_X = 10,
	PANEL_RIGHT = 245,
	LINE_CELLS = (PANEL_RIGHT - LIST_X) / 8
};

// Right-aligned in the strip beside the letters box.
void Gridwise::drawPosition(Screen &screen, const Colour &colour)
{
	std::string text = position();
	int x = POSITION_END - 8 * int(text.size());
	font->drawString(screen, x, 10, colour, NO_COLOUR, text);
}

// A row a setting, from y = 30 down; the one under the cursor on red across
// the column's width.
void Gridwise::drawSettings(Screen &screen, const Colour &fg,
                            const Colour &cursor)
{
	// The note that a change was not kept takes the last two of the list
	// name's rows.
	int listRows = notKept ? LIST_ROWS - 2 : LIST_ROWS;
	int below = 30 + 10 * SETTING_COUNT; // the first row under them all
	for (int k = 0; k < SETTING_COUNT; k++) {
		bool under = cursorRow == k - SETTING_COUNT;
		const std::string text = SETTING_TABLE[k].label(settings);
		// The list's name goes on in the rows below; one longer than
		// they hold ends in a ">".
		int lines =
		    k == SETTING_LIST
		        ? std::min<int>(
		              listRows,
		              std::max<size_t>(1, (text.size() + SETTING_CELLS - 1) /
		                                      SETTING_CELLS))
		        : 1;
		for (int r = 0; r < lines; r++) {
			std::string part =
			    text.substr(std::min(text.size(), size_t(r) * SETTING_CELLS),
			                SETTING_CELLS);
			bool cut = r == listRows - 1 &&
			           text.size() > size_t(listRows) * SETTING_CELLS;
			if (cut)
				part.back() = '>';
			if (under)
				part.resize(SETTING_CELLS, ' ');
			font->drawString(screen, 250, 30 + 10 * (k + r), fg,
			                 under ? cursor : NO_COLOUR, part);
			below = std::max(below, 40 + 10 * (k + r));
		}
	}
	// Below them, while a change could not be written (a read-only card).
	if (notKept) {
		font->drawString(screen, 250, below, fg, NO_COLOUR, "Settings");
		font->drawString(screen, 250, below + 10, fg, NO_COLOUR, "not kept");
	}
}

// The list's line i as the window shows it: the start marker names the
// letters searched when the box holds others.
std::string Gridwise::windowLine(size_t i) const
{
	if (showingHelp || meaning.shown || i != 0 ||
	    searched.letters == enteredLetters)
		return std::string(shownLine(i));
	return "--- Searched \"" + searched.letters + "\" ---";
}

void Gridwise::draw(Screen &screen)
{
	Colour white(screen, 255, 255, 255);
	Colour black(screen, 0, 0, 0);
	Colour red(screen, 255, 0, 0);

	// The background only where the two big panels leave it showing: the
	// strip above them, the sides, and the gap between them. Copying the
	// rest only to paint it white was a quarter of a frame.
	background->blitPart(screen, 0, 0, 320, 30);
	background->blitPart(screen, 0, 30, 5, 210);
	background->blitPart(screen, 245, 30, 75, 210);
	background->blitPart(screen, 5, 220, 240, 5);
	screen.fillRect(5, 5, 170, 15, white);
	screen.fillRect(5, 30, 240, 190, white);
	screen.fillRect(5, 225, 240, 15, white);
	font->drawString(screen, 10, 10, black, NO_COLOUR, enteredLetters);
	drawPosition(screen, white);
	drawSettings(screen, white, red);

	font->drawString(screen, 250, 190, white, NO_COLOUR, "< Delete");
	if (search.lineCount() >= 0)
		font->drawString(screen, 250, 200, white, NO_COLOUR,
		                 std::to_string(search.lineCount()) +
		                     (searching() ? "..." : ""));
	if (MODES[mode].wildcards) {
		font->drawString(screen, 250, 210, white, NO_COLOUR, "Wildcard");
		font->drawString(screen, 250, 220, white, NO_COLOUR, "+ Single");
		font->drawString(screen, 250, 230, white, NO_COLOUR, "* Any");
	} else if (MODES[mode].wordLimit) {
		font->drawString(screen, 250, 210, white, NO_COLOUR, "Max");
		if (limitWrapped) // it went round: 9 follows 1, 1 follows 9
			font->drawString(screen, 250 + 32, 210, red, NO_COLOUR, "wrap");
		font->drawString(screen, 250, 220, white, NO_COLOUR,
		                 SETTING_TABLE[SETTING_MAX_WORDS].label(settings));
	}
	font->drawString(screen, 5, 230, black, NO_COLOUR, "Mode: ");

	int j = 0;
	for (; j < VISIBLE_LINES; j++) {
		size_t i = (size_t)scrollOffset + j;
		if (i >= shownCount())
			break;
		std::string line = windowLine(i);
		int y = 30 + 10 * j;
		bool words = !showingHelp && !meaning.shown && i >= 1 &&
		             int(i) <= search.lineCount();
		if (line.size() <= LINE_CELLS) {
			font->drawString(screen, LIST_X, y, black, NO_COLOUR, line);
		} else {
			font->drawString(screen, LIST_X, y, black, NO_COLOUR,
			                 line.substr(0, LINE_CELLS - 1));
			font->drawChar(screen, LIST_X + 8 * (LINE_CELLS - 1), y, red,
			               NO_COLOUR, '>');
		}
		// The same glyph in red over the black one.
		for (size_t at : words ? blankLetters(line) : std::vector<size_t>())
			if (at < LINE_CELLS - 1 || line.size() <= LINE_CELLS)
				font->drawChar(screen, LIST_X + 8 * int(at), y, red, NO_COLOUR,
				               line[at]);
	}
	if (!showingHelp && !meaning.shown && !emptyReason.empty() &&
	    j < VISIBLE_LINES)
		font->drawString(screen, LIST_X, 30 + 10 * j, black, NO_COLOUR,
		                 emptyReason.substr(0, LINE_CELLS));
	font->drawString(screen, 50, 230, black, NO_COLOUR, MODES[mode].name);

	// "+" and "*" are wildcards, which only the look-up understands; "?",
	// the blank, stands for a letter in every mode.
	int cursor = cursorRow < 0 ? -1 : cursorRow * GRID_COLUMNS + cursorCol;
	for (int i = 0; i < GRID_COLUMNS * GRID_ROWS; i++) {
		char symbol = GRID_SYMBOLS[i];
		if ((symbol == '+' || symbol == '*') && !MODES[mode].wildcards)
			continue;
		int x = 250 + 10 * (i % GRID_COLUMNS);
		int y = 120 + 10 * (i / GRID_COLUMNS);
		const Colour &bg = i == cursor ? red : NO_COLOUR;
		font->drawChar(screen, x, y, white, bg, symbol);
	}
	shownPicture = picture();
	shownAt = frameTicks();
}
