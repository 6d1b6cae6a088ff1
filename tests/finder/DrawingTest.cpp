// The word-finder picture, read back from the screen's pixels: background
// and panels at their coordinates, the help from the window's top, the
// result lines from the scroll offset, the entered letters, the mode line,
// the labels and the grid of each mode, and the red cursor cell (which shows
// only on a drawn cell).
#include "FinderTest.h"
#include "frame/Font.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DrawingTest : public FinderTest {
protected:
	void SetUp() override
	{
		FinderTest::SetUp();
		white = rgb(255, 255, 255);
		black = rgb(0, 0, 0);
		red = rgb(255, 0, 0);
		blue = rgb(0, 0, 255);
	}
	uint32_t white = 0, black = 0, red = 0, blue = 0;
};

TEST_F(DrawingTest, BackgroundAndPanels)
{
	draw();
	struct Panel {
		int x, y, w, h;
	} panels[] = {
	    {5, 5, 170, 15},
	    {5, 30, 240, 190},
	    {5, 225, 240, 15},
	};
	for (const Panel &p : panels) {
		// The corners inside, the pixels just outside.
		EXPECT_EQ(pixel(p.x, p.y), white);
		EXPECT_EQ(pixel(p.x + p.w - 1, p.y + p.h - 1), white);
		EXPECT_EQ(pixel(p.x - 1, p.y), blue);
		EXPECT_EQ(pixel(p.x + p.w, p.y + p.h - 1), blue);
		EXPECT_EQ(pixel(p.x, p.y - 1), blue);
	}
	EXPECT_EQ(pixel(0, 0), blue);
	EXPECT_EQ(pixel(319, 0), blue);
	EXPECT_EQ(pixel(5, 222), blue); // between result window and mode box
}

TEST_F(DrawingTest, HelpFillsTheWindowFromItsTop)
{
	draw();
	std::vector<std::string> help = helpLines();
	for (int j = 0; j < VISIBLE_LINES; j++)
		EXPECT_EQ(readText(10, 30 + 10 * j, black), help[j]) << "row " << j;
}

// Started where its files are not, the front end says so at the top of the
// list, in the program's own letters when the font is missing too.
TEST_F(DrawingTest, WithoutItsFilesTheWindowSaysSo)
{
	struct Case {
		bool font, picture; // left in the folder
		std::string missing;
	} cases[] = {
	    {false, false, " font 2wordmill.bmp"},
	    {false, true, " font"},
	    {true, false, " 2wordmill.bmp"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.missing);
		TearDown();
		SetUp();
		if (!c.font)
			unlink(FONT_FILE);
		if (!c.picture)
			unlink(BACKGROUND_FILE);
		::testing::internal::CaptureStderr();
		Gridwise lost;
		lost.init(*screen);
		std::string said = ::testing::internal::GetCapturedStderr();
		EXPECT_EQ(std::count(said.begin(), said.end(), '\n'),
		          2 - c.font - c.picture)
		    << said;
		const std::vector<std::string> &list = GridwiseView::help(lost);
		ASSERT_GT(list.size(), 4u);
		EXPECT_EQ(list[0], "Not found in this folder:");
		EXPECT_EQ(list[1], c.missing);
		EXPECT_EQ(list[4], "");
		EXPECT_EQ(std::vector<std::string>(list.begin() + 5, list.end()),
		          helpLines());
		// The first line as the letters of the font in use draw it.
		screen->lock();
		lost.draw(*screen);
		screen->unlock();
		std::vector<uint16_t> shown, drawn;
		for (int y = 30; y < 38; y++)
			for (int x = 10; x < 240; x++)
				shown.push_back(pixel(x, y));
		screen->fillRect(10, 30, 230, 8, Colour(*screen, 255, 255, 255));
		::testing::internal::CaptureStderr();
		Font letters(c.font ? FONT_FILE : "no such font");
		::testing::internal::GetCapturedStderr();
		screen->lock();
		letters.drawString(*screen, 10, 30, Colour(*screen, 0, 0, 0), NO_COLOUR,
		                   list[0]);
		screen->unlock();
		for (int y = 30; y < 38; y++)
			for (int x = 10; x < 240; x++)
				drawn.push_back(pixel(x, y));
		EXPECT_EQ(shown, drawn);
		EXPECT_GT(std::count(shown.begin(), shown.end(), black), 50);
	}
}

