// Gridwise state and buttons: the state after init, the cursor's wraps, the
// letters entered (the 20-letter cap, delete, the empty last position), the
// mode and word-limit cycles and the searches they run again, scrolling and
// its L/R auto-repeat, the help on Y and the list on a second Y, and that
// releases and buttons without an action change nothing.
#include "FinderTest.h"
#include "frame/KeyMap.h"

#include <algorithm>
#include <tuple>
#include <unistd.h>

namespace {

using ButtonsTest = FinderTest;

// Everything a button may change, to see that something did not.
using State = std::tuple<int, int, std::string, int, std::vector<std::string>,
                         int, pid_t, int, int>;

State stateOf(const Gridwise &g)
{
	return {GridwiseView::cursorCol(g),        GridwiseView::cursorRow(g),
	        GridwiseView::enteredLetters(g),   GridwiseView::mode(g),
	        GridwiseView::results(g),          GridwiseView::readFd(g),
	        GridwiseView::childPid(g),         GridwiseView::scrollOffset(g),
	        GridwiseView::settings(g).maxWords};
}

TEST_F(ButtonsTest, InitLeavesCursorOnAInLookUpWithTheHelp)
{
	EXPECT_EQ(GridwiseView::cursorCol(g), 0);
	EXPECT_EQ(GridwiseView::cursorRow(g), 0);
	EXPECT_EQ(GridwiseView::enteredLetters(g), "");
	EXPECT_EQ(GridwiseView::mode(g), MODE_LOOKUP);
	EXPECT_EQ(GridwiseView::settings(g).maxWords, 2); // two words: "dirty room"
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
	EXPECT_EQ(GridwiseView::readFd(g), -1);
	EXPECT_EQ(GridwiseView::childPid(g), -1);
	EXPECT_TRUE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::help(g), helpLines());
	EXPECT_EQ(GridwiseView::results(g), std::vector<std::string>());
}

TEST_F(ButtonsTest, CursorWrapsAtEveryEdge)
{
	struct Case {
		int button, startPos, endCol, endRow;
	} cases[] = {
	    {BTN_LEFT, 0, 4, 0},               // column 0 wraps to 4
	    {BTN_RIGHT, 4, 0, 0},              // column 4 wraps to 0
	    {BTN_UP, 0, 0, -1},                // row 0 goes up to the last setting
	    {BTN_DOWN, 25, 0, -SETTING_COUNT}, // row 5 wraps to the first setting
	    {BTN_RIGHT, 12, 3, 2},             // and plain steps
	    {BTN_UP, 12, 2, 1},
	};
	for (const Case &c : cases) {
		moveCursorTo(c.startPos);
		tap(c.button);
		EXPECT_EQ(GridwiseView::cursorCol(g), c.endCol)
		    << c.button << " from " << c.startPos;
		EXPECT_EQ(GridwiseView::cursorRow(g), c.endRow)
		    << c.button << " from " << c.startPos;
	}
	moveCursorTo(0);
	tap(BTN_LEFT, 5);
	tap(BTN_DOWN, SETTING_COUNT + GRID_ROWS);
	EXPECT_EQ(GridwiseView::cursorCol(g), 0);
	EXPECT_EQ(GridwiseView::cursorRow(g), 0);
	tap(BTN_UP, SETTING_COUNT + 1); // the first setting's row wraps to row 5
	EXPECT_EQ(GridwiseView::cursorRow(g), 5);
}

TEST_F(ButtonsTest, AEntersSymbolsAndDeletes)
{
	typeLetters("<"); // delete with nothing entered
	EXPECT_EQ(GridwiseView::enteredLetters(g), "");
	typeLetters("abc<");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "ab");
	typeLetters("z+*");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "abz+*");
	// Wildcards enter in every mode, drawn or not.
	setMode(MODE_ANAGRAMS);
	typeLetters("+");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "abz+*+");
}

TEST_F(ButtonsTest, LastPositionEntersTheBlankInEveryMode)
{
	typeLetters("ab");
	moveCursorTo(29);
	for (int mode : {MODE_ANAGRAMS, MODE_LOOKUP, MODE_SEQUENCE}) {
		setMode(mode);
		tap(BTN_A);
	}
	EXPECT_EQ(GridwiseView::enteredLetters(g), "ab???");
}

