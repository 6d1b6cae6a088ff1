// The meaning view: on every key map one press of the map's own (Start,
// F4 at a desktop, Space or the stick's click on the console) shows the
// meaning of the window's top word, which the help names; an anagram line
// word by word; a word without a meaning and a folder without definitions;
// the list back, where it was, at the next press, which does what it always
// does; a search that runs meanwhile goes on; and nothing left running or
// drawn once the meaning is on show.
#include "FinderTest.h"
#include "frame/KeyLearner.h"
#include "frame/KeyMap.h"

#include <algorithm>
#include <fstream>

namespace {

class MeaningTest : public FinderTest {
protected:
	// The window's 19 lines as drawn.
	std::vector<std::string> window()
	{
		draw();
		std::vector<std::string> lines;
		for (int j = 0; j < VISIBLE_LINES; j++)
			lines.push_back(readText(10, 30 + 10 * j, rgb(0, 0, 0)));
		return lines;
	}
	// Frames until the meaning's engine has been reaped and its lines shown.
	bool meaningShown()
	{
		return runFramesUntil([&] {
			draw();
			return readText(10, 40, rgb(0, 0, 0)) != "Looking it up..." &&
			       childState() != 1;
		});
	}
	// A list of these lines, then, for -D WORD, a meaning made of the word,
	// or nothing for xyzzy.
	void engineListing(const std::string &lines)
	{
		writeEngine("if [ \"$1\" = -D ]; then\n"
		            "  [ \"$2\" = xyzzy ] && exit 0\n"
		            "  echo \"$2\"; echo \"  n. what $2 means\"; exit 0\n"
		            "fi\n"
		            "printf '" +
		            lines + "'");
	}
};

SDL_Event keyDown(SDLKey sym)
{
	SDL_Event e = {};
	e.type = e.key.type = SDL_KEYDOWN;
	e.key.state = SDL_PRESSED;
	e.key.keysym.sym = sym;
	return e;
}

// A device's own map as the learning screen makes it: the stick, A, B,
// Select and Start, and nothing else.
KeyMap learnedMap()
{
	KeyLearner learner;
	for (SDLKey sym : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_a,
	                   SDLK_b, SDLK_s, SDLK_t})
		learner.feed(keyDown(sym));
	for (int passed = 0; passed < 8 && !learner.done(); passed++)
		learner.feed(keyDown(SDLK_a)); // A passes over the rest, then keeps
	EXPECT_TRUE(learner.done());
	return learner.map();
}

// Every map has an input of its own for the meaning, one press, named in
// the help; the same button again steps on and puts the list back.
TEST_F(MeaningTest, OnePressOnEveryMapAndTheHelpSaysWhich)
{
	struct Case {
		const char *map;
		const char *label; // how the help names the button
	} cases[] = {
	    {"console", "Space"}, {"desktop", "F4"},
	    {"miyoo", "Start"},   {"miyoo-swapped", "Start"},
	    {"dingux", "Start"},  {"console-labels", "Start"},
	    {"pollux", "II"},     {"", "Start"}, // learned
	};
	engineListing("listen\\ntinsel\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	for (const Case &c : cases) {
		SCOPED_TRACE(*c.map ? c.map : "learned");
		KeyMap map;
		if (*c.map)
			ASSERT_TRUE(shippedKeyMap(c.map, map));
		else
			map = learnedMap();
		useKeyMap(map);
		// The input the player presses, as the frame turns it into a button.
		std::vector<int> keys = map.keysOf(BTN_START),
		                 joys = map.joysOf(BTN_START);
		ASSERT_FALSE(keys.empty() && joys.empty());
		int button = keys.empty() ? map.joy(joys[0]) : map.key(keys[0]);
		EXPECT_EQ(map.label(button), c.label);
		g.showHelp();
		const std::vector<std::string> &help = GridwiseView::help(g);
		std::string line = std::string(c.label) +
		                   std::string(10 - strlen(c.label), ' ') +
		                   "meaning of the top";
		EXPECT_NE(std::find(help.begin(), help.end(), line), help.end());
		tap(BTN_Y); // the list again

		tap(button);
		ASSERT_TRUE(meaningShown());
		std::vector<std::string> shown = window();
		EXPECT_EQ(shown[0], "\"listen\"");
		EXPECT_EQ(shown[1], "listen");
		EXPECT_EQ(shown[2], " n. what listen means");
		tap(button); // the next line's word
		ASSERT_TRUE(meaningShown());
		EXPECT_EQ(window()[0], "\"tinsel\"");
		tap(button); // the end of the list: the list is back
		EXPECT_EQ(window()[1], "listen");
		EXPECT_EQ(window()[2], "tinsel");
	}
	// Where Start quits (the console's joystick), its click shows it too.
	KeyMap console;
	shippedKeyMap("console", console);
	EXPECT_EQ(console.joy(BTN_START), ACTION_QUIT);
	EXPECT_EQ(console.joy(BTN_CLICK), BTN_CLICK);
	useKeyMap(console);
	g.showHelp();
	EXPECT_NE(std::find(GridwiseView::help(g).begin(),
	                    GridwiseView::help(g).end(), "Click     the same"),
	          GridwiseView::help(g).end());
	tap(BTN_Y);
	tap(BTN_CLICK);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"listen\"");
}

