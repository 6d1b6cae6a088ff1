// The learning screen: a press per action, the last one again to go back,
// A to pass over a button the device lacks, a button given twice refused,
// the stick from the joystick's axes, and A to keep or B to start again.
#include "frame/KeyLearner.h"
#include "SdlFixture.h"
#include "frame/Font.h"

#include <algorithm>

namespace {

SDL_Event keyDown(SDLKey sym)
{
	SDL_Event e = {};
	e.type = SDL_KEYDOWN;
	e.key.type = SDL_KEYDOWN;
	e.key.keysym.sym = sym;
	return e;
}

SDL_Event joyDown(int button)
{
	SDL_Event e = {};
	e.type = SDL_JOYBUTTONDOWN;
	e.jbutton.type = SDL_JOYBUTTONDOWN;
	e.jbutton.button = Uint8(button);
	return e;
}

bool shows(const KeyLearner &learner, const std::string &line)
{
	std::vector<std::string> lines = learner.lines();
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using KeyLearnerTest = ScreenFixture;

TEST_F(KeyLearnerTest, LearnsGoesBackPassesOverAndKeeps)
{
	KeyLearner l;
	struct Step {
		SDL_Event event;
		const char *asks; // the action asked for afterwards, or a line shown
	} steps[] = {
	    {keyDown(SDLK_UP), "Press the button for Down"},
	    {keyDown(SDLK_DOWN), "Press the button for Left"},
	    {keyDown(SDLK_LEFT), "Press the button for Right"},
	    {keyDown(SDLK_RIGHT), "Press the button for A"},
	    {keyDown(SDLK_LCTRL), "Press the button for B"},
	    {keyDown(SDLK_LCTRL), "Press the button for A"}, // back
	    {keyDown(SDLK_LALT), "Press the button for B"},
	    {keyDown(SDLK_SPACE), "Press the button for Select"},
	    {keyDown(SDLK_UP), "That is Up already"},
	    {keyDown(SDLK_LALT), "That is A already"}, // Select is needed
	    {keyDown(SDLK_ESCAPE), "Press the button for Start"},
	    {joyDown(9), "Press the button for X"},
	    {keyDown(SDLK_LALT), "Press the button for Y"}, // no X: passed over
	    {joyDown(3), "Press the button for L"},
	    {keyDown(SDLK_TAB), "Press the button for R"},
	    {keyDown(SDLK_BACKSPACE), "Press the button for Vol+"},
	    {keyDown(SDLK_LALT), "Press the button for Vol-"},
	    {keyDown(SDLK_LALT), "Press the button for Menu"},
	    {keyDown(SDLK_RCTRL), "A: keep these buttons"},
	    {keyDown(SDLK_RETURN), "A: keep these buttons"}, // neither A nor B
	};
	for (const Step &s : steps) {
		EXPECT_TRUE(l.feed(s.event));
		EXPECT_TRUE(shows(l, s.asks)) << s.asks;
		EXPECT_FALSE(l.done());
	}
	EXPECT_TRUE(shows(l, "A      key left alt"));
	EXPECT_TRUE(shows(l, "X      none"));
	EXPECT_TRUE(shows(l, "Start  joystick button 9"));
	::testing::internal::CaptureStderr();
	Font font(dir + "/no-font");
	::testing::internal::GetCapturedStderr();
	l.draw(*screen, font); // draws, whatever the font
	EXPECT_TRUE(l.feed(keyDown(SDLK_LALT)));
	EXPECT_TRUE(l.done());
	EXPECT_FALSE(l.feed(keyDown(SDLK_SPACE))); // done: nothing more
	KeyMap m = l.map();
	EXPECT_EQ(m.key(SDLK_LALT), BTN_A);
	EXPECT_EQ(m.key(SDLK_LCTRL), BTN_NONE);
	EXPECT_EQ(m.key(SDLK_SPACE), BTN_B);
	EXPECT_EQ(m.joy(9), BTN_START);
	EXPECT_EQ(m.joy(3), BTN_Y);
	EXPECT_EQ(m.key(SDLK_RCTRL), ACTION_QUIT);
	EXPECT_FALSE(m.bound(BTN_X));
	EXPECT_TRUE(m.chord);
	EXPECT_FALSE(m.types);
}

TEST_F(KeyLearnerTest, AStickOfAxesAndStartingAgain)
{
	KeyLearner l;
	SDL_Event small = {}, moved = {};
	small.type = moved.type = SDL_JOYAXISMOTION;
	small.jaxis.value = 3000;
	moved.jaxis.axis = 1;
	moved.jaxis.value = -32768;
	EXPECT_FALSE(l.feed(small));
	EXPECT_TRUE(l.feed(moved));
	EXPECT_TRUE(shows(l, "Press the button for A"));
	EXPECT_TRUE(shows(l, "Up     joystick stick"));
	EXPECT_FALSE(l.feed(moved)); // the stick is given
	for (int b : {0, 1, 2, 3})
		l.feed(joyDown(b));
	for (int skip = 0; skip < 7; skip++)
		l.feed(joyDown(0));
	EXPECT_TRUE(shows(l, "A: keep these buttons"));
	l.feed(joyDown(1)); // B: start again
	EXPECT_TRUE(shows(l, "Press the button for Up"));
	EXPECT_FALSE(l.done());
}

} // namespace