TEST_F(ButtonsTest, TwentyLettersAtMostAndDeleteStillWorks)
{
	typeLetters("abcdefghijklmnopqrst");
	ASSERT_EQ(GridwiseView::enteredLetters(g), "abcdefghijklmnopqrst");
	typeLetters("u+*");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "abcdefghijklmnopqrst");
	typeLetters("<");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "abcdefghijklmnopqrs");
	typeLetters("y");
	EXPECT_EQ(GridwiseView::enteredLetters(g), "abcdefghijklmnopqrsy");
}

// The quit key first closes a meaning, or the help over a list, each where
// the list was; only with neither does it end the program.
TEST_F(ButtonsTest, TheQuitKeyFirstClosesTheMeaningOrTheHelp)
{
	EXPECT_FALSE(g.closeView()); // the help at the start: no list below it
	EXPECT_TRUE(GridwiseView::helpShown(g));
	fillResults(30);
	tap(BTN_R, 3);
	tap(BTN_Y);
	ASSERT_TRUE(GridwiseView::helpShown(g));
	EXPECT_TRUE(g.closeView());
	EXPECT_FALSE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::scrollOffset(g), 3);
	tap(BTN_START);
	ASSERT_TRUE(GridwiseView::state(g).meaning.shown);
	EXPECT_TRUE(g.closeView());
	EXPECT_FALSE(GridwiseView::state(g).meaning.shown);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 3);
	EXPECT_FALSE(g.closeView());
	ASSERT_TRUE(runUntilIdle());
}

// The mode and the letters box are kept with the settings at the end of a
// run, and a start finds them as they were. A run that changed nothing
// writes nothing.
TEST_F(ButtonsTest, TheModeAndTheLettersComeBackAtTheNextStart)
{
	g.keep();
	EXPECT_NE(access(SETTINGS_FILE, F_OK), 0);
	typeLetters("cat?");
	setMode(MODE_ANAGRAMS);
	g.keep();
	Gridwise next;
	next.init(*screen);
	EXPECT_EQ(GridwiseView::enteredLetters(next), "cat?");
	EXPECT_EQ(GridwiseView::mode(next), MODE_ANAGRAMS);
	EXPECT_TRUE(GridwiseView::helpShown(next));
	ASSERT_TRUE(runUntilIdle());
}

TEST_F(ButtonsTest, XClearsTheLetters)
{
	typeLetters("cat");
	tap(BTN_X);
	EXPECT_EQ(GridwiseView::enteredLetters(g), "");
}

// Before any search Select changes the mode alone. After one, a change of
// the mode searches the letters the box shows, as B does, once Select is
// let go; a change of the word limit runs the list's search again, with
// its own letters (the box's do not count until B or a mode).
TEST_F(ButtonsTest, SelectAndTheWordLimitRunTheSearchAgain)
{
	writeEngine("printf 'x%s\\n' \"$@\""); // x: no score column to trim
	using Lines = std::vector<std::string>;
	const int expected[] = {MODE_SEQUENCE, MODE_ANAGRAMS, MODE_LOOKUP};
	for (int mode : expected) {
		tap(BTN_SELECT);
		EXPECT_EQ(GridwiseView::mode(g), mode);
		EXPECT_EQ(GridwiseView::childPid(g), -1);
		EXPECT_TRUE(GridwiseView::helpShown(g));
	}
	typeLetters("ab");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	struct Step {
		const char *typed; // before the button
		int button;
		Lines args;
	} steps[] = {
	    {"c", BTN_SELECT, {"x-s", "xabc"}},
	    {"", BTN_SELECT, {"x-a", "xabc", "x2"}},
	    {"d", BTN_VOLUP, {"x-a", "xabc", "x3"}},
	    {"", BTN_VOLDOWN, {"x-a", "xabc", "x2"}},
	    {"", BTN_SELECT, {"x-l", "xabcd"}},
	};
	for (const Step &s : steps) {
		typeLetters(s.typed);
		controls->press(s.button);
		g.button(*controls, s.button);
		if (s.button == BTN_SELECT) { // not before its release
			EXPECT_EQ(GridwiseView::childPid(g), -1);
		}
		controls->release(s.button);
		g.button(*controls, s.button);
		ASSERT_TRUE(runUntilIdle());
		Lines list = s.args;
		list.insert(list.begin(), START_MARKER);
		list.push_back(END_MARKER);
		EXPECT_EQ(GridwiseView::results(g), list) << "button " << s.button;
	}
	// A change that asks the same search again runs none.
	tap(BTN_VOLUP);
	EXPECT_EQ(GridwiseView::childPid(g), -1);
}