TEST_F(MeaningTest, AnAnagramLineWordByWordThenTheList)
{
	engineListing("   0 dirty room\\n   0 dormitory\\n");
	setMode(MODE_ANAGRAMS);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"dirty\" 1 of 2");
	EXPECT_EQ(window()[2], " n. what dirty means");
	EXPECT_EQ(g.position(), ""); // the window shows no part of the list
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"room\" 2 of 2");
	EXPECT_EQ(window()[2], " n. what room means");
	tap(BTN_START); // on to the next line
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"dormitory\"");
	tap(BTN_START);
	EXPECT_EQ(window()[1], "dirty room");
	EXPECT_EQ(childState(), 0); // nothing left running
}

// Word after word down the list: the window's words first, then those
// below it; the list comes back scrolled to the last one looked up.
TEST_F(MeaningTest, OnDownTheListAndBackWhereTheLastWordIs)
{
	std::string words;
	for (char c = 'a'; c <= 'y'; c++)
		words += std::string("w") + c + "\\n";
	engineListing(words); // 25 lines: the window shows the first 18
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	for (int i = 0; i < 20; i++) {
		tap(BTN_START);
		ASSERT_TRUE(meaningShown());
	}
	EXPECT_EQ(window()[0], "\"wt\""); // the 20th
	tap(BTN_X);
	EXPECT_EQ(GridwiseView::scrollOffset(g),
	          8); // the last page: wt in the window
	EXPECT_EQ(window()[12], "wt");
}

// A points column and a scored word's brackets are not part of the word;
// letters a blank stood for are letters of it all the same.
TEST_F(MeaningTest, TheWordIsTheWordItself)
{
	std::ofstream(".settings") << "points on\n";
	g.init(*screen);
	engineListing("  21 quiz\\n");
	typeLetters("qiz?");
	setMode(MODE_SEQUENCE);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"quiz\"");

	std::ofstream(".settings") << "points off\n";
	g.init(*screen);
	engineListing("<Wordy>\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"Wordy\"");
}

// No meaning, no definitions file, no word in the window: said in brief,
// and the next press (here R, which also scrolls) puts the list back.
TEST_F(MeaningTest, WhatTheWindowSaysWithoutAMeaning)
{
	engineListing("xyzzy\\nlisten\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[1], "No meaning found.");
	tap(BTN_R); // a list shorter than the window stays
	EXPECT_EQ(window()[0], "--- Start of list ---");

	writeEngine("[ \"$1\" = -D ] && exit 1; echo listen");
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"xyzzy\"");
	EXPECT_EQ(window()[1], "No definitions file.");
	tap(BTN_Y); // the help, as always
	EXPECT_TRUE(GridwiseView::helpShown(g));
	tap(BTN_START);
	EXPECT_EQ(window()[0], "No word in the window to");
	tap(BTN_START);
	EXPECT_EQ(window()[0], "2wordmill");
}

// A running search goes on filling its list below a meaning, and the
// meaning costs no frame once shown.
TEST_F(MeaningTest, ASearchRunsOnAndNothingIsLeftToDo)
{
	engineListing("listen\\n");
	writeEngine("if [ \"$1\" = -D ]; then echo listen; exit 0; fi\n"
	            "echo listen; exec sleep 60");
	tap(BTN_B);
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::lineCount(g) == 1; }));
	pid_t engine = GridwiseView::childPid(g);
	tap(BTN_START);
	ASSERT_TRUE(runFramesUntil([&] {
		draw();
		return readText(10, 40, rgb(0, 0, 0)) == "listen";
	}));
	EXPECT_EQ(GridwiseView::childPid(g), engine);
	draw();
	EXPECT_FALSE(g.changed());
	tap(BTN_L);
	EXPECT_EQ(window()[1], "listen");
	EXPECT_EQ(GridwiseView::childPid(g), engine);

	tap(BTN_B); // the search again, ending
	engineListing("listen\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	draw();
	EXPECT_FALSE(g.changed());
	EXPECT_EQ(g.waitDescriptor(), -1);
	EXPECT_EQ(g.waitTime(*controls), -1);
	EXPECT_EQ(childState(), 0);
}

} // namespace
