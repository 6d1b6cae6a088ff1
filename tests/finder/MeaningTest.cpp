// The meaning view: on every key map one press of the map's own (Start,
// F4 at a desktop, Space or the stick's click on the console) shows the
// meaning of the window's top word, which the help names; an anagram line
// word by word; a word without a meaning and a folder without definitions;
// the list back, where it was, at the next press, which does what it always
// does; a search that runs meanwhile goes on; and nothing left running or
// drawn once the meaning is on show. The pick: any word of the window a
// highlight the stick moves, its meaning on A, the list back on B; a long
// meaning whole, scrolled.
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
	// The picked word as drawn, white on red: "ROW:COLUMN WORD" of its
	// first cell in the window, or "none".
	std::string picked()
	{
		draw();
		uint32_t white = rgb(255, 255, 255), red = rgb(255, 0, 0);
		for (int j = 0; j < VISIBLE_LINES; j++) {
			int y = 30 + 10 * j, col = -1;
			std::string word;
			for (int c = 0; c < WINDOW_CELLS; c++) {
				if (countPixels(10 + 8 * c, y, 8, 8, red) == 0) {
					if (col != -1)
						break;
					continue;
				}
				if (col == -1)
					col = c;
				word += readCells(10 + 8 * c, y, white, 1);
			}
			if (col != -1)
				return std::to_string(j) + ":" + std::to_string(col) + " " +
				       word;
		}
		return "none";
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
	EXPECT_EQ(GridwiseView::scrollOffset(g), 2); // wt the window's last line
	EXPECT_EQ(window()[18], "wt");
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
	tap(BTN_B); // the list again

	std::ofstream(".settings") << "points off\n";
	g.init(*screen);
	engineListing("<Wordy>\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"Wordy\"");
}

// With Family on the look-up is Family's too (-H: no sense its lists
// hide), and an engine that cannot use its definitions says why on the
// screen, as Family must not look as if it hid nothing.
TEST_F(MeaningTest, FamilyLooksUpWithItsListsAndSaysWhyItFailed)
{
	std::ofstream(".settings") << "hide on\n";
	g.init(*screen);
	engineListing("listen\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	writeEngine("printf '%s\\n' \"$@\" > args; echo 'wordmill: cannot use "
	            "the definitions file ./definitions: it is cut short' >&2; "
	            "exit 1");
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	ASSERT_TRUE(runUntilIdle());
	EXPECT_EQ(readFile("args"), "-H\n-D\nlisten\n");
	EXPECT_EQ(window()[1], "cannot use the definitions");
	EXPECT_EQ(window()[2], "file ./definitions: it is cut");
}

// No meaning, no definitions file, no word in the window: said in brief;
// B puts the list back, as Y the help.
TEST_F(MeaningTest, WhatTheWindowSaysWithoutAMeaning)
{
	engineListing("xyzzy\\nlisten\\n");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[1], "No meaning found.");
	tap(BTN_R); // nothing to scroll
	EXPECT_EQ(window()[1], "No meaning found.");
	tap(BTN_B);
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

// The pick: the stick moves a highlight (white on red) over the list's
// words, A shows the picked word's meaning, B puts the list back where it
// was. The second word of the 16th line: Start, 15 Down, Right, A.
TEST_F(MeaningTest, AnyWordOfTheWindowIsOnePickAway)
{
	std::string lines;
	for (char c = 'a'; c <= 't'; c++)
		lines += std::string("   0 w") + c + " x" + c + "\\n";
	engineListing(lines); // 20 anagram lines: the window shows 18
	setMode(MODE_ANAGRAMS);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_R); // the list a line down: "wa xa" at the window's top
	int scrolled = GridwiseView::scrollOffset(g);
	ASSERT_EQ(scrolled, 1);
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"wa\" 1 of 2");
	tap(BTN_DOWN, 15);
	// The list again, "wp" picked on its 16th row.
	EXPECT_EQ(picked(), "15:0 wp");
	tap(BTN_RIGHT);
	EXPECT_EQ(picked(), "15:3 xp");
	EXPECT_EQ(readText(10, 30 + 10 * 15, rgb(0, 0, 0)), "wp ");
	tap(BTN_A);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"xp\" 2 of 2");
	EXPECT_EQ(window()[2], " n. what xp means");
	tap(BTN_A); // the list again, the word still picked
	EXPECT_EQ(picked(), "15:3 xp");
	tap(BTN_B); // the list where it was, nothing picked
	EXPECT_EQ(picked(), "none");
	EXPECT_EQ(GridwiseView::scrollOffset(g), scrolled);
	EXPECT_EQ(window()[15], "wp xp");
	EXPECT_EQ(childState(), 0);
}

