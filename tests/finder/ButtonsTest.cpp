// Gridwise state and buttons: the state after init, the cursor's wraps, the
// letters entered (the 20-letter cap, delete, the empty last position), the
// mode and word-limit cycles, scrolling and its L/R auto-repeat, the help on
// Y, and that releases and buttons without an action change nothing.
#include "FinderTest.h"

#include <tuple>

namespace {

using ButtonsTest = FinderTest;

// Everything a button may change, to see that something did not.
using State = std::tuple<int, int, std::string, int, std::vector<std::string>,
                         int, pid_t, int, int>;

State stateOf(const Gridwise& g)
{
	return {g.getCursorCol(), g.getCursorRow(), g.getEnteredLetters(),
	        g.getMode(), g.getResults(), g.getReadFd(), g.getChildPid(),
	        g.getScrollOffset(), g.getWordLimit()};
}

TEST_F(ButtonsTest, InitLeavesCursorOnAInLookUpWithTheHelp)
{
	EXPECT_EQ(g.getCursorCol(), 0);
	EXPECT_EQ(g.getCursorRow(), 0);
	EXPECT_EQ(g.getEnteredLetters(), "");
	EXPECT_EQ(g.getMode(), MODE_LOOKUP);
	EXPECT_EQ(g.getWordLimit(), 1);
	EXPECT_EQ(g.getScrollOffset(), 0);
	EXPECT_EQ(g.getReadFd(), -1);
	EXPECT_EQ(g.getChildPid(), -1);
	EXPECT_EQ(g.getResults(), helpLines());
}

TEST_F(ButtonsTest, CursorWrapsAtEveryEdge)
{
	struct Case { int button, startPos, endCol, endRow; } cases[] = {
		{BTN_LEFT, 0, 4, 0},   // column 0 wraps to 4
		{BTN_RIGHT, 4, 0, 0},  // column 4 wraps to 0
		{BTN_UP, 0, 0, 5},     // row 0 wraps to 5
		{BTN_DOWN, 25, 0, 0},  // row 5 wraps to 0
		{BTN_RIGHT, 12, 3, 2}, // and plain steps
		{BTN_UP, 12, 2, 1},
	};
	for (const Case& c : cases) {
		moveCursorTo(c.startPos);
		tap(c.button);
		EXPECT_EQ(g.getCursorCol(), c.endCol) << c.button << " from " << c.startPos;
		EXPECT_EQ(g.getCursorRow(), c.endRow) << c.button << " from " << c.startPos;
	}
	moveCursorTo(0);
	tap(BTN_LEFT, 5);
	tap(BTN_DOWN, 6);
	EXPECT_EQ(g.getCursorCol() + g.getCursorRow(), 0);
}

TEST_F(ButtonsTest, AEntersSymbolsAndDeletes)
{
	typeLetters("<"); // delete with nothing entered
	EXPECT_EQ(g.getEnteredLetters(), "");
	typeLetters("abc<");
	EXPECT_EQ(g.getEnteredLetters(), "ab");
	typeLetters("z+*");
	EXPECT_EQ(g.getEnteredLetters(), "abz+*");
	// Wildcards enter in every mode, drawn or not.
	setMode(MODE_ANAGRAMS);
	typeLetters("+");
	EXPECT_EQ(g.getEnteredLetters(), "abz+*+");
}

TEST_F(ButtonsTest, LastPositionEntersNothing)
{
	typeLetters("ab");
	moveCursorTo(29);
	tap(BTN_A, 3);
	EXPECT_EQ(g.getEnteredLetters(), "ab");
}

TEST_F(ButtonsTest, TwentyLettersAtMostAndDeleteStillWorks)
{
	typeLetters("abcdefghijklmnopqrst");
	ASSERT_EQ(g.getEnteredLetters(), "abcdefghijklmnopqrst");
	typeLetters("u+*");
	EXPECT_EQ(g.getEnteredLetters(), "abcdefghijklmnopqrst");
	typeLetters("<");
	EXPECT_EQ(g.getEnteredLetters(), "abcdefghijklmnopqrs");
	typeLetters("y");
	EXPECT_EQ(g.getEnteredLetters(), "abcdefghijklmnopqrsy");
}

TEST_F(ButtonsTest, XClearsTheLetters)
{
	typeLetters("cat");
	tap(BTN_X);
	EXPECT_EQ(g.getEnteredLetters(), "");
}

TEST_F(ButtonsTest, SelectCyclesTheModeOnly)
{
	fillResults(3);
	std::vector<std::string> list = g.getResults();
	const int expected[] = {MODE_SEQUENCE, MODE_ANAGRAMS, MODE_LOOKUP};
	for (int mode : expected) {
		tap(BTN_SELECT);
		EXPECT_EQ(g.getMode(), mode);
		EXPECT_EQ(g.getResults(), list);
	}
}

TEST_F(ButtonsTest, WordLimitCyclesBothWays)
{
	for (int expect : {2, 3, 4, 5, 6, 7, 8, 9, 1}) {
		tap(BTN_VOLUP);
		EXPECT_EQ(g.getWordLimit(), expect);
	}
	for (int expect : {9, 8, 7, 6, 5, 4, 3, 2, 1, 9}) {
		tap(BTN_VOLDOWN);
		EXPECT_EQ(g.getWordLimit(), expect);
	}
}

TEST_F(ButtonsTest, ReleasesAndButtonsWithoutActionChangeNothing)
{
	typeLetters("ab");
	moveCursorTo(7);
	State before = stateOf(g);
	for (int b = 0; b < BUTTON_COUNT; b++) { // every button while it is up
		g.button(*controls, b);
		EXPECT_EQ(stateOf(g), before) << "release of " << b;
	}
	for (int b : {BTN_UPLEFT, BTN_DOWNLEFT, BTN_DOWNRIGHT, BTN_UPRIGHT,
	              BTN_START, BTN_CLICK}) {
		tap(b);
		EXPECT_EQ(stateOf(g), before) << "press of " << b;
	}
}

TEST_F(ButtonsTest, HelpAloneDoesNotScroll)
{
	tap(BTN_R, 3);
	EXPECT_EQ(g.getScrollOffset(), 0);
	tap(BTN_L);
	EXPECT_EQ(g.getScrollOffset(), 0);
}

TEST_F(ButtonsTest, ScrollingStopsWithTheLastLineAtTheBottom)
{
	fillResults(23); // 25 lines with the markers
	tap(BTN_R, 10);
	EXPECT_EQ(g.getScrollOffset(), 6);
	tap(BTN_L, 4);
	EXPECT_EQ(g.getScrollOffset(), 2);
	tap(BTN_L, 10);
	EXPECT_EQ(g.getScrollOffset(), 0);
}

// The repeat delay reads the frame clock; a test clock makes it exact.
static uint32_t testNow;
static uint32_t testClock() { return testNow; }

struct TestClock {
	uint32_t (*saved)() = frameTicks;
	TestClock() { frameTicks = testClock; }
	~TestClock() { frameTicks = saved; }
};

TEST_F(ButtonsTest, HeldScrollButtonRepeatsOncePerFrameAfterItsDelay)
{
	TestClock clock;
	fillResults(40);

	testNow = 1000;
	controls->press(BTN_R);
	g.button(*controls, BTN_R);
	EXPECT_EQ(g.getScrollOffset(), 1);
	testNow = 1500; // not yet
	g.update(*controls);
	EXPECT_EQ(g.getScrollOffset(), 1);
	testNow = 1501;
	g.update(*controls);
	g.update(*controls);
	EXPECT_EQ(g.getScrollOffset(), 3);
	controls->release(BTN_R);
	g.button(*controls, BTN_R);
	g.update(*controls);
	EXPECT_EQ(g.getScrollOffset(), 3);

	controls->press(BTN_L);
	g.button(*controls, BTN_L);
	testNow = 2002;
	g.update(*controls);
	EXPECT_EQ(g.getScrollOffset(), 1);
	controls->release(BTN_L);
	// Other buttons do not repeat.
	controls->press(BTN_VOLUP);
	g.button(*controls, BTN_VOLUP);
	testNow = 5000;
	g.update(*controls);
	EXPECT_EQ(g.getWordLimit(), 2);
	controls->release(BTN_VOLUP);
}

TEST_F(ButtonsTest, YBringsBackTheHelpAtTheTop)
{
	fillResults(30);
	tap(BTN_R, 4);
	tap(BTN_Y);
	EXPECT_EQ(g.getResults(), helpLines());
	EXPECT_EQ(g.getScrollOffset(), 0);
	tap(BTN_Y);
	EXPECT_EQ(g.getResults(), helpLines()); // 18 lines, not 36
}

TEST_F(ButtonsTest, XAndSelectLeaveARunningSearchAlone)
{
	writeEngine("echo first; exec sleep 60");
	typeLetters("cat");
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] { return g.getResults().size() == 2; }));
	pid_t engine = g.getChildPid();
	int readFd = g.getReadFd();
	tap(BTN_X);
	tap(BTN_SELECT);
	EXPECT_EQ(g.getEnteredLetters(), "");
	EXPECT_EQ(g.getChildPid(), engine);
	EXPECT_EQ(g.getReadFd(), readFd);
	EXPECT_EQ(g.getResults(),
	          (std::vector<std::string>{START_MARKER, "first"}));
}

} // namespace
