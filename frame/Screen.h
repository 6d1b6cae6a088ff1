// Screen: the one 320x240 16-bit surface the program draws on, with locking,
// the display refresh, rectangle fill and direct single-pixel plotting.
// putPixel writes pixel memory, so it is only valid between lock() and
// unlock(). On a frame buffer of another size the drawing surface is a
// picture of its own, shown centred on the display (magnified by a whole
// number where it fits more than once) at each refresh.
#pragma once
#include <SDL/SDL.h>

class Colour;

class Screen {
public:
	// Sets the video mode; on failure says so on stderr and exits with 1.
	Screen(int width, int height);
	~Screen();
	Screen(const Screen &) = delete;
	Screen &operator=(const Screen &) = delete;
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
	// The video surface, and the picture's magnification and place on it.
	SDL_Surface *display() const { return display_; }
	int scale() const { return scale_; }
	int left() const { return left_; }
	int top() const { return top_; }

private:
	void showScaled();

	SDL_Surface *surface_; // what is drawn on: the display's, or our own
	int width_;            // the picture's size, as asked
	int height_;
	SDL_Surface *display_; // the video surface (surface_ on a fitting one)
	int scale_;            // each picture pixel is scale_ x scale_ of it
	int left_, top_;       // the picture's top-left corner on the display
};
