// Waiting between frames on SDL's dummy driver (no display descriptor, so
// the wait goes in slices): it returns for a queued event, for input on the
// given descriptor, for an event pushed while it sleeps, and otherwise only
// when its time is up.
#include "frame/Wait.h"
#include "SdlFixture.h"

#include <thread>
#include <unistd.h>

namespace {

class WaitTest : public SdlTest {};

SDL_Event keyDown()
{
	SDL_Event e = {};
	e.type = SDL_KEYDOWN;
	e.key.keysym.sym = SDLK_a;
	return e;
}

TEST_F(WaitTest, ReturnsForAnEventOrInputAndElseWhenTheTimeIsUp)
{
	Uint32 start = SDL_GetTicks();
	waitForInput(-1, 60);
	EXPECT_GE(SDL_GetTicks() - start, 60u);

	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	ASSERT_EQ(write(fds[1], "x", 1), 1);
	start = SDL_GetTicks();
	waitForInput(fds[0], 5000);
	EXPECT_LT(SDL_GetTicks() - start, 5000u);
	close(fds[0]);
	close(fds[1]);

	SDL_Event e = keyDown();
	SDL_PushEvent(&e);
	start = SDL_GetTicks();
	waitForInput(-1, -1);
	EXPECT_LT(SDL_GetTicks() - start, 1000u);
	EXPECT_EQ(SDL_PollEvent(&e), 1); // still there for the loop
}

TEST_F(WaitTest, WakesForAnEventThatComesWhileItSleeps)
{
	std::thread player([] {
		SDL_Delay(100);
		SDL_Event e = keyDown();
		SDL_PushEvent(&e);
	});
	Uint32 start = SDL_GetTicks();
	waitForInput(-1, 5000);
	Uint32 waited = SDL_GetTicks() - start;
	player.join();
	EXPECT_GE(waited, 90u);
	EXPECT_LT(waited, 5000u);
}

} // namespace
