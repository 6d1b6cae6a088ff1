// mkfont: writes the front end's "font" file, 768 bytes of 8x8 glyphs for
// the codes 32..127, from the drawings of frame/Glyphs.cpp.
// Usage: mkfont OUTPUT
#include "frame/Glyphs.h"

#include <cstdio>

int main(int argc, char **argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: mkfont OUTPUT\n");
		return 1;
	}
	unsigned char glyphs[GLYPH_TABLE_BYTES];
	if (!drawnGlyphs(glyphs)) {
		fprintf(stderr, "mkfont: a glyph's drawing is malformed\n");
		return 1;
	}
	FILE *out = fopen(argv[1], "wb");
	if (!out) {
		perror(argv[1]);
		return 1;
	}
	size_t written = fwrite(glyphs, 1, sizeof glyphs, out);
	if (fclose(out) != 0 || written != sizeof glyphs) {
		perror(argv[1]);
		return 1;
	}
	return 0;
}
