// Image: a bitmap loaded once and converted to the screen's pixel format, so
// the per-frame blit is a plain copy. A file that cannot be loaded leaves a
// black picture of the screen's size, so callers never blit a null surface
// and the frame still paints over the previous one.
#include "frame/Image.h"
#include "frame/Screen.h"

#include <cstdio>

static SDL_Surface *blackPicture(const Screen &screen)
{
	const SDL_PixelFormat *f = screen.format();
	SDL_Surface *s = SDL_CreateRGBSurface(
	    SDL_SWSURFACE, screen.width(), screen.height(), f->BitsPerPixel,
	    f->Rmask, f->Gmask, f->Bmask, f->Amask);
	if (s)
		SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
	return s;
}

Image::Image(const Screen &screen, const std::string &path) : surface_(nullptr)
{
	SDL_Surface *loaded = nullptr;
	SDL_RWops *stream = SDL_RWFromFile(path.c_str(), "rb");
	if (stream)
		loaded = SDL_LoadBMP_RW(stream, 1);
	if (loaded) {
		surface_ = SDL_ConvertSurface(loaded, screen.format(), 0);
		SDL_FreeSurface(loaded);
	}
	found_ = surface_ != nullptr;
	if (!surface_) {
		fprintf(stderr, "Unable to load bitmap %s: %s\n", path.c_str(),
		        SDL_GetError());
		surface_ = blackPicture(screen);
	}
}

Image::~Image()
{
	SDL_FreeSurface(surface_);
}

static SDL_Rect rect(int x, int y, int w, int h)
{
	SDL_Rect r;
	r.x = Sint16(x);
	r.y = Sint16(y);
	r.w = Uint16(w);
	r.h = Uint16(h);
	return r;
}

// Opaque copy of the whole image; SDL clips it to the screen.
void Image::blit(const Screen &screen, int x, int y) const
{
	if (!surface_)
		return;
	SDL_Rect dest = rect(x, y, 0, 0);
	SDL_BlitSurface(surface_, nullptr, screen.surface(), &dest);
}

void Image::blitPart(const Screen &screen, int x, int y, int w, int h) const
{
	if (!surface_)
		return;
	SDL_Rect part = rect(x, y, w, h), dest = part;
	SDL_BlitSurface(surface_, &part, screen.surface(), &dest);
}
