// Screen: the one video surface. Rectangles go through SDL; single pixels are
// stored straight into pixel memory, because text is drawn a pixel at a time
// and an SDL call per pixel would dominate the frame.
//
// A frame buffer shows one mode, which the console cannot always change:
// asked for 320x240 on a larger one, SDL gives up. So on a display without
// a window manager whose mode is larger, the video mode is the display's
// own. A window opens at a whole multiple of the picture that fits the
// desktop, and the player may resize it or make it full screen. Wherever
// the display is larger than the picture, the picture is drawn on a surface
// of its own size, copied to the display's centre at each refresh, each
// pixel magnified as many whole times as the display holds it (crisp, with
// a black border). Where the mode fits (a 1x window, a 320x240 frame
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

Screen::Screen(int width, int height, int scale)
    : surface_(nullptr), width_(width), height_(height), display_(nullptr),
      scale_(1), left_(0), top_(0), windowed_(false), desktopW_(0),
      desktopH_(0), windowW_(width), windowH_(height)
{
	int w = width, h = height;
	// Before a mode is set, SDL reports the display's own (SDL 1.2.10 on).
	const SDL_VideoInfo *info = SDL_GetVideoInfo();
	if (info) {
		windowed_ = info->wm_available;
		desktopW_ = info->current_w;
		desktopH_ = info->current_h;
	}
	if (windowed_) {
		int n = fittingScale(scale);
		w = width * n;
		h = height * n;
	} else if (desktopW_ >= width && desktopH_ >= height) {
		w = desktopW_;
		h = desktopH_;
	}
	setMode(w, h, false);
	windowW_ = w;
	windowH_ = h;
}

int Screen::fittingScale(int n) const
{
	// A desktop of unknown size holds the picture once.
	int wide = desktopW_ > 0 ? desktopW_ : width_;
	int high = desktopH_ > 0 ? desktopH_ : height_;
	if (n == AUTO_SCALE) {
		wide = wide * COMFORT_PERCENT / 100;
		high = high * COMFORT_PERCENT / 100;
		n = MAX_SCALE;
	}
	n = std::min({n, int(MAX_SCALE), wide / width_, high / height_});
	return std::max(1, n);
}

// A surface of the picture's size in the display's format.
static SDL_Surface *pictureSurface(const SDL_PixelFormat *f, int w, int h)
{
	SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, f->Rmask,
	                                      f->Gmask, f->Bmask, f->Amask);
	if (!s)
		noSurface();
	return s;
}

// The video mode, and the picture's place on it: drawn straight onto a
// display of its own size, else onto a surface of its own that refresh
// copies to the centre, magnified. The picture drawn so far is kept across
// the change, and shown.
void Screen::setMode(int w, int h, bool full)
{
	if (surface_ && surface_ == display_) { // the mode takes it with it
		SDL_Surface *picture =
		    pictureSurface(display_->format, width_, height_);
		SDL_BlitSurface(display_, nullptr, picture, nullptr);
		surface_ = picture;
	}
	Uint32 flags = SDL_HWPALETTE;
	if (windowed_)
		flags |= full ? SDL_FULLSCREEN : SDL_RESIZABLE;
	display_ = SDL_SetVideoMode(w, h, 16, flags);
	if (!display_)
		noSurface();
	full_ = full;
	if (display_->w == width_ && display_->h == height_) {
		if (surface_) {
			SDL_BlitSurface(surface_, nullptr, display_, nullptr);
			SDL_FreeSurface(surface_);
		}
		surface_ = display_;
		scale_ = 1;
		left_ = top_ = 0;
		refresh();
		return;
	}
	if (!surface_)
		surface_ = pictureSurface(display_->format, width_, height_);
	scale_ = std::max(1, std::min(display_->w / width_, display_->h / height_));
	left_ = std::max(0, (display_->w - width_ * scale_) / 2);
	top_ = std::max(0, (display_->h - height_ * scale_) / 2);
	// The border stays as this paints it.
	SDL_FillRect(display_, nullptr, SDL_MapRGB(display_->format, 0, 0, 0));
	SDL_UpdateRect(display_, 0, 0, 0, 0);
	refresh();
}

void Screen::setScale(int n)
{
	if (!windowed_)
		return;
	n = fittingScale(n);
	windowW_ = width_ * n;
	windowH_ = height_ * n;
	setMode(windowW_, windowH_, false);
}

void Screen::resize(int w, int h)
{
	if (!windowed_ || full_)
		return;
	windowW_ = std::max(w, width_);
	windowH_ = std::max(h, height_);
	setMode(windowW_, windowH_, false);
}

void Screen::toggleFullScreen()
{
	if (!windowed_)
		return;
	if (full_ || desktopW_ < width_ || desktopH_ < height_)
		setMode(windowW_, windowH_, false);
	else
		setMode(desktopW_, desktopH_, true);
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
