// The word-finder picture, painted whole on every frame: the background
// bitmap, three white panels (letters, result window, mode line), the
// entered letters with the window's position in the list to their right,
// 19 lines of the result list from the scroll offset, the mode name, and on
// the right the settings (with a note below them while a change is not
// kept), the letter grid with its red cursor (on a cell or a setting) and
// the labels that explain it. Text is drawn with no background colour, so
// only the glyphs' lit pixels are painted; the cursor is the exception.
// Below "< Delete" stands the number of lines the search has listed,
// followed by "..." while it still runs. A result line ends at the white
// window's right edge; one that goes on ends in a red ">" instead. The
// letters a blank stood for are red; the start marker names the letters
// searched when the box holds others, and under an empty list stands why
// it is empty. The word list's name is written whole, its column's rows
// below the settings taking what goes past the first.
#include "finder/Drawing.h"

#include "finder/Input.h"
#include "finder/Layout.h"
#include "finder/ResultList.h"
#include "finder/ScreenState.h"

#include "frame/Colour.h"
#include "frame/Font.h"
#include "frame/Image.h"
#include "frame/Screen.h"

#include <algorithm>

// The word list's name, the setting that takes more than one row, has the
// rows down to the grid (nine rows from the column's top).
enum { NAME_ROWS = 10 - SETTING_COUNT };

// What a frame is painted with.
struct Pen {
	Screen &screen;
	const Font &font;
	Colour white, black, red;

	void text(int x, int y, const Colour &fg, std::string_view s) const
	{
		font.drawString(screen, x, y, fg, NO_COLOUR, s);
	}
};

// Right-aligned in the strip beside the letters box.
static void drawPosition(const Pen &pen, const ScreenState &state)
{
	std::string text = position(state);
	pen.text(POSITION_END - CELL_WIDTH * int(text.size()), 10, pen.white, text);
}

// The rows a setting's label takes: one, or for the word list's name as
// many as it needs of `rows`.
static int labelRows(const SettingRow &row, const std::string &text, int rows)
{
	if (!row.wraps)
		return 1;
	int need = int((text.size() + SETTING_CELLS - 1) / SETTING_CELLS);
	return std::min(rows, std::max(1, need));
}

// A label as `rows` rows show it: whole, or cut to end in a ">" after its
// number among the folder's lists ("~3"), so that two names alike as far
// as the rows go still look different.
static std::string shownLabel(const std::string &text, int rows,
                              const std::vector<std::string> &lists)
{
	size_t room = size_t(rows) * SETTING_CELLS;
	if (text.size() <= room)
		return text;
	size_t at =
	    size_t(std::find(lists.begin(), lists.end(), text) - lists.begin());
	std::string tag = at < lists.size() ? "~" + std::to_string(at + 1) : "";
	return text.substr(0, room - 1 - tag.size()) + tag + ">";
}

// A row a setting, from the column's top down; the one under the cursor on
// red across the column's width. Gives the first row under them all.
static int drawSettingRows(const Pen &pen, const ScreenState &state)
{
	// The note that a change was not kept takes the last two of the list
	// name's rows.
	int nameRows = state.notKept ? NAME_ROWS - 2 : NAME_ROWS;
	int below = LIST_Y + CELL_HEIGHT * SETTING_COUNT;
	for (int k = 0; k < SETTING_COUNT; k++) {
		bool under = state.cursorRow == k - SETTING_COUNT;
		const SettingRow &row = settingOnRow(k);
		const std::string label = row.label(state.settings);
		int lines = labelRows(row, label, nameRows);
		std::string text = shownLabel(label, lines, state.lists);
		for (int r = 0; r < lines; r++) {
			std::string part =
			    text.substr(std::min(text.size(), size_t(r) * SETTING_CELLS),
			                SETTING_CELLS);
			if (under)
				part.resize(SETTING_CELLS, ' ');
			int y = LIST_Y + CELL_HEIGHT * (k + r);
			pen.font.drawString(pen.screen, COLUMN_X, y, pen.white,
			                    under ? pen.red : NO_COLOUR, part);
			below = std::max(below, y + CELL_HEIGHT);
		}
	}
	return below;
}

static void drawSettings(const Pen &pen, const ScreenState &state)
{
	int below = drawSettingRows(pen, state);
	// Below them, while a change could not be written (a read-only card).
	if (state.notKept) {
		pen.text(COLUMN_X, below, pen.white, "Settings");
		pen.text(COLUMN_X, below + CELL_HEIGHT, pen.white, "not kept");
	}
}

