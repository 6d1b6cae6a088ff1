// Glyphs: the front end's own 8x8 letters for the codes 32..127, in the
// layout of the "font" file (8 bytes a glyph, top row first, bit 7 the
// leftmost pixel).
#pragma once

enum { GLYPH_TABLE_BYTES = 768 };

// Fills `glyphs` with the drawn letters; false when a drawing is malformed.
bool drawnGlyphs(unsigned char glyphs[GLYPH_TABLE_BYTES]);