TEST_F(DrawingTest, NineteenLinesFromTheScrollOffset)
{
	fillResults(23);
	tap(BTN_R, 6);
	draw();
	const std::vector<std::string> &list = GridwiseView::results(g);
	for (int j = 0; j < VISIBLE_LINES; j++)
		EXPECT_EQ(readText(10, 30 + 10 * j, black), list[6 + j]) << "row " << j;
	EXPECT_EQ(list[24], END_MARKER);

	// A short list leaves the window white below it.
	fillResults(3);
	draw();
	EXPECT_EQ(readText(10, 70, black), END_MARKER);
	EXPECT_EQ(countPixels(5, 80, 240, 140, white), 240 * 140);
}

// Below "< Delete": nothing before the first search, the count with "..."
// while a search runs, the count alone once it ended; nothing over the
// help. changed() tells every one of these pictures from the one before.
TEST_F(DrawingTest, LineCountOfTheSearchAndWhetherItRuns)
{
	draw();
	EXPECT_FALSE(g.changed());
	EXPECT_EQ(readText(250, 200, white), "");
	writeEngine("echo one; echo two\nwhile [ ! -e go ]; do sleep 0.01; done");
	tap(BTN_B);
	EXPECT_TRUE(g.changed());
	ASSERT_TRUE(
	    runFramesUntil([&] { return GridwiseView::results(g).size() == 3; }));
	draw();
	EXPECT_EQ(readText(250, 200, white), "2...");
	EXPECT_FALSE(g.changed());
	tap(BTN_Y);
	EXPECT_TRUE(g.changed());
	draw();
	EXPECT_EQ(readText(250, 200, white), "");
	{
		std::ofstream go("go");
	}
	ASSERT_TRUE(runUntilIdle());
	EXPECT_TRUE(g.changed());
	draw();
	EXPECT_EQ(readText(250, 200, white), "");
	EXPECT_FALSE(g.changed());
	tap(BTN_Y); // the list again, with its count
	EXPECT_TRUE(g.changed());
	draw();
	EXPECT_EQ(readText(250, 200, white), "2");
	EXPECT_EQ(readText(10, 30, black), START_MARKER);
}

// 29 cells fit the white window. A longer line keeps 28 and ends in a red
// ">", so that a player sees there is more; nothing is drawn past the window,
// over the grid or the count.
TEST_F(DrawingTest, LongLinesEndAtTheWindowWithAMark)
{
	const std::string longLine(60, 'w'), fits(29, 'f'), oneMore(30, 'o');
	writeEngine("i=0; while [ $i -lt 20 ]; do echo " + longLine +
	            "; i=$((i+1)); done; echo " + fits + "; echo " + oneMore);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	tap(BTN_R, 4);    // rows 17 and 18 hold the last two lines
	moveCursorTo(29); // on the blank, the grid's only red
	draw();
	for (int j = 0; j < 17; j++) {
		int y = 30 + 10 * j;
		EXPECT_EQ(readText(10, y, black), std::string(28, 'w')) << "row " << j;
		EXPECT_EQ(readCells(234, y, red, 1), ">") << "row " << j;
	}
	EXPECT_EQ(readText(10, 200, black), fits);
	EXPECT_EQ(countPixels(234, 200, 8, 8, red), 0);
	EXPECT_EQ(readText(10, 210, black), std::string(28, 'o'));
	EXPECT_EQ(readCells(234, 210, red, 1), ">");
	EXPECT_EQ(countPixels(245, 30, 75, 190, black), 0);
	EXPECT_EQ(countPixels(245, 30, 75, 190, red),
	          countPixels(290, 170, 8, 8, red));
	EXPECT_EQ(countPixels(290, 170, 8, 8, red), 8);
	EXPECT_EQ(readText(250, 200, white), "22");
	for (int i = 0; i < 29; i++)
		EXPECT_EQ(readCells(250 + 10 * (i % 5), 120 + 10 * (i / 5), white, 1),
		          std::string(1, GRID_SYMBOLS[i]));
}

TEST_F(DrawingTest, EnteredLettersAndModeLine)
{
	typeLetters("abcdefghijklmnopqrst");
	draw();
	EXPECT_EQ(readText(10, 10, black), "abcdefghijklmnopqrst");
	EXPECT_EQ(pixel(169, 10), black); // the 20th cell ends inside the box
	EXPECT_EQ(pixel(170, 10), white);

	const char *names[] = {"Anagrams", "Look up word",
	                       "Find words in sequence"};
	for (int mode : {MODE_ANAGRAMS, MODE_LOOKUP, MODE_SEQUENCE}) {
		setMode(mode);
		draw();
		EXPECT_EQ(readCells(5, 230, black, 5), "Mode:");
		EXPECT_EQ(readText(50, 230, black), names[mode]);
	}
}

