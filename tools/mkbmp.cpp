// mkbmp: draws the front end's background, "2wordmill.bmp": a 320x240
// 24-bit Windows bitmap. The picture is calm on purpose: a dark blue
// gradient with a faint diagonal weave. Everything stays dark, because white
// panels sit on the left and white text stands on the right at x >= 250
// (the settings, the letter grid, its labels) and in the top strip.
// The colours are pre-dithered so that the 16-bit screen shows no banding.
// SDL writes the file, as it reads it in the front end.
// Usage: mkbmp OUTPUT
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdio>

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

// The picture in a 32-bit surface; SDL saves it as 24 bits a pixel.
static SDL_Surface *bitmap()
{
	SDL_Surface *image = SDL_CreateRGBSurface(SDL_SWSURFACE, WIDTH, HEIGHT, 32,
	                                          0xFF0000, 0xFF00, 0xFF, 0);
	if (!image)
		return nullptr;
	for (int y = 0; y < HEIGHT; y++) {
		Uint32 *row = (Uint32 *)((Uint8 *)image->pixels + y * image->pitch);
		for (int x = 0; x < WIDTH; x++) {
			Rgb c = shade(x, y);
			row[x] = SDL_MapRGB(image->format, dither(c.r, x, y, 8),
			                    dither(c.g, x, y, 4), dither(c.b, x, y, 8));
		}
	}
	return image;
}

int main(int argc, char **argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: mkbmp OUTPUT\n");
		return 1;
	}
	SDL_Surface *image = bitmap();
	if (!image || SDL_SaveBMP(image, argv[1]) != 0) {
		fprintf(stderr, "mkbmp: cannot write %s: %s\n", argv[1],
		        SDL_GetError());
		remove(argv[1]);
		return 1;
	}
	SDL_FreeSurface(image);
	return 0;
}
