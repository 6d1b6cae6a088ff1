// Controls: the keyboard map, press/release/repeat timing on a clock the
// test sets (no sleeping), the clock's wrap, and button numbers outside the
// console's 0..18.
#include "frame/Controls.h"
#include "SdlFixture.h"

#include <climits>

namespace {

uint32_t now;
uint32_t testTicks()
{
	return now;
}

class ControlsTest : public SdlTest {
protected:
	void SetUp() override
	{
		SdlTest::SetUp();
		frameTicks = testTicks;
		now = 1000;
	}
	void TearDown() override
	{
		frameTicks = SDL_GetTicks;
		SdlTest::TearDown();
	}
};

TEST_F(ControlsTest, KeyMap)
{
	Controls c;
	struct Case {
		SDLKey key;
		int button;
	} cases[] = {
	    {SDLK_UP, BTN_UP},
	    {SDLK_LEFT, BTN_LEFT},
	    {SDLK_DOWN, BTN_DOWN},
	    {SDLK_RIGHT, BTN_RIGHT},
	    {SDLK_SPACE, 8},
	    {SDLK_RETURN, 9},
	    {SDLK_l, BTN_L},
	    {SDLK_r, BTN_R},
	    {SDLK_a, BTN_A},
	    {SDLK_b, BTN_B},
	    {SDLK_y, 14},
	    {SDLK_x, 15},
	    {SDLK_EQUALS, 16},
	    {SDLK_MINUS, 17},
	    {SDLK_ESCAPE, BTN_NONE},
	    {SDLK_q, BTN_NONE},
	    {SDLK_z, BTN_NONE},
	    {SDLK_F1, BTN_NONE},
	    {SDLK_KP_ENTER, BTN_NONE},
	    {SDLK_KP_MINUS, BTN_NONE},
	    {SDLK_LSHIFT, BTN_NONE},
	    {SDLK_UNKNOWN, BTN_NONE},
	    {SDLKey(SDLK_LAST - 1), BTN_NONE},
	};
	for (const Case &k : cases)
		EXPECT_EQ(c.mapKey(k.key), k.button) << SDL_GetKeyName(k.key);
	EXPECT_EQ(BTN_NONE, 19);
}

TEST_F(ControlsTest, FreshButtonsAreUp)
{
	Controls c;
	now = 0x7FFFFFFF;
	for (int b = 0; b < BUTTON_COUNT; b++) {
		EXPECT_FALSE(c.isDown(b)) << b;
		EXPECT_FALSE(c.isRepeating(b)) << b;
	}
}

// One button through a scripted life: each step sets the clock, optionally
// presses or releases, then checks both questions.
TEST_F(ControlsTest, RepeatTiming)
{
	enum Op { ASK, PRESS, RELEASE };
	const uint32_t T = 5000, T2 = 200000, T3 = T2 + 600, T4 = 300000;
	const uint32_t W = 0xFFFFFF00u; // a press just before the clock wraps
	struct Step {
		Op op;
		uint32_t time;
		bool down, repeating;
	} steps[] = {
	    {PRESS, T, true, false},
	    {ASK, T + 500, true, false},
	    {ASK, T + 501, true, true},
	    {ASK, T + 100000, true, true},
	    {RELEASE, T + 100001, false, false},
	    {ASK, T + 200000, false, false},
	    // The next press waits the full delay again...
	    {PRESS, T2, true, false},
	    {ASK, T2 + 500, true, false},
	    {ASK, T2 + 501, true, true},
	    // ...and a second press while held cuts it to 10 ms from then on.
	    {PRESS, T3, true, false},
	    {ASK, T3 + 10, true, false},
	    {ASK, T3 + 11, true, true},
	    // The release restores the full delay.
	    {RELEASE, T3 + 20, false, false},
	    {PRESS, T4, true, false},
	    {ASK, T4 + 11, true, false},
	    {ASK, T4 + 500, true, false},
	    {ASK, T4 + 501, true, true},
	    {RELEASE, T4 + 600, false, false},
	    // Differences are taken modulo 2^32.
	    {PRESS, W, true, false},
	    {ASK, W + 500, true, false},
	    {ASK, W + 501, true, true},
	};
	Controls c;
	int i = 0;
	for (const Step &s : steps) {
		SCOPED_TRACE(::testing::Message()
		             << "step " << i++ << " at " << s.time);
		now = s.time;
		if (s.op == PRESS)
			c.press(BTN_L);
		else if (s.op == RELEASE)
			c.release(BTN_L);
		EXPECT_EQ(c.isDown(BTN_L), s.down);
		EXPECT_EQ(c.isRepeating(BTN_L), s.repeating);
		EXPECT_FALSE(c.isDown(BTN_R));
	}
}

TEST_F(ControlsTest, ReleaseOfAnUpButtonOnlyResetsTheDelay)
{
	ButtonState s;
	s.release();
	EXPECT_FALSE(s.isDown());
	EXPECT_EQ(s.delay, 500u);
	EXPECT_EQ(s.pressTime, 0u);
}

TEST_F(ControlsTest, NumbersOutsideTheTableAreIgnored)
{
	Controls c;
	c.press(BTN_A);
	for (int b : {-1, 19, 20, 255, INT_MAX, INT_MIN}) {
		c.press(b);
		c.release(b);
		c.press(b);
		now += 1000;
		EXPECT_FALSE(c.isDown(b)) << b;
		EXPECT_FALSE(c.isRepeating(b)) << b;
	}
	for (int b = 0; b < BUTTON_COUNT; b++)
		EXPECT_EQ(c.isDown(b), b == BTN_A) << b;
}

TEST_F(ControlsTest, NoJoystickIsNoError)
{
	::testing::internal::CaptureStderr();
	Controls c;
	std::string err = ::testing::internal::GetCapturedStderr();
	if (SDL_NumJoysticks() > 0)
		GTEST_SKIP() << "this machine has a joystick";
	EXPECT_EQ(err, "");
	EXPECT_EQ(c.joystick(), nullptr);
}

} // namespace