// Where the stick takes the pick: on and back over the lines' ends, up and
// down to the nearest word, never past the list's first or last word, and
// the list scrolled a line at the window's edge; L and R scroll the list,
// and the pick goes with its window.
TEST_F(MeaningTest, TheStickMovesThePickOverTheWords)
{
	std::string lines = "   0 ab cd\\n   0 ef gh\\n";
	for (int i = 0; i < 20; i++)
		lines += "   0 ijk\\n";
	engineListing(lines + "   0 last one\\n"); // lines 1 to 23
	setMode(MODE_ANAGRAMS);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	// The list's scroll, the picked word's row and column, and the word.
	auto at = [&]() {
		return std::to_string(GridwiseView::scrollOffset(g)) + "/" + picked();
	};
	tap(BTN_START);
	tap(BTN_A);
	EXPECT_EQ(at(), "0/1:0 ab");
	struct Step {
		int button;
		const char *at;
	} steps[] = {
	    {BTN_LEFT, "0/1:0 ab"},  // the list's first word
	    {BTN_UP, "0/1:0 ab"},    //
	    {BTN_RIGHT, "0/1:3 cd"}, //
	    {BTN_DOWN, "0/2:3 gh"},  // the nearest in column
	    {BTN_UP, "0/1:3 cd"},    //
	    {BTN_RIGHT, "0/2:0 ef"}, // over the line's end
	    {BTN_LEFT, "0/1:3 cd"},  // and back
	    {BTN_DOWN, "0/2:3 gh"},  //
	    {BTN_DOWN, "0/3:0 ijk"}, //
	    {BTN_R, "1/2:0 ijk"},    // the list a line on: the pick stays
	    {BTN_R, "2/1:0 ijk"},    //
	    {BTN_R, "3/0:0 ijk"},    //
	    {BTN_R, "4/0:0 ijk"},    // its line gone: the window's first
	    {BTN_L, "3/1:0 ijk"},    //
	    {BTN_UP, "3/0:0 ijk"},   //
	    {BTN_UP, "2/0:0 ef"},    // at the window's edge, a line back
	    {BTN_UP, "1/0:0 ab"},    //
	    {BTN_LEFT, "1/0:0 ab"},  //
	};
	for (const Step &step : steps) {
		tap(step.button);
		EXPECT_EQ(at(), step.at) << "after " << step.button;
	}
	tap(BTN_DOWN, 30);
	EXPECT_EQ(at(), "5/18:0 last");
	tap(BTN_RIGHT, 3);
	EXPECT_EQ(at(), "5/18:5 one");
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(window()[0], "\"one\" 2 of 2");
	tap(BTN_START); // the list's last word: the list again, as it was
	EXPECT_EQ(at(), "5/none");
}

// The stick held over a picked word moves it on by the clock: after the
// repeat delay, a line every third repeat; the loop wakes for it only
// while a word is picked.
TEST_F(MeaningTest, AHeldStickMovesThePickOn)
{
	std::string lines;
	for (char c = 'a'; c <= 't'; c++)
		lines += std::string("w") + c + "\\n";
	engineListing(lines);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	TestClock clock;
	testNow = 1000;
	controls->press(BTN_DOWN); // on the grid: the cursor, no repeat
	g.button(*controls, BTN_DOWN);
	EXPECT_EQ(g.waitTime(*controls), -1);
	controls->release(BTN_DOWN);
	g.button(*controls, BTN_DOWN);
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	testNow = 2000;
	controls->press(BTN_DOWN);
	g.button(*controls, BTN_DOWN);
	EXPECT_EQ(picked(), "2:0 wb");
	EXPECT_EQ(g.waitTime(*controls), 501);
	struct Step {
		uint32_t at;
		const char *picked;
	} steps[] = {
	    {2500, "2:0 wb"}, {2501, "2:0 wb"}, {2571, "3:0 wc"}, // 3 repeats
	    {2676, "4:0 wd"}, {2800, "5:0 we"},
	};
	for (const Step &step : steps) {
		testNow = step.at;
		g.update(*controls);
		EXPECT_EQ(picked(), step.picked) << "at " << step.at;
	}
	controls->release(BTN_DOWN);
	g.button(*controls, BTN_DOWN);
	testNow = 5000;
	g.update(*controls);
	EXPECT_EQ(picked(), "5:0 we");
	EXPECT_EQ(g.waitTime(*controls), -1);
}

