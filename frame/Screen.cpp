// Screen: the one video surface. Rectangles go through SDL; single pixels are
// stored straight into pixel memory, because text is drawn a pixel at a time
// and an SDL call per pixel would dominate the frame.
//
// A frame buffer shows one mode, which the console cannot always change:
// asked for 320x240 on a larger one, SDL gives up. So on a display without
// a window manager whose mode is larger, the video mode is the display's
// own and the picture is drawn on a surface of the asked size, copied to the
// display's centre at each refresh, each pixel magnified as many whole times
// as the display holds it. Where the mode fits (a window, a 320x240 frame
// buffer) the drawing goes straight to the video surface, as it always did.
#include "frame/Screen.h"
#include "frame/Colour.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Every drawing call needs the surface; there is nothing to run without.
static void noSurface()
{
	fprintf(stderr, "Unable to set video mode: %s\n", SDL_GetError());
	exit(1);
}

Screen::Screen(int width, int height)
    : surface_(nullptr), width_(width), height_(height), display_(nullptr),
      scale_(1), left_(0), top_(0)
{
	int w = width, h = height;
	// Before a mode is set, SDL reports the display's own (SDL 1.2.10 on).
	const SDL_VideoInfo *info = SDL_GetVideoInfo();
	if (info && !info->wm_available && info->current_w >= width &&
	    info->current_h >= height) {
		w = info->current_w;
		h = info->current_h;
	}
	display_ = SDL_SetVideoMode(w, h, 16, SDL_HWPALETTE);
	if (!display_)
		noSurface();
	if (display_->w == width && display_->h == height) {
		surface_ = display_;
		return;
	}
	const SDL_PixelFormat *f = display_->format;
	surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, f->Rmask,
	                                f->Gmask, f->Bmask, f->Amask);
	if (!surface_)
		noSurface();
	scale_ = std::max(1, std::min(display_->w / width, display_->h / height));
	left_ = std::max(0, (display_->w - width * scale_) / 2);
	top_ = std::max(0, (display_->h - height * scale_) / 2);
	// The border stays as this paints it.
	SDL_FillRect(display_, nullptr, SDL_MapRGB(f, 0, 0, 0));
	SDL_UpdateRect(display_, 0, 0, 0, 0);
}

Screen::~Screen()
{
	if (surface_ != display_)
		SDL_FreeSurface(surface_);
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
	if (surface_ == display_) {
		SDL_UpdateRect(surface_, 0, 0, width_, height_);
		return;
	}
	showScaled();
	SDL_UpdateRect(display_, left_, top_, Uint32(width_ * scale_),
	               Uint32(height_ * scale_));
}

// The picture onto the display: a plain blit at its own size, else each row
// widened once into the display and copied to the rows below it.
void Screen::showScaled()
{
	if (scale_ == 1) {
		SDL_Rect at;
		at.x = Sint16(left_);
		at.y = Sint16(top_);
		SDL_BlitSurface(surface_, nullptr, display_, &at);
		return;
	}
	if (SDL_MUSTLOCK(display_) && SDL_LockSurface(display_) < 0)
		return;
	int n = scale_, w = std::min(width_, surface_->w);
	size_t bytes = size_t(w) * size_t(n) * 2;
	const Uint8 *from = static_cast<const Uint8 *>(surface_->pixels);
	Uint8 *to = static_cast<Uint8 *>(display_->pixels) +
	            top_ * display_->pitch + left_ * 2;
	// Doubled onto aligned rows (the usual case), a pixel pair is one store.
	bool pairs = n == 2 && reinterpret_cast<uintptr_t>(to) % 4 == 0 &&
	             display_->pitch % 4 == 0;
	for (int y = 0; y < height_ && y < surface_->h; y++) {
		const Uint16 *s = reinterpret_cast<const Uint16 *>(from);
		if (pairs) {
			Uint32 *d = reinterpret_cast<Uint32 *>(to);
			for (int x = 0; x < w; x++)
				d[x] = s[x] * 0x10001u;
		} else {
			Uint16 *d = reinterpret_cast<Uint16 *>(to);
			for (int x = 0; x < w; x++)
				for (int k = 0; k < n; k++)
					*d++ = s[x];
		}
		for (int k = 1; k < n; k++)
			memcpy(to + k * display_->pitch, to, bytes);
		from += surface_->pitch;
		to += n * display_->pitch;
	}
	if (SDL_MUSTLOCK(display_))
		SDL_UnlockSurface(display_);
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