TEST_F(DrawingTest, LabelsAndGridOfEachMode)
{
	struct Case {
		int mode;
		std::vector<std::string> labels; // at y = 210, 220, 230
		bool wildcards;                  // cells 27 and 28 drawn
	} cases[] = {
	    {MODE_LOOKUP, {"Wildcard", "+ Single", "* Any"}, true},
	    {MODE_ANAGRAMS, {"Max", "words: 3", ""}, false},
	    {MODE_SEQUENCE, {"", "", ""}, false},
	};
	setWordLimit(3);
	tap(BTN_UP); // on the last setting: no red cell in the way
	for (const Case &c : cases) {
		setMode(c.mode);
		draw();
		EXPECT_EQ(readText(250, 190, white), "< Delete");
		for (int k = 0; k < 3; k++)
			EXPECT_EQ(readText(250, 210 + 10 * k, white), c.labels[k])
			    << "mode " << c.mode << " label " << k;
		EXPECT_EQ(countPixels(250, 200, 70, 10, white), 0);
		for (int i = 0; i < 30; i++) {
			int x = 250 + 10 * (i % 5), y = 120 + 10 * (i / 5);
			if (c.wildcards || (i != 27 && i != 28))
				EXPECT_EQ(readCells(x, y, white, 1),
				          std::string(1, GRID_SYMBOLS[i]))
				    << "mode " << c.mode << " cell " << i;
			else
				EXPECT_EQ(countPixels(x, y, 8, 8, white), 0)
				    << "mode " << c.mode << " cell " << i;
		}
	}
}

TEST_F(DrawingTest, CursorCellIsRedOnlyOnADrawnCell)
{
	struct Case {
		int mode, position, redPixels;
	} cases[] = {
	    // A glyph's unlit rows show the red: 'a' (97) lights rows 0, 1, 6
	    // and 7, '+' (43) rows 0, 1, 2, 4, 6, '*' (42) rows 0, 2, 4, 6, '?'
	    // (63) all but row 7.
	    {MODE_LOOKUP, 0, 32},  {MODE_ANAGRAMS, 0, 32}, {MODE_LOOKUP, 27, 24},
	    {MODE_LOOKUP, 28, 32}, {MODE_ANAGRAMS, 27, 0}, {MODE_SEQUENCE, 28, 0},
	    {MODE_LOOKUP, 29, 8},  {MODE_ANAGRAMS, 29, 8},
	};
	for (const Case &c : cases) {
		setMode(c.mode);
		moveCursorTo(c.position);
		draw();
		int x = 250 + 10 * (c.position % 5), y = 120 + 10 * (c.position / 5);
		EXPECT_EQ(countPixels(0, 0, 320, 240, red), c.redPixels)
		    << "mode " << c.mode << " cursor " << c.position;
		if (c.redPixels) {
			EXPECT_EQ(countPixels(x, y, 8, 8, red), c.redPixels);
		}
	}
}

// The letters a blank stood for are red: in a word of -s, and over the
// whole line of -a, each letter taken from the rack while it lasts; a
// look-up's "?" is no tile, and -P's points column is passed over.
TEST_F(DrawingTest, BlankLettersAreRed)
{
	writeEngine("case \"$*\" in\n"
	            "*-a*) echo '0    act a ';;\n"
	            "*-P*) echo '7    abet';;\n"
	            "*) printf 'abet\\nAbe\\nrest\\nInvalid (?)\\n';;\n"
	            "esac");
	auto redCells = [&](int row) {
		std::string cells;
		for (int c = 0; c < 29; c++)
			if (countPixels(10 + 8 * c, 30 + 10 * row, 8, 8, red))
				cells += std::to_string(c);
		return cells;
	};
	typeLetters("aeinrst?");
	setMode(MODE_SEQUENCE);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	draw();
	EXPECT_EQ(redCells(1), "1"); // abet: the b
	EXPECT_EQ(redCells(2), "1"); // Abe
	EXPECT_EQ(redCells(3), "");  // rest: all from the rack
	EXPECT_EQ(redCells(4), "");  // no word
	tap(BTN_X);
	typeLetters("cat?");
	setMode(MODE_ANAGRAMS);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	draw();
	EXPECT_EQ(readCells(10, 40, black, 5), "act ?");
	EXPECT_EQ(redCells(1), "4"); // the second a
	setMode(MODE_LOOKUP);
	ASSERT_TRUE(runUntilIdle());
	draw();
	EXPECT_EQ(redCells(1), ""); // a look-up's ? stands for no tile
	// Points: the order's third value.
	tap(BTN_X);
	typeLetters("aeinrst?");
	setMode(MODE_SEQUENCE);
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	while (GridwiseView::cursorRow(g) != SETTING_ORDER - SETTING_COUNT)
		tap(BTN_UP);
	tap(BTN_A, 2);
	ASSERT_TRUE(runUntilIdle());
	draw();
	EXPECT_EQ(readCells(10, 40, black, 9), "7    a?et");
	EXPECT_EQ(redCells(1), "6");
}

