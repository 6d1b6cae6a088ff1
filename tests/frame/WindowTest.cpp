// The window's scale as an application keeps it (AppInterface::scale, rescaled), on
// SDL's X11 driver in the Xvfb of tests/frame/window.sh, at 1920x1080: the
// window opens at the kept scale unless the command line gave one, follows
// a change at once (to the scale that fits, too), and a resize by the
// player is told to the application and stays as the player made it.
#include "frame/App.h"
#include "frame/AppInterface.h"
#include "frame/Controls.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps a scale, and records the window's size at each frame ("640x480")
// and what it is told ("kept 2"). `step`, if set, runs at each update,
// given the frame's number from 1; a quit comes at frame `quitFrame`.
class Keeper : public AppInterface {
public:
	int kept = AUTO_SCALE;
	int quitFrame = 4;
	std::function<void(int)> step;
	std::vector<std::string> log;

	void init(Screen &) override {}
	void draw(Screen &) override
	{
		const SDL_Surface *s = SDL_GetVideoSurface();
		log.push_back(std::to_string(s->w) + "x" + std::to_string(s->h));
	}
	void update(Controls &) override
	{
		frames++;
		if (step)
			step(frames);
		if (frames == quitFrame) {
			SDL_Event e = {};
			e.type = SDL_QUIT;
			SDL_PushEvent(&e);
		}
	}
	void button(Controls &, int) override {}
	// A new frame is drawn after each, so that its size is seen.
	bool changed() override { return true; }
	int scale() override { return kept; }
	void rescaled(int n) override
	{
		log.push_back("kept " + std::to_string(n));
		kept = n;
	}

private:
	int frames = 0;
};

class WindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		unsetenv("SDL_VIDEODRIVER");
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "run by tests/frame/window.sh";
		ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
		sources.env = "desktop";
		sources.keysFile = "/nonexistent/keys";
		sources.devices = "/nonexistent/devices";
	}
	void TearDown() override { SDL_Quit(); }

	std::vector<std::string> run(Keeper &keeper, int given = AUTO_SCALE)
	{
		App app(keeper);
		app.setKeySources(sources);
		app.setScale(given);
		app.run();
		return keeper.log;
	}
	KeySources sources;
};

using Log = std::vector<std::string>;

TEST_F(WindowTest, TheKeptScaleOpensTheWindowAndAChangeFollowsAtOnce)
{
	Keeper keeper;
	keeper.kept = 2;
	keeper.step = [&](int frame) {
		keeper.kept = frame == 1 ? 1 : frame == 2 ? AUTO_SCALE : 4;
	};
	// 4 fits 1920x1080 (1280x960), not comfortably: asked for, it is given.
	EXPECT_EQ(run(keeper), (Log{"640x480", "320x240", "960x720", "1280x960"}));
}

TEST_F(WindowTest, TheCommandLineOutranksTheKeptScaleAtTheStart)
{
	Keeper keeper;
	keeper.kept = 2;
	keeper.quitFrame = 2;
	keeper.step = [&](int frame) {
		if (frame == 1)
			keeper.kept = 3;
	};
	EXPECT_EQ(run(keeper, 1), (Log{"320x240", "960x720"}));
}

TEST_F(WindowTest, AResizeIsToldToTheApplicationAndStaysAsMade)
{
	Keeper keeper;
	keeper.kept = 3;
	keeper.quitFrame = 3;
	keeper.step = [&](int frame) {
		if (frame != 1)
			return;
		SDL_Event e = {};
		e.type = SDL_VIDEORESIZE;
		e.resize.w = 1000;
		e.resize.h = 700;
		SDL_PushEvent(&e);
	};
	EXPECT_EQ(run(keeper), (Log{"960x720", "kept 2", "1000x700", "1000x700"}));
}

} // namespace