// Below "< Delete": the search's count, then what the mode adds to the
// grid: the wildcards, or the word limit.
static void drawLabels(const Pen &pen, const ScreenState &state)
{
	pen.text(COLUMN_X, DELETE_Y, pen.white, "< Delete");
	if (state.growth.count >= 0 && !state.help)
		pen.text(COLUMN_X, DELETE_Y + 10, pen.white,
		         std::to_string(state.growth.count) +
		             (state.list.searching ? "..." : ""));
	const Mode &mode = MODES[state.settings.mode];
	if (mode.wildcards) {
		pen.text(COLUMN_X, 210, pen.white, "Wildcard");
		pen.text(COLUMN_X, 220, pen.white, "+ Single");
		pen.text(COLUMN_X, 230, pen.white, "* Any");
	} else if (mode.wordLimit) {
		pen.text(COLUMN_X, 210, pen.white, "Max");
		if (state.limitWrapped) // it went round: 9 follows 1, 1 follows 9
			pen.text(COLUMN_X + 32, 210, pen.red, "wrap");
		pen.text(COLUMN_X, 220, pen.white,
		         volumeSetting().label(state.settings));
	}
}

// One line of the window at y: cut at the window's edge with a red ">",
// the letters the blanks stood for red over the black ones.
static void drawLine(const Pen &pen, const std::string &line, int y,
                     const std::vector<size_t> &blanks)
{
	if (line.size() <= WINDOW_CELLS) {
		pen.text(LIST_X, y, pen.black, line);
	} else {
		pen.text(LIST_X, y, pen.black, line.substr(0, WINDOW_CELLS - 1));
		pen.font.drawChar(pen.screen, LIST_X + CELL_WIDTH * (WINDOW_CELLS - 1),
		                  y, pen.red, NO_COLOUR, '>');
	}
	for (size_t at : blanks)
		if (at < WINDOW_CELLS - 1 || line.size() <= WINDOW_CELLS)
			pen.font.drawChar(pen.screen, LIST_X + CELL_WIDTH * int(at), y,
			                  pen.red, NO_COLOUR, line[at]);
}

// The window's lines from the scroll offset, and under an empty list why.
static void drawWindow(const Pen &pen, const ScreenState &state,
                       const ResultList &list)
{
	bool ofList = !state.help && !state.meaning.shown;
	int j = 0;
	for (; j < VISIBLE_LINES; j++) {
		size_t i = size_t(state.scrollOffset) + size_t(j);
		if (i >= shownCount(state))
			break;
		std::string line = windowLine(state, list, i);
		bool words = ofList && i >= 1 && int(i) <= state.growth.count;
		drawLine(pen, line, LIST_Y + CELL_HEIGHT * j,
		         words ? blankLetters(state.list.searched, line)
		               : std::vector<size_t>());
	}
	const std::string &reason = state.list.emptyReason;
	if (ofList && !reason.empty() && j < VISIBLE_LINES)
		drawLine(pen, reason, LIST_Y + CELL_HEIGHT * j, {});
}

// "+" and "*" are wildcards, which only the look-up understands; "?", the
// blank, stands for a letter in every mode.
static void drawGrid(const Pen &pen, const ScreenState &state)
{
	int cursor = state.cursorRow < 0
	                 ? -1
	                 : state.cursorRow * GRID_COLUMNS + state.cursorCol;
	for (int i = 0; i < GRID_COLUMNS * GRID_ROWS; i++) {
		char symbol = GRID_SYMBOLS[i];
		if ((symbol == '+' || symbol == '*') &&
		    !MODES[state.settings.mode].wildcards)
			continue;
		int x = COLUMN_X + GRID_PITCH * (i % GRID_COLUMNS);
		int y = GRID_Y + GRID_PITCH * (i / GRID_COLUMNS);
		pen.font.drawChar(pen.screen, x, y, pen.white,
		                  i == cursor ? pen.red : NO_COLOUR, symbol);
	}
}

void drawScreen(Screen &screen, const Font &font, const Image &background,
                const ScreenState &state, const ResultList &list)
{
	Pen pen{screen, font, Colour(screen, 255, 255, 255),
	        Colour(screen, 0, 0, 0), Colour(screen, 255, 0, 0)};
	// The background only where the two big panels leave it showing: the
	// strip above them, the sides, and the gap between them. Copying the
	// rest only to paint it white was a quarter of a frame.
	background.blitPart(screen, 0, 0, 320, 30);
	background.blitPart(screen, 0, 30, 5, 210);
	background.blitPart(screen, 245, 30, 75, 210);
	background.blitPart(screen, 5, 220, 240, 5);
	screen.fillRect(5, 5, 170, 15, pen.white);
	screen.fillRect(5, 30, 240, 190, pen.white);
	screen.fillRect(5, 225, 240, 15, pen.white);
	pen.text(10, 10, pen.black, state.settings.letters);
	drawPosition(pen, state);
	drawSettings(pen, state);
	drawLabels(pen, state);
	pen.text(5, 230, pen.black, "Mode: ");
	drawWindow(pen, state, list);
	pen.text(50, 230, pen.black, MODES[state.settings.mode].name);
	drawGrid(pen, state);
}
