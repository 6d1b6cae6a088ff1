// Image: a bitmap file loaded once and converted to the screen's format, so
// that the per-frame blit is a plain opaque copy.
#pragma once
#include <SDL/SDL.h>
#include <string>

class Screen;

class Image {
public:
	// A file that cannot be loaded is named on stderr and stands in as a
	// black picture of the screen's size.
	Image(const Screen &screen, const std::string &path);
	~Image();
	Image(const Image &) = delete;
	Image &operator=(const Image &) = delete;
	void blit(const Screen &screen, int x, int y) const;
	// The w by h part of the image at (x, y), to the same place on the
	// screen (for an image drawn at 0, 0).
	void blitPart(const Screen &screen, int x, int y, int w, int h) const;
	SDL_Surface *surface() const { return surface_; }
	// Whether the file was loaded (rather than the black stand-in).
	bool found() const { return found_; }

private:
	SDL_Surface *surface_;
	bool found_ = false; // the picture is the file's
};