TEST_F(ButtonsTest, WordLimitCyclesBothWays)
{
	for (int expect : {3, 4, 5, 6, 7, 8, 9, 1, 2}) {
		tap(BTN_VOLUP);
		EXPECT_EQ(GridwiseView::settings(g).maxWords, expect);
	}
	for (int expect : {1, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
		tap(BTN_VOLDOWN);
		EXPECT_EQ(GridwiseView::settings(g).maxWords, expect);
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
	for (int b : {BTN_UPLEFT, BTN_DOWNLEFT, BTN_DOWNRIGHT, BTN_UPRIGHT}) {
		tap(b);
		EXPECT_EQ(stateOf(g), before) << "press of " << b;
	}
}

TEST_F(ButtonsTest, HelpScrollsToItsLastLineOnly)
{
	int last = int(GridwiseView::help(g).size()) - VISIBLE_LINES;
	tap(BTN_R, last + 5);
	EXPECT_EQ(GridwiseView::scrollOffset(g), last);
	tap(BTN_L, last + 5);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
}

TEST_F(ButtonsTest, ScrollingStopsWithTheLastLineAtTheBottom)
{
	fillResults(23); // 25 lines with the markers
	tap(BTN_R, 10);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 6);
	tap(BTN_L, 4);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 2);
	tap(BTN_L, 10);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
}

// The repeat delay reads the frame clock; a test clock makes it exact.
// Holds R from `pressAt`, running a frame every `frameMs` until `until`;
// gives the scroll offset at every whole 100 ms since the press.
std::vector<int> holdR(Gridwise &g, Controls &c, uint32_t pressAt,
                       uint32_t frameMs, uint32_t until)
{
	testNow = pressAt;
	c.press(BTN_R);
	g.button(c, BTN_R);
	std::vector<int> offsets;
	for (uint32_t t = pressAt; t <= until; t++) {
		testNow = t;
		if ((t - pressAt) % frameMs == 0)
			g.update(c);
		if ((t - pressAt) % 100 == 0) {
			g.update(c); // a frame at every sample, to compare
			offsets.push_back(GridwiseView::scrollOffset(g));
		}
	}
	c.release(BTN_R);
	g.button(c, BTN_R);
	return offsets;
}

TEST_F(ButtonsTest, HeldScrollButtonRepeatsByTheClock)
{
	TestClock clock;
	fillResults(8777);
	int last = 8779 - VISIBLE_LINES;

	// The schedule: one line on the press, none until more than 500 ms
	// later, then a line every 35 ms, and from 3 s on a page every 35 ms.
	testNow = 1000;
	controls->press(BTN_R);
	g.button(*controls, BTN_R);
	EXPECT_EQ(g.waitTime(*controls), 501);
	struct Step {
		uint32_t at;
		int offset;
	} steps[] = {
	    {1000, 1},  {1500, 1},  {1501, 2},
	    {1535, 2},  {1536, 3},  {2000, 16},  // 15 repeats in the first 500 ms
	    {3999, 73},                          // lines up to the third second
	    {4020, 73}, {4021, 92}, {4056, 111}, // then pages
	};
	for (const Step &s : steps) {
		testNow = s.at;
		g.update(*controls);
		EXPECT_EQ(GridwiseView::scrollOffset(g), s.offset) << "at " << s.at;
	}
	EXPECT_EQ(g.waitTime(*controls), 4091 - 4056);
	controls->release(BTN_R);
	g.button(*controls, BTN_R);
	testNow = 9000;
	g.update(*controls);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 111);
	EXPECT_EQ(g.waitTime(*controls), -1);

	// L the same way up; a short hold moves one line only.
	controls->press(BTN_L);
	g.button(*controls, BTN_L);
	testNow = 9400;
	g.update(*controls);
	controls->release(BTN_L);
	g.button(*controls, BTN_L);
	EXPECT_EQ(GridwiseView::scrollOffset(g), 110);

	// The speed is the clock's, not the frame rate's: a frame every ms, or
	// one every 40 ms, scrolls the same at every moment; the end of the
	// list comes within 15 to 20 s of holding.
	tap(BTN_Y);
	fillResults(8777);
	std::vector<int> fast = holdR(g, *controls, 20000, 1, 45000);
	tap(BTN_Y);
	fillResults(8777);
	std::vector<int> slow = holdR(g, *controls, 50000, 40, 75000);
	EXPECT_EQ(fast, slow);
	size_t end = std::find(fast.begin(), fast.end(), last) - fast.begin();
	EXPECT_GE(end, 150u);
	EXPECT_LE(end, 200u);
	EXPECT_EQ(fast.back(), last);

	// Other buttons do not repeat.
	controls->press(BTN_VOLUP);
	g.button(*controls, BTN_VOLUP);
	testNow = 90000;
	g.update(*controls);
	EXPECT_EQ(GridwiseView::settings(g).maxWords, 3);
	controls->release(BTN_VOLUP);
}