// An empty list says why in one line below it: the first setting whose
// absence finds a word, found by running the search without it, or "No
// words".
TEST_F(DrawingTest, AnEmptyListSaysWhy)
{
	mkdir(".dictionary", 0755);
	for (const char *name : {"DICTIONARY", "LARGE"})
		std::ofstream(std::string(".dictionary/") + name) << "cat\n";
	struct Case {
		std::string hides; // the option the stand-in finds nothing with
		int setting, taps;
		std::string reason;
	} cases[] = {
	    {"-m", SETTING_MIN_LENGTH, 2, "Min 3 hides shorter words"},
	    {"-n", SETTING_NAMES, 1, "No names hides names"},
	    {"-H", SETTING_HIDE, 1, "Family hides its words"},
	    {"-d", SETTING_LIST, 1, "not in LARGE: try DICTIONARY"},
	    {"-L", SETTING_ORDER, 1, "No words"}, // no setting hides: the order
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.reason);
		writeEngine("for a; do [ \"$a\" = " + c.hides +
		            " ] && exit 0; done; echo qi");
		tap(BTN_B);
		ASSERT_TRUE(runUntilIdle());
		EXPECT_EQ(GridwiseView::lineCount(g), 1);
		while (GridwiseView::cursorRow(g) != c.setting - SETTING_COUNT)
			tap(BTN_UP);
		tap(BTN_A, c.taps); // runs the search again, with the setting
		ASSERT_TRUE(runFramesUntil([&] {
			return idle() && !GridwiseView::probing(g) &&
			       !GridwiseView::emptyReason(g).empty();
		}));
		EXPECT_EQ(GridwiseView::emptyReason(g), c.reason);
		draw();
		EXPECT_EQ(readText(10, 30, black), START_MARKER);
		EXPECT_EQ(readText(10, 40, black), END_MARKER);
		EXPECT_EQ(readText(10, 50, black), c.reason);
		EXPECT_EQ(readText(250, 200, white), "0");
		EXPECT_EQ(g.position(), "");
		std::remove(SETTINGS_FILE);
		g.init(*screen);
	}
}

// Words that two settings hide together: the reason names both. A reason
// longer than the window ends in a red ">", as a long line does.
TEST_F(DrawingTest, AReasonNamesEverySettingThatHidesAndEndsInAMarkWhenCut)
{
	mkdir(".dictionary", 0755);
	for (const char *name : {"DICTIONARY", "LARGE", "LONGER-LIST-NAME"})
		std::ofstream(std::string(".dictionary/") + name) << "wop\n";
	// Neither Family (-H) nor a least length (-m) alone lets "wop" out.
	writeEngine("for a; do case $a in -H|-m) exit 0;; esac; done; echo wop");
	while (GridwiseView::cursorRow(g) != SETTING_HIDE - SETTING_COUNT)
		tap(BTN_UP);
	tap(BTN_A); // Family
	tap(BTN_DOWN);
	tap(BTN_A, 3); // Min 4
	tap(BTN_B);
	ASSERT_TRUE(runFramesUntil([&] {
		return idle() && !GridwiseView::probing(g) &&
		       GridwiseView::emptyReason(g) != "No words";
	}));
	draw();
	EXPECT_EQ(readText(10, 50, black), "Min 4 and Family hide them");

	// Only the list hides it; the reason names it and the list it is in.
	writeEngine("for a; do [ \"$a\" = .dictionary/LONGER-LIST-NAME ] && "
	            "exit 0; done; echo wop");
	tap(BTN_UP);
	tap(BTN_A); // Any word
	tap(BTN_DOWN);
	tap(BTN_RIGHT, 6); // Min 1
	tap(BTN_DOWN, 3);
	tap(BTN_A, 2); // the list LONGER-LIST-NAME
	ASSERT_EQ(GridwiseView::settings(g), [] {
		Settings s;
		s.list = "LONGER-LIST-NAME";
		return s;
	}());
	ASSERT_TRUE(runFramesUntil([&] {
		return idle() && !GridwiseView::probing(g) &&
		       GridwiseView::emptyReason(g) != "No words";
	}));
	std::string reason = "not in LONGER-LIST-NAME: try DICTIONARY";
	EXPECT_EQ(GridwiseView::emptyReason(g), reason);
	draw();
	EXPECT_EQ(readCells(10, 50, black, 28), reason.substr(0, 28));
	EXPECT_EQ(readCells(10 + 8 * 28, 50, red, 1), ">");
}

