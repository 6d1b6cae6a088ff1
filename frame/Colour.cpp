// Colour: pixel values in the screen's format. SDL_MapRGB does the packing,
// so the same code serves whatever format the video mode turned out to have.
#include "frame/Colour.h"
#include "frame/Screen.h"

// Constant-initialised (the default constructor is trivial enough), so it is
// valid before any other static initialiser could look at it.
const Colour NO_COLOUR;

Colour::Colour(const Screen &screen, int r, int g, int b)
    : value_(SDL_MapRGB(screen.format(), Uint8(r & 0xFF), Uint8(g & 0xFF),
                        Uint8(b & 0xFF)))
{
}
