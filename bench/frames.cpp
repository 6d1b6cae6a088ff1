// bench/frames: runs the real frame loop (App::run with Gridwise) for a
// given number of frames on SDL's dummy video driver, so that an instruction
// counter outside (qemu's, valgrind's) can tell what one frame costs: the
// difference between two runs of different lengths, divided by the frames
// between them, leaves the start-up out.
//
//   usage: frames idle|scroll FRAMES     (from a run folder)
//
// idle: the help text, and nothing happens. scroll: before the loop starts,
// a search fills the list (from a stand-in engine the bench puts in the run
// folder); then every frame taps R, or L once the end is reached, so every
// frame draws a list that has moved.
#include "finder/Gridwise.h"
#include "frame/App.h"
#include "frame/Controls.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Gridwise as the application, with a frame counter and a key presser in
// front of its update.
class Bench : public Impl {
public:
	Bench(bool scroll, long frames) : scroll(scroll), frames(frames) {}

	void init(Screen& screen) override
	{
		gridwise.init(screen);
		if (!scroll)
			return;
		Controls controls;
		gridwise.runSearch();
		while (gridwise.getReadFd() != -1)
			gridwise.update(controls);
	}
	void draw(Screen& screen) override { gridwise.draw(screen); }
	void button(Controls& controls, int b) override { gridwise.button(controls, b); }
	void update(Controls& controls) override
	{
		gridwise.update(controls);
		if (counted++ == frames) {
			push(SDL_QUIT, SDLK_UNKNOWN);
			return;
		}
		if (!scroll)
			return;
		int lines = int(gridwise.getResults().size());
		int offset = gridwise.getScrollOffset();
		if (offset == 0 || offset + VISIBLE_LINES >= lines)
			down = offset == 0;
		SDLKey key = down ? SDLK_r : SDLK_l;
		push(SDL_KEYDOWN, key);
		push(SDL_KEYUP, key);
	}

private:
	static void push(Uint8 type, SDLKey key)
	{
		SDL_Event e;
		memset(&e, 0, sizeof e);
		e.type = type;
		e.key.keysym.sym = key;
		SDL_PushEvent(&e);
	}

	Gridwise gridwise;
	bool scroll;
	long frames;
	long counted = 0;
	bool down = true;
};

int main(int argc, char** argv)
{
	if (argc != 3 || (strcmp(argv[1], "idle") && strcmp(argv[1], "scroll"))) {
		fprintf(stderr, "usage: frames idle|scroll FRAMES\n");
		return 1;
	}
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		return 1;
	}
	Bench bench(!strcmp(argv[1], "scroll"), atol(argv[2]));
	App app;
	app.setImpl(&bench);
	app.run();
	SDL_Quit();
	return 0;
}
