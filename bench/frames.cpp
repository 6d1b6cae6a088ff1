// bench/frames: runs the real frame loop (App::run with Gridwise) on SDL's
// dummy video driver, so that an instruction counter outside (qemu's,
// valgrind's) can tell what the front end costs. Two runs of different
// lengths are counted and their difference divided by what lies between
// them, which leaves the start-up out.
//
//   usage: frames idle MS          (from a run folder)
//          frames scroll FRAMES
//          frames search SEARCHES
//
// idle: the help screen with nothing pressed, for MS milliseconds from the
// first update; then a thread of its own pushes a quit, as a key from
// outside would come. The loop ought to draw nothing and sleep, so the
// difference is the cost of a second of sleeping (the waits' wake-ups).
// scroll: before the loop starts, a search fills the list (from a stand-in
// engine the bench puts in the run folder); then every update taps R, or L
// once the end is reached, so every frame draws a list that has moved, and
// the loop quits once FRAMES frames are drawn.
//
// search: runs SEARCHES searches of the run folder's engine one after
// another, each started as B does once the last has ended (engine reaped),
// through the frame loop as it draws during a flood, then quits; the
// difference of two runs is what a search costs the front end from B to
// the end of its list.
// All print the frames drawn after the first and the loop's updates, so
// that a loop that draws while idle, or skips frames while scrolling, shows.
// FRAMES_DISPLAY=WxH makes the display that size (the dummy driver takes on
// the last mode set), so that the picture is copied to it at each frame, as
// on a larger frame buffer.
#include "finder/Gridwise.h"
#include "frame/App.h"
#include "frame/Controls.h"
#include "tests/finder/GridwiseView.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

static void push(Uint8 type, SDLKey key)
{
	SDL_Event e;
	memset(&e, 0, sizeof e);
	e.type = type;
	e.key.keysym.sym = key;
	SDL_PushEvent(&e);
}

// The idle run's timer: sleeps its milliseconds, then asks the loop to quit.
static int quitLater(void *ms)
{
	SDL_Delay(*static_cast<Uint32 *>(ms));
	push(SDL_QUIT, SDLK_UNKNOWN);
	return 0;
}

// Gridwise as the application, with counters and a key presser in front of
// its draw and update.
class Bench : public AppInterface {
public:
	enum Kind { IDLE, SCROLL, SEARCH };
	Bench(Kind kind, long length)
	    : scroll(kind == SCROLL), search(kind == SEARCH), length(length)
	{
	}

	void init(Screen &screen) override
	{
		gridwise.init(screen);
		if (search)
			gridwise.runSearch();
		if (!scroll)
			return;
		Controls controls;
		gridwise.runSearch();
		// Sleeps on the pipe, so that the start-up costs the same each run.
		while (GridwiseView::readFd(gridwise) != -1) {
			pollfd fd = {GridwiseView::readFd(gridwise), POLLIN, 0};
			poll(&fd, 1, ENGINE_CHECK_MS);
			gridwise.update(controls);
		}
	}
	void draw(Screen &screen) override
	{
		gridwise.draw(screen);
		drawn++;
	}
	void button(Controls &controls, int b) override
	{
		gridwise.button(controls, b);
	}
	bool changed() override { return gridwise.changed(); }
	int waitDescriptor() override { return gridwise.waitDescriptor(); }
	int waitTime(const Controls &controls) override
	{
		return gridwise.waitTime(controls);
	}
	void update(Controls &controls) override
	{
		gridwise.update(controls);
		if (search) {
			updates++;
			if (GridwiseView::readFd(gridwise) != -1 ||
			    GridwiseView::childPid(gridwise) != -1)
				return;
			if (++searches == length)
				push(SDL_QUIT, SDLK_UNKNOWN);
			else
				gridwise.runSearch();
			return;
		}
		if (updates++ == 0 && !scroll) {
			idleMs = Uint32(length);
			timer = SDL_CreateThread(quitLater, &idleMs);
		}
		if (!scroll)
			return;
		if (drawn >= length) {
			push(SDL_QUIT, SDLK_UNKNOWN);
			return;
		}
		int lines = int(GridwiseView::results(gridwise).size());
		int offset = GridwiseView::scrollOffset(gridwise);
		if (offset == 0 || offset + VISIBLE_LINES >= lines)
			down = offset == 0;
		SDLKey key = down ? SDLK_r : SDLK_l;
		push(SDL_KEYDOWN, key);
		push(SDL_KEYUP, key);
	}

	// After the loop: waits for the timer and prints the counts.
	int report()
	{
		if (timer)
			SDL_WaitThread(timer, nullptr);
		if (printf("frames drawn after the first %ld, updates %ld\n", drawn - 1,
		           updates) < 0)
			return 1;
		return fflush(stdout) == EOF;
	}

private:
	Gridwise gridwise;
	bool scroll;
	bool search;
	long length;       // idle: milliseconds; scroll: frames to draw;
	                   // search: searches to run
	long searches = 0; // searches ended
	long drawn = 0;    // calls of draw
	long updates = 0;  // calls of update
	bool down = true;  // scrolling towards the end
	Uint32 idleMs = 0; // what the timer thread sleeps
	SDL_Thread *timer = nullptr;
};

int main(int argc, char **argv)
{
	if (argc != 3 ||
	    (strcmp(argv[1], "idle") && strcmp(argv[1], "scroll") &&
	     strcmp(argv[1], "search")) ||
	    atol(argv[2]) <= 0) {
		fprintf(stderr,
		        "usage: frames idle MS | scroll FRAMES | search SEARCHES\n");
		return 1;
	}
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	// As the front end starts it: no timer subsystem, whose thread would
	// wake a thousand times a second and be counted.
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		return 1;
	}
	int w, h;
	const char *display = getenv("FRAMES_DISPLAY");
	if (display && sscanf(display, "%dx%d", &w, &h) == 2 &&
	    !SDL_SetVideoMode(w, h, 16, 0)) {
		fprintf(stderr, "No display of %s: %s\n", display, SDL_GetError());
		return 1;
	}
	Bench bench(!strcmp(argv[1], "scroll")   ? Bench::SCROLL
	            : !strcmp(argv[1], "search") ? Bench::SEARCH
	                                         : Bench::IDLE,
	            atol(argv[2]));
	App app(bench);
	app.run();
	int status = bench.report();
	SDL_Quit();
	return status;
}
