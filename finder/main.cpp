// 2wordmill: the front end's entry. Starts SDL (refusing a text-mode
// driver nobody asked for), runs the word-finder screen
// in the frame loop until a quit event, and leaves SDL's shutdown to atexit
// so that it also runs on the exits made deeper down.
#include "finder/Gridwise.h"
#include "frame/App.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Without a display SDL falls back to drawing in the terminal (aalib,
// caca), where the program can neither be seen as it is nor quit; only a
// player who asked for such a driver gets one.
static bool textModeUnasked()
{
	char name[32] = "";
	const char *asked = getenv("SDL_VIDEODRIVER");
	if (!SDL_VideoDriverName(name, sizeof name) || (asked && *asked))
		return false;
	return strcmp(name, "aalib") == 0 || strcmp(name, "caca") == 0;
}

int main(int, char **)
{
	// No SDL_INIT_TIMER: nothing here uses SDL's timers, and its timer
	// thread would wake a thousand times a second (SDL_GetTicks needs none).
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		exit(1);
	}
	atexit(SDL_Quit);
	if (textModeUnasked()) {
		fprintf(stderr, "2wordmill: no display\n");
		exit(1);
	}
	SDL_WM_SetCaption("2wordmill", "2wordmill");
	Gridwise gridwise;
	App(gridwise).run();
	return 0;
}
