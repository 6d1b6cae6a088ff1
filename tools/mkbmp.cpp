// mkbmp: draws the front end's background, "2wordmill.bmp": a 320x240
// 24-bit Windows bitmap. The picture is calm on purpose: a dark blue
// gradient with a faint diagonal weave. Everything stays dark, because white
// panels sit on the left and white text stands on the right at x >= 250
// (the settings, the letter grid, its labels) and in the top strip.
// The colours are pre-dithered so that the 16-bit screen shows no banding.
// Usage: mkbmp OUTPUT
#include <cstdint>
#include <cstdio>
#include <vector>

enum { WIDTH = 320, HEIGHT = 240 };

struct Rgb {
	int r, g, b;
};

// Top and bottom colours of the gradient.
static const Rgb TOP = {30, 42, 76};
static const Rgb BOTTOM = {8, 12, 28};

static Rgb lerp(Rgb a, Rgb b, int num, int den)
{
	return {a.r + (b.r - a.r) * num / den, a.g + (b.g - a.g) * num / den,
	        a.b + (b.b - a.b) * num / den};
}

// A weave of thin diagonals every 12 pixels, barely lighter than the ground.
static int weaveLift(int x, int y)
{
	return ((x + y) % 12 == 0 || (x - y + 240) % 12 == 0) ? 5 : 0;
}

static Rgb shade(int x, int y)
{
	Rgb c = lerp(TOP, BOTTOM, y, HEIGHT - 1);
	int lift = weaveLift(x, y);
	return {c.r + lift, c.g + lift, c.b + lift};
}

// Ordered dither towards the 5-6-5 screen, which drops the low bits.
static uint8_t dither(int v, int x, int y, int step)
{
	static const int BAYER[4][4] = {
	    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
	v += BAYER[y % 4][x % 4] * step / 16;
	return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

static void put16(std::vector<uint8_t> &out, unsigned v)
{
	out.push_back(uint8_t(v));
	out.push_back(uint8_t(v >> 8));
}

static void put32(std::vector<uint8_t> &out, uint32_t v)
{
	put16(out, v & 0xFFFF);
	put16(out, v >> 16);
}

// File header, then a 40-byte info header; rows run bottom-up, in BGR order,
// each a multiple of 4 bytes (320 * 3 already is).
static std::vector<uint8_t> bitmap()
{
	const uint32_t rowBytes = WIDTH * 3, dataBytes = rowBytes * HEIGHT;
	std::vector<uint8_t> out;
	out.push_back('B');
	out.push_back('M');
	put32(out, 54 + dataBytes);
	put32(out, 0);
	put32(out, 54);
	put32(out, 40);
	put32(out, WIDTH);
	put32(out, HEIGHT);
	put16(out, 1);
	put16(out, 24);
	put32(out, 0);
	put32(out, dataBytes);
	put32(out, 2835);
	put32(out, 2835);
	put32(out, 0);
	put32(out, 0);
	for (int y = HEIGHT - 1; y >= 0; y--) {
		for (int x = 0; x < WIDTH; x++) {
			Rgb c = shade(x, y);
			out.push_back(dither(c.b, x, y, 8));
			out.push_back(dither(c.g, x, y, 4));
			out.push_back(dither(c.r, x, y, 8));
		}
	}
	return out;
}

int main(int argc, char **argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: mkbmp OUTPUT\n");
		return 1;
	}
	std::vector<uint8_t> data = bitmap();
	FILE *out = fopen(argv[1], "wb");
	if (!out) {
		perror(argv[1]);
		return 1;
	}
	size_t written = fwrite(data.data(), 1, data.size(), out);
	if (fclose(out) != 0 || written != data.size()) {
		perror(argv[1]);
		return 1;
	}
	return 0;
}