// A meaning is shown whole: wrapped at blanks to the window's width, cut
// only past what is kept, saying so; R and L scroll it by lines, with
// Select by pages, the keyboard's jumps to its ends; the place in it stands
// top right. Select let go alone changes the mode, the list searched anew.
TEST_F(MeaningTest, ALongMeaningWholeAndScrolled)
{
	std::string gloss;
	for (int i = 1; i <= 40; i++)
		gloss += "word" + std::to_string(i) + " ";
	writeEngine("if [ \"$1\" = -D ]; then echo long\n"
	            "  for i in 1 2 3 4 5 6; do echo \"  n. " +
	            gloss + "\"; done; exit 0; fi\necho long");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	std::vector<std::string> all;
	const std::vector<std::string> &lines =
	    GridwiseView::state(g).meaning.lines;
	all.assign(lines.begin(), lines.end());
	ASSERT_GT(all.size(), size_t(3 * VISIBLE_LINES));
	std::string text;
	for (const std::string &line : all) {
		EXPECT_LE(line.size(), size_t(WINDOW_CELLS)) << line;
		EXPECT_EQ(line.find("..."), std::string::npos) << line;
		text += line + "\n";
	}
	EXPECT_NE(text.find("word40"), std::string::npos);
	std::string total = std::to_string(all.size());
	EXPECT_EQ(g.position(), "1-19/" + total);
	tap(BTN_R);
	EXPECT_EQ(window()[0], all[1]);
	EXPECT_EQ(g.position(), "2-20/" + total);
	controls->press(BTN_SELECT);
	g.button(*controls, BTN_SELECT);
	tap(BTN_R); // a page
	EXPECT_EQ(window()[0], all[1 + VISIBLE_LINES]);
	tap(BTN_DOWN); // the end
	EXPECT_EQ(window()[VISIBLE_LINES - 1], all.back());
	controls->release(BTN_SELECT);
	g.button(*controls, BTN_SELECT); // a shift: the mode stays
	EXPECT_EQ(GridwiseView::mode(g), MODE_LOOKUP);
	g.key(SDLK_HOME, 0);
	EXPECT_EQ(window()[0], all[0]);
	g.key(SDLK_PAGEDOWN, 0);
	EXPECT_EQ(window()[0], all[VISIBLE_LINES]);
	tap(BTN_B);

	// Past what is kept: the meaning's last line says it is cut.
	writeEngine("if [ \"$1\" = -D ]; then echo long\n"
	            "  i=0; while [ $i -lt 100 ]; do echo \"  n. " +
	            gloss + "\"; i=$((i + 1)); done; exit 0; fi\necho long");
	tap(BTN_START);
	ASSERT_TRUE(meaningShown());
	EXPECT_EQ(GridwiseView::state(g).meaning.lines.back(), "...");
	EXPECT_GT(GridwiseView::state(g).meaning.lines.size(),
	          size_t(MEANING_BYTES / WINDOW_CELLS));
	tap(BTN_SELECT); // the mode: the list, searched again
	EXPECT_EQ(GridwiseView::mode(g), MODE_SEQUENCE);
	EXPECT_FALSE(GridwiseView::state(g).meaning.shown);
	EXPECT_EQ(window()[0], "--- Start of list ---");
}

// Every map gives the pick: the stick (its keys, or a joystick's axes and
// hat, which move as the stick on every map), A and B.
TEST_F(MeaningTest, EveryMapPicks)
{
	for (int i = 0; SHIPPED_MAPS[i]; i++) {
		SCOPED_TRACE(SHIPPED_MAPS[i]);
		KeyMap map;
		ASSERT_TRUE(shippedKeyMap(SHIPPED_MAPS[i], map));
		for (int action : {BTN_A, BTN_B})
			EXPECT_TRUE(map.bound(action)) << actionName(action);
		useKeyMap(map);
		g.showHelp();
		const std::vector<std::string> &help = GridwiseView::help(g);
		std::string b = map.label(BTN_B);
		std::string line = b +
		                   std::string(b.size() < 10 ? 10 - b.size() : 1, ' ') +
		                   "the list as it was";
		EXPECT_NE(std::find(help.begin(), help.end(), line), help.end())
		    << line;
	}
	KeyMap learned = learnedMap();
	for (int action : {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT, BTN_A, BTN_B})
		EXPECT_TRUE(learned.bound(action)) << actionName(action);
}

} // namespace
