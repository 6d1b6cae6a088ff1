// Screen: the one 320x240 16-bit surface the program draws on, with locking,
// the display refresh, rectangle fill and direct single-pixel plotting.
// putPixel writes pixel memory, so it is only valid between lock() and
// unlock(). Where the display is larger than the picture (a frame buffer
// of another size, a window made larger, full screen) the drawing surface
// is a picture of its own, shown centred on the display, magnified by the
// largest whole number that fits, at each refresh.
#pragma once
#include <SDL/SDL.h>

class Colour;

// A window opened at AUTO_SCALE is the largest whole multiple of the picture
// that leaves room on the desktop: at most COMFORT_PERCENT of its width and
// height (3 at 1920x1080, 2 at 1024x768), and never less than 1.
enum { AUTO_SCALE = 0, COMFORT_PERCENT = 80, MAX_SCALE = 16 };

class Screen {
public:
	// Sets the video mode; on failure says so on stderr and exits with 1.
	// Where the display has windows, the window is `scale` times the
	// picture (AUTO_SCALE: as above), as far as the desktop holds it.
	Screen(int width, int height, int scale = 1);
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
	// Where the display has windows: the window at n times the picture
	// (AUTO_SCALE: as above), leaving full screen; the window the player
	// resized to w x h (never below the picture), the picture centred in
	// it; full screen (the desktop's size) and back. Each sets the video
	// mode again: the whole picture is to be drawn again after it.
	void setScale(int n);
	void resize(int w, int h);
	void toggleFullScreen();
	bool windowed() const { return windowed_; }
	bool fullScreen() const { return full_; }
	// The scale a window of n asked would have on this desktop.
	int fittingScale(int n) const;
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
	void setMode(int w, int h, bool full);
	void showScaled();

	SDL_Surface *surface_; // what is drawn on: the display's, or our own
	int width_;            // the picture's size, as asked
	int height_;
	SDL_Surface *display_;    // the video surface (surface_ on a fitting one)
	int scale_;               // each picture pixel is scale_ x scale_ of it
	int left_, top_;          // the picture's top-left corner on the display
	bool windowed_;           // a window manager: the window can change size
	bool full_ = false;       // full screen, at the desktop's size
	int desktopW_, desktopH_; // the desktop's size, as at the start
	int windowW_, windowH_;   // the window's size when not full screen
};
