// mkicon: draws the desktop icon, a 48x48 PNG: four letter tiles spelling
// WO/RD on the dark blue of the background, in glyphs of the front end's own
// 8x8 font doubled. The PNG's chunks are written here; zlib compresses the
// pixels and sums the chunks.
// Usage: mkicon FONT OUTPUT
#include <cstdint>
#include <cstdio>
#include <vector>
#include <zlib.h>

enum { SIZE = 48, TILE = 20, GAP = 2, MARGIN = 3, RADIUS = 8 };
enum { FIRST_CODE = 32, GLYPHS = 96, GLYPH_BYTES = 8 };

struct Rgba {
	uint8_t r, g, b, a;
};

// The background's gradient, top to bottom.
static const Rgba GROUND_TOP = {30, 42, 76, 255};
static const Rgba GROUND_BOTTOM = {8, 12, 28, 255};
static const Rgba TILE_FACE = {244, 236, 214, 255}; // cream tiles
static const Rgba INK = {24, 32, 60, 255};
static const char LETTERS[] = "WORD"; // row by row, two a row

static Rgba lerp(Rgba a, Rgba b, int num, int den)
{
	return {uint8_t(a.r + (b.r - a.r) * num / den),
	        uint8_t(a.g + (b.g - a.g) * num / den),
	        uint8_t(a.b + (b.b - a.b) * num / den), 255};
}

// Whether (x, y) lies outside the rounded corner of a w x h box at the origin.
static bool cutCorner(int x, int y, int w, int h, int r)
{
	int cx = x < r ? r : x >= w - r ? w - r - 1 : x;
	int cy = y < r ? r : y >= h - r ? h - r - 1 : y;
	int dx = x - cx, dy = y - cy;
	return dx * dx + dy * dy > r * r;
}

static Rgba pixel(const uint8_t *font, int x, int y)
{
	if (cutCorner(x, y, SIZE, SIZE, RADIUS))
		return {0, 0, 0, 0};
	for (int t = 0; t < 4; t++) {
		int tx = x - MARGIN - (t % 2) * (TILE + GAP);
		int ty = y - MARGIN - (t / 2) * (TILE + GAP);
		if (tx < 0 || ty < 0 || tx >= TILE || ty >= TILE)
			continue;
		if (cutCorner(tx, ty, TILE, TILE, 2))
			break;
		// The glyph doubled, 16x16, in the middle of the tile.
		int gx = (tx - 2) / 2, gy = (ty - 2) / 2;
		const uint8_t *glyph = font + (LETTERS[t] - FIRST_CODE) * GLYPH_BYTES;
		bool ink = gx >= 0 && gy >= 0 && gx < 8 && gy < 8 &&
		           (glyph[gy] & (0x80 >> gx));
		return ink ? INK : TILE_FACE;
	}
	return lerp(GROUND_TOP, GROUND_BOTTOM, y, SIZE - 1);
}

static void put32(std::vector<uint8_t> &out, uint32_t v)
{
	for (int s = 24; s >= 0; s -= 8)
		out.push_back(uint8_t(v >> s));
}

static void chunk(std::vector<uint8_t> &png, const char *type,
                  const std::vector<uint8_t> &data)
{
	put32(png, uint32_t(data.size()));
	size_t start = png.size();
	png.insert(png.end(), type, type + 4);
	png.insert(png.end(), data.begin(), data.end());
	put32(png, uint32_t(crc32(0, &png[start], uInt(png.size() - start))));
}

// The zlib stream of `raw`, compressed as far as zlib goes.
static bool deflated(const std::vector<uint8_t> &raw, std::vector<uint8_t> &z)
{
	uLongf size = compressBound(uLong(raw.size()));
	z.resize(size);
	if (compress2(z.data(), &size, raw.data(), uLong(raw.size()),
	              Z_BEST_COMPRESSION) != Z_OK)
		return false;
	z.resize(size);
	return true;
}

int main(int argc, char **argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: %s FONT OUTPUT\n", argv[0]);
		return 1;
	}
	uint8_t font[GLYPHS * GLYPH_BYTES];
	FILE *in = fopen(argv[1], "rb");
	if (!in || fread(font, 1, sizeof font, in) != sizeof font) {
		fprintf(stderr, "mkicon: cannot read the font %s\n", argv[1]);
		return 1;
	}
	fclose(in);

	std::vector<uint8_t> raw; // rows of RGBA, each after filter byte 0
	for (int y = 0; y < SIZE; y++) {
		raw.push_back(0);
		for (int x = 0; x < SIZE; x++) {
			Rgba c = pixel(font, x, y);
			raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
		}
	}
	std::vector<uint8_t> header;
	put32(header, SIZE);
	put32(header, SIZE);
	header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace

	std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	chunk(png, "IHDR", header);
	std::vector<uint8_t> z;
	if (!deflated(raw, z)) {
		fprintf(stderr, "mkicon: cannot compress the picture\n");
		return 1;
	}
	chunk(png, "IDAT", z);
	chunk(png, "IEND", {});

	FILE *out = fopen(argv[2], "wb");
	bool ok = out && fwrite(png.data(), 1, png.size(), out) == png.size();
	if (out && fclose(out) != 0)
		ok = false;
	if (!ok) {
		fprintf(stderr, "mkicon: cannot write %s\n", argv[2]);
		remove(argv[2]);
		return 1;
	}
	return 0;
}
