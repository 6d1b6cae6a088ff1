// Font: the 8x8 bitmap font for codes 32..127, read from a 768-byte file
// (8 bytes a glyph, top row first, bit 7 the leftmost pixel). Text is plotted
// a row of a cell at a time, clipped at every screen edge.
#pragma once
#include <string>
#include <string_view>

class Screen;
class Colour;

class Font {
public:
	// A missing or short file is named on stderr. One that cannot be opened
	// leaves the program's own letters (Glyphs.h); glyphs a short one lacks
	// are blank.
	explicit Font(const std::string &path);
	// Whether the file could be opened.
	bool found() const { return found_; }
	void drawChar(Screen &screen, int x, int y, const Colour &fg,
	              const Colour &bg, int c) const;
	// Cut to the whole cells that end at or before the right edge.
	void drawString(Screen &screen, int x, int y, const Colour &fg,
	                const Colour &bg, std::string_view text) const;

private:
	unsigned char glyphs_[768] = {};
	bool found_ = false; // the file could be opened
};
