// Layout: where the word-finder screen puts things on its 320x240 picture,
// in pixels and in the font's 8x10 character cells. Drawing places
// everything by these; the help and the meaning fit their lines to the
// window's cells.
#pragma once

// The font's character cell.
enum { CELL_WIDTH = 8, CELL_HEIGHT = 10 };
// The result window: its text runs from LIST_X to the white panel's right
// edge, VISIBLE_LINES rows from LIST_Y.
enum {
	LIST_X = 10,
	LIST_Y = 30,
	PANEL_RIGHT = 245,
	WINDOW_CELLS = (PANEL_RIGHT - LIST_X) / CELL_WIDTH, // 29
	VISIBLE_LINES = 19
};
// The column right of the window: the settings from its top (a row a
// setting, SETTING_CELLS wide), the letter grid of GRID_COLUMNS by
// GRID_ROWS from GRID_Y, and below "< Delete" the search's count.
enum {
	COLUMN_X = 250,
	SETTING_CELLS = 8,
	GRID_Y = 120,
	GRID_PITCH = 10,
	GRID_COLUMNS = 5,
	GRID_ROWS = 6,
	DELETE_Y = 190
};
// The position beside the letters box ends at this x and has this many
// cells at most (from x = 180, clear of the box), which
// "99981-99999/99999" takes.
enum { POSITION_END = 316, POSITION_CELLS = 17 };
