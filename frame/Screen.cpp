// Screen: the one video surface. Rectangles go through SDL; single pixels are
// stored straight into pixel memory, because text is drawn a pixel at a time
// and an SDL call per pixel would dominate the frame.
#include "frame/Screen.h"
#include "frame/Colour.h"

#include <cstdio>
#include <cstdlib>

Screen::Screen(int width, int height)
    : surface_(nullptr), width_(width), height_(height)
{
	surface_ = SDL_SetVideoMode(width, height, 16, SDL_HWPALETTE);
	// Every drawing call needs the surface; there is nothing to run without.
	if (!surface_) {
		fprintf(stderr, "Unable to set video mode: %s\n", SDL_GetError());
		exit(1);
	}
}

void Screen::lock()
{
	if (SDL_MUSTLOCK(surface_))
		SDL_LockSurface(surface_);
}

void Screen::unlock()
{
	if (SDL_MUSTLOCK(surface_))
		SDL_UnlockSurface(surface_);
}

void Screen::refresh()
{
	SDL_UpdateRect(surface_, 0, 0, width_, height_);
}

// SDL_Rect holds 16-bit fields; SDL clips the result to the surface.
void Screen::fillRect(int x, int y, int w, int h, const Colour &colour)
{
	SDL_Rect rect;
	rect.x = Sint16(x);
	rect.y = Sint16(y);
	rect.w = Uint16(w);
	rect.h = Uint16(h);
	SDL_FillRect(surface_, &rect, colour.value());
}

// Off-surface pixels and NO_COLOUR are skipped: that is how text clips at the
// edges and how a NO_COLOUR background stays transparent.
void Screen::putPixel(int x, int y, const Colour &colour)
{
	if (x < 0 || x >= surface_->w || y < 0 || y >= surface_->h)
		return;
	if (colour == NO_COLOUR)
		return;
	Uint16 *pixels = static_cast<Uint16 *>(surface_->pixels);
	pixels[(y * surface_->pitch) / 2 + x] = Uint16(colour.value());
}

// Text is most of what a frame plots: a row that lies wholly on the surface
// is stored without a test per pixel.
void Screen::putBits(int x, int y, unsigned bits, const Colour &fg,
                     const Colour &bg)
{
	bool paintFg = fg != NO_COLOUR, paintBg = bg != NO_COLOUR;
	if (x < 0 || x + 8 > surface_->w || y < 0 || y >= surface_->h) {
		for (int k = 0; k < 8; k++)
			putPixel(x + k, y, (bits & (0x80 >> k)) ? fg : bg);
		return;
	}
	Uint16 *row =
	    static_cast<Uint16 *>(surface_->pixels) + (y * surface_->pitch) / 2 + x;
	Uint16 f = Uint16(fg.value()), b = Uint16(bg.value());
	if (!paintBg) { // most text: only the lit pixels, lowest bit first
		if (paintFg)
			for (bits &= 0xFF; bits; bits &= bits - 1)
				row[7 - __builtin_ctz(bits)] = f;
		return;
	}
	for (int k = 0; k < 8; k++, bits <<= 1) {
		if (bits & 0x80) {
			if (paintFg)
				row[k] = f;
		} else if (paintBg) {
			row[k] = b;
		}
	}
}

// Most text is lit pixels on no background: one bounds test for the cell
// and a store a lit pixel. Anything else goes a row at a time.
void Screen::putCell(int x, int y, const unsigned char rows[8],
                     const Colour &fg, const Colour &bg)
{
	if (bg != NO_COLOUR || x < 0 || x + 8 > surface_->w || y < 0 ||
	    y + 8 > surface_->h) {
		for (int r = 0; r < 8; r++)
			putBits(x, y + r, rows[r], fg, bg);
		return;
	}
	if (fg == NO_COLOUR)
		return;
	Uint16 f = Uint16(fg.value());
	Uint16 *row =
	    static_cast<Uint16 *>(surface_->pixels) + (y * surface_->pitch) / 2 + x;
	for (int r = 0; r < 8; r++, row += surface_->pitch / 2)
		for (unsigned bits = rows[r]; bits; bits &= bits - 1)
			row[7 - __builtin_ctz(bits)] = f;
}
