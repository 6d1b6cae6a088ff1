// 2wordmill: the front end's entry. Starts SDL, runs the word-finder screen
// in the frame loop until a quit event, and leaves SDL's shutdown to atexit
// so that it also runs on the exits made deeper down.
#include "finder/Gridwise.h"
#include "frame/App.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>

int main(int, char **)
{
	// No SDL_INIT_TIMER: nothing here uses SDL's timers, and its timer
	// thread would wake a thousand times a second (SDL_GetTicks needs none).
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		exit(1);
	}
	atexit(SDL_Quit);
	SDL_WM_SetCaption("2wordmill", "2wordmill");
	Gridwise gridwise;
	App(gridwise).run();
	return 0;
}