// A word list's name longer than its rows hold ends in its number among the
// folder's lists and a ">", so that two names alike as far as the rows go
// still look different.
TEST_F(DrawingTest, TwoListNamesNeverLookTheSame)
{
	mkdir(".dictionary", 0755);
	const std::string stem(44, 'n');
	for (const std::string &name : {stem + "1", stem + "2"})
		std::ofstream(".dictionary/" + name) << "word\n";
	while (GridwiseView::cursorRow(g) != SETTING_LIST - SETTING_COUNT)
		tap(BTN_UP);
	auto shown = [&] {
		draw();
		std::string rows;
		for (int r = 0; r < 5; r++)
			rows += readCells(250, 70 + 10 * r, white, 8);
		return rows;
	};
	tap(BTN_A);
	ASSERT_EQ(GridwiseView::settings(g).list, stem + "1");
	std::string first = shown();
	tap(BTN_A);
	ASSERT_EQ(GridwiseView::settings(g).list, stem + "2");
	std::string second = shown();
	EXPECT_EQ(first, std::string(37, 'n') + "~2>");
	EXPECT_EQ(second, std::string(37, 'n') + "~3>");
}

// A reason a probe finds after the empty list has been drawn is drawn at
// once: the frame loop is told the picture changed, though no line was
// listed and the clock stands still.
TEST_F(DrawingTest, AReasonFoundLateIsDrawnAtOnce)
{
	TestClock clock; // stands still: no frame falls due by the clock
	writeEngine("for a; do [ \"$a\" = -n ] && exit 0; done\n"
	            "while [ ! -e go ]; do sleep 0.01; done\n"
	            "echo qi");
	while (GridwiseView::cursorRow(g) != SETTING_NAMES - SETTING_COUNT)
		tap(BTN_UP);
	tap(BTN_A); // No names
	tap(BTN_B); // finds nothing; its probe, with names, waits
	ASSERT_TRUE(runFramesUntil(
	    [&] { return idle() && GridwiseView::emptyReason(g) == "No words"; }));
	draw();
	EXPECT_EQ(readText(10, 50, black), "No words");
	EXPECT_TRUE(GridwiseView::probing(g));
	EXPECT_FALSE(g.changed());
	{
		std::ofstream go("go");
	}
	ASSERT_TRUE(runFramesUntil([&] { return !GridwiseView::probing(g); }));
	EXPECT_EQ(GridwiseView::emptyReason(g), "No names hides names");
	EXPECT_TRUE(g.changed());
	draw();
	EXPECT_EQ(readText(10, 50, black), "No names hides names");
	EXPECT_FALSE(g.changed());
}

// The start marker names the letters searched when the box holds others;
// the word limit's wrap is marked until the next button.
TEST_F(DrawingTest, WhatTheListWasSearchedWithAndTheLimitsWrap)
{
	writeEngine("echo word");
	typeLetters("ab");
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	draw();
	EXPECT_EQ(readText(10, 30, black), START_MARKER);
	tap(BTN_X);
	draw();
	EXPECT_EQ(readText(10, 30, black), "--- Searched \"ab\" ---");

	setMode(MODE_ANAGRAMS);
	setWordLimit(9);
	draw();
	EXPECT_EQ(countPixels(250, 210, 70, 8, red), 0);
	tap(BTN_VOLUP);
	draw();
	EXPECT_EQ(readText(250, 220, white), "words: 1");
	EXPECT_EQ(readCells(282, 210, red, 4), "wrap");
	tap(BTN_VOLUP);
	draw();
	EXPECT_EQ(countPixels(250, 210, 70, 8, red), 0);
	tap(BTN_VOLDOWN, 2);
	draw();
	EXPECT_EQ(readText(250, 220, white), "words: 9");
	EXPECT_EQ(readCells(282, 210, red, 4), "wrap");
}

} // namespace