// The help shows at its top in place of the list; a second Y shows the
// list again where it was, and B leaves the help too.
TEST_F(ButtonsTest, YShowsTheHelpAndASecondYTheList)
{
	tap(BTN_Y); // no list yet: the help stays
	EXPECT_TRUE(GridwiseView::helpShown(g));
	fillResults(30);
	EXPECT_FALSE(GridwiseView::helpShown(g));
	std::vector<std::string> list = GridwiseView::results(g);
	tap(BTN_R, 4);
	tap(BTN_Y);
	EXPECT_TRUE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::scrollOffset(g), 0);
	EXPECT_EQ(g.position(), "");
	tap(BTN_R, 2);
	tap(BTN_Y);
	EXPECT_FALSE(GridwiseView::helpShown(g));
	EXPECT_EQ(GridwiseView::scrollOffset(g), 4);
	EXPECT_EQ(GridwiseView::results(g), list);
	tap(BTN_Y);
	tap(BTN_B);
	EXPECT_FALSE(GridwiseView::helpShown(g));
}

// X, and Select as the shift of a jump, leave a running search alone.
TEST_F(ButtonsTest, XAndAJumpLeaveARunningSearchAlone)
{
	writeEngine("echo first; exec sleep 60");
	typeLetters("cat");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 2; }));
	pid_t engine = GridwiseView::childPid(g);
	int readFd = GridwiseView::readFd(g);
	tap(BTN_X);
	for (int jump : {BTN_L, BTN_R, BTN_UP, BTN_DOWN}) {
		controls->press(BTN_SELECT);
		g.button(*controls, BTN_SELECT);
		tap(jump);
		controls->release(BTN_SELECT);
		g.button(*controls, BTN_SELECT);
		EXPECT_EQ(GridwiseView::mode(g), MODE_LOOKUP);
	}
	EXPECT_EQ(GridwiseView::enteredLetters(g), "");
	EXPECT_EQ(GridwiseView::childPid(g), engine);
	EXPECT_EQ(GridwiseView::readFd(g), readFd);
	EXPECT_EQ(GridwiseView::results(g),
	          (std::vector<std::string>{START_MARKER, "first"}));
}

} // namespace

namespace {

// The help names the keys and buttons of the map in use, and none that the
// device lacks.
TEST_F(ButtonsTest, TheHelpNamesTheMapsButtons)
{
	struct Case {
		const char *map;
		std::vector<std::string> shown, absent;
	} cases[] = {
	    {"desktop",
	     {"KEYS", "arrows    move cursor", "Space     enter the symbol",
	      "Return    run the search", "Delete    clear the letters",
	      "F1        show this help;", "Tab       change mode",
	      "Escape    quit;", "          first closes a page",
	      "Letters, ? + * type in.", "Backspace deletes one."},
	     {"Shift also a b l r x y."}},
	    {"miyoo",
	     {"BUTTONS", "Stick     move cursor", "A         enter the symbol",
	      "L1 R1     scroll; hold: fast", "R2 L2     most words in",
	      "Menu      quit;", "Select+Start quit", "Hold Select with:"},
	     {"TYPING", "Escape (Start) quit"}},
	    {"pollux",
	     {"I         change mode", "Home      quit;", "I+II      quit"},
	     {"TYPING"}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.map);
		KeyMap map;
		ASSERT_TRUE(shippedKeyMap(c.map, map));
		useKeyMap(map);
		g.showHelp();
		const std::vector<std::string> &help = GridwiseView::help(g);
		for (const std::string &line : c.shown)
			EXPECT_NE(std::find(help.begin(), help.end(), line), help.end())
			    << line;
		for (const std::string &line : c.absent)
			EXPECT_EQ(std::find(help.begin(), help.end(), line), help.end())
			    << line;
		for (const std::string &line : help)
			EXPECT_LE(line.size(), 29u) << line;
	}
	KeyMap console;
	shippedKeyMap("console", console);
	useKeyMap(console);
	g.showHelp();
	EXPECT_EQ(GridwiseView::help(g), helpLines());
}

} // namespace
