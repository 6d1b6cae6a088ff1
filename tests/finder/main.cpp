// Test entry of the word-finder tests: SDL on its dummy video driver, so the
// real Screen, Controls and Gridwise run without a display. An exit handler
// that speaks up in any process but this one shows whether a search's child
// ran the front end's exit handlers: its words would reach the result list.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

static pid_t testPid;

static void exitHandler()
{
	if (getpid() != testPid) {
		static const char text[] = "exit handler ran\n";
		if (write(STDOUT_FILENO, text, sizeof text - 1) < 0) {
		}
	}
}

int main(int argc, char **argv)
{
	::testing::InitGoogleTest(&argc, argv);
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	unsetenv("WORDMILL_KEYS"); // the console's keys, whatever the caller's
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) < 0) {
		fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
		return 1;
	}
	testPid = getpid();
	atexit(exitHandler);
	int status = RUN_ALL_TESTS();
	SDL_Quit();
	return status;
}
