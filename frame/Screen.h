// Screen: the one 320x240 16-bit video surface, with locking, the display
// refresh, rectangle fill and direct single-pixel plotting. putPixel writes
// pixel memory, so it is only valid between lock() and unlock().
#pragma once
#include <SDL/SDL.h>

class Colour;

class Screen {
public:
	// Sets the video mode; on failure says so on stderr and exits with 1.
	Screen(int width, int height);
	void lock();
	void unlock();
	void refresh();
	void fillRect(int x, int y, int w, int h, const Colour &colour);
	void putPixel(int x, int y, const Colour &colour);
	// Eight pixels from (x, y) rightwards, bit 7 of `bits` the leftmost: fg
	// where a bit is set, bg where not; clipped and skipping NO_COLOUR like
	// putPixel.
	void putBits(int x, int y, unsigned bits, const Colour &fg,
	             const Colour &bg);
	// Eight rows of putBits from (x, y) down, rows[0] the top: a text
	// cell, which is stored in one go when it lies wholly on the surface.
	void putCell(int x, int y, const unsigned char rows[8], const Colour &fg,
	             const Colour &bg);
	SDL_Surface *surface() const { return surface_; }
	int width() const { return width_; }
	int height() const { return height_; }
	SDL_PixelFormat *format() const { return surface_->format; }

private:
	SDL_Surface *surface_;
	int width_;
	int height_;
};
