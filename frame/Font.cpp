// Font: the 8x8 glyph table and the two text operations. Every cell is
// plotted through Screen::putCell, which clips at the screen edges and skips
// NO_COLOUR, so text needs no clipping of its own except the cut at the
// right edge.
#include "frame/Font.h"
#include "frame/Colour.h"
#include "frame/Glyphs.h"
#include "frame/Screen.h"

#include <cstdio>
#include <fstream>

enum { FIRST_CODE = 32, LAST_CODE = 127, GLYPH_BYTES = 8 };

// Without the file (a program started elsewhere) the program's own letters
// stand in, so that the screen can still say what is wrong. Glyphs a short
// file does not supply stay blank (the table starts zeroed). One line says
// either, since text that looks wrong is otherwise hard to explain.
Font::Font(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::streamsize got = 0;
	if (in.good()) {
		in.read(reinterpret_cast<char *>(glyphs_), sizeof glyphs_);
		got = in.gcount();
	}
	found_ = in.is_open();
	if (!found_) {
		// The drawings are sound: mkfont, which the build runs, checks them.
		drawnGlyphs(glyphs_);
		fprintf(stderr,
		        "Unable to open font %s: the program's own letters stand "
		        "in\n",
		        path.c_str());
	} else if (got < std::streamsize(sizeof glyphs_))
		fprintf(stderr,
		        "Font %s is short (%ld of %zu bytes): the rest "
		        "stays blank\n",
		        path.c_str(), long(got), sizeof glyphs_);
}

void Font::drawChar(Screen &screen, int x, int y, const Colour &fg,
                    const Colour &bg, int c) const
{
	if (c < FIRST_CODE || c > LAST_CODE)
		return;
	screen.putCell(x, y, glyphs_ + (c - FIRST_CODE) * GLYPH_BYTES, fg, bg);
}

// Only whole cells that end at or before the right edge are kept. A start at
// or past the edge keeps nothing (the cut length would be negative).
void Font::drawString(Screen &screen, int x, int y, const Colour &fg,
                      const Colour &bg, std::string_view text) const
{
	long n = long(text.size());
	if (x + 8 * n > screen.width()) {
		long keep = x < screen.width() ? (screen.width() - x) / 8 : 0;
		text = text.substr(0, size_t(keep));
	}
	for (size_t i = 0; i < text.size(); i++)
		drawChar(screen, x + 8 * int(i), y, fg, bg,
		         static_cast<unsigned char>(text[i]));
}
