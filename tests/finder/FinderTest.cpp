// The word-finder tests' fixture: temporary folder, assets, stand-in engine,
// button taps, frame pumping and reading text back from the screen.
#include "FinderTest.h"

#include "frame/Wait.h"

#include <SDL/SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Glyph of code c: the top row always lit (a cell holds a glyph), row r of
// 1..7 lit when bit r-1 of c is set. Column 7 of a cell thus spells c.
static void writeFont()
{
	std::ofstream out("font", std::ios::binary);
	for (int c = 32; c < 128; c++) {
		out.put((char)0xFF);
		for (int r = 1; r < 8; r++)
			out.put((char)(c >> (r - 1) & 1 ? 0xFF : 0x00));
	}
}

static void writeBackground()
{
	SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000,
	                                      0x00FF00, 0x0000FF, 0);
	SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 255));
	SDL_SaveBMP(s, "2wordmill.bmp");
	SDL_FreeSurface(s);
}

void FinderTest::SetUp()
{
	startFolder = fs::current_path();
	char name[] = "/tmp/finder-test-XXXXXX";
	ASSERT_NE(mkdtemp(name), nullptr);
	folder = name;
	fs::current_path(folder);
	writeFont();
	writeBackground();
	screen = std::make_unique<Screen>(320, 240);
	controls = std::make_unique<Controls>();
	g.init(*screen);
}

void FinderTest::TearDown()
{
	// Leave no engine behind for the next test, nor anything it started.
	if (GridwiseView::childPid(g) != -1)
		kill(-GridwiseView::childPid(g), SIGKILL);
	runUntilIdle();
	fs::current_path(startFolder);
	fs::remove_all(folder);
}

void FinderTest::tap(int button)
{
	controls->press(button);
	g.button(*controls, button);
	controls->release(button);
	g.button(*controls, button);
}

void FinderTest::tap(int button, int times)
{
	for (int i = 0; i < times; i++)
		tap(button);
}

void FinderTest::moveCursorTo(int position)
{
	int row = position / GRID_COLUMNS, col = position % GRID_COLUMNS;
	for (int i = 0;
	     i < SETTING_COUNT + GRID_ROWS && GridwiseView::cursorRow(g) != row;
	     i++)
		tap(BTN_DOWN);
	for (int i = 0; i < GRID_COLUMNS && GridwiseView::cursorCol(g) != col; i++)
		tap(BTN_RIGHT);
	ASSERT_EQ(GridwiseView::cursorRow(g) * GRID_COLUMNS +
	              GridwiseView::cursorCol(g),
	          position);
}

void FinderTest::typeLetters(const std::string &symbols)
{
	for (char s : symbols) {
		const char *at = strchr(GRID_SYMBOLS, s);
		ASSERT_TRUE(at && s) << s;
		moveCursorTo(at - GRID_SYMBOLS);
		tap(BTN_A);
	}
}

void FinderTest::setMode(int mode)
{
	for (int i = 0; i < 3 && GridwiseView::mode(g) != mode; i++)
		tap(BTN_SELECT);
	ASSERT_EQ(GridwiseView::mode(g), mode);
}

void FinderTest::setWordLimit(int limit)
{
	for (int i = 0; i < 9 && GridwiseView::settings(g).maxWords != limit; i++)
		tap(BTN_VOLUP);
	ASSERT_EQ(GridwiseView::settings(g).maxWords, limit);
}

// Written beside it and renamed over it: the old file may be held by an
// engine that is being started from it (or still runs it), and such a file
// cannot be opened for writing.
void FinderTest::writeEngine(const std::string &body)
{
	{
		std::ofstream out("wordmill.new");
		out << "#!/bin/sh\n" << body << "\n";
	}
	ASSERT_EQ(chmod("wordmill.new", 0755), 0);
	ASSERT_EQ(rename("wordmill.new", "wordmill"), 0);
}

bool FinderTest::runFramesUntil(const std::function<bool()> &done, int boundMs)
{
	return within(boundMs, done, [&] { runFrames(1); });
}

void FinderTest::runFrames(int frames)
{
	for (int i = 0; i < frames; i++) {
		waitForInput(g.waitDescriptor(), 10);
		g.update(*controls);
	}
}

void FinderTest::fillResults(int lines)
{
	writeEngine("seq -f 'line %g' 1 " + std::to_string(lines));
	tap(BTN_B);
	ASSERT_TRUE(runUntilIdle());
	ASSERT_EQ(GridwiseView::results(g).size(), (size_t)lines + 2);
}

void FinderTest::draw()
{
	screen->lock();
	g.draw(*screen);
	screen->unlock();
}

uint16_t FinderTest::pixel(int x, int y) const
{
	SDL_Surface *s = screen->surface();
	return ((const uint16_t *)s->pixels)[y * s->pitch / 2 + x];
}

uint32_t FinderTest::rgb(int r, int g, int b) const
{
	return Colour(*screen, r, g, b).value();
}

std::string FinderTest::readCells(int x, int y, uint32_t fg, int n) const
{
	std::string text;
	for (int i = 0; i < n; i++) {
		int col = x + 8 * i + 7;
		if (col >= 320 || pixel(col, y) != fg) {
			text += '?';
			continue;
		}
		int c = 0;
		for (int r = 1; r < 8; r++)
			if (pixel(col, y + r) == fg)
				c |= 1 << (r - 1);
		text += (char)c;
	}
	return text;
}

std::string FinderTest::readText(int x, int y, uint32_t fg) const
{
	std::string text;
	for (int cx = x; cx + 7 < 320 && pixel(cx + 7, y) == fg; cx += 8)
		text += readCells(cx, y, fg, 1);
	return text;
}

int FinderTest::countPixels(int x, int y, int w, int h, uint32_t colour) const
{
	int n = 0;
	for (int j = y; j < y + h; j++)
		for (int i = x; i < x + w; i++)
			n += pixel(i, j) == colour;
	return n;
}

uint32_t testNow;
uint32_t testStep;

static uint32_t testClock()
{
	uint32_t now = testNow;
	testNow += testStep;
	return now;
}

TestClock::TestClock()
{
	testStep = 0;
	frameTicks = testClock;
}

// Made by the product, not copied: a change of the help needs no change
// here (HelpTest checks what it must say).
std::vector<std::string> helpLines()
{
	Gridwise fresh;
	fresh.showHelp();
	return GridwiseView::help(fresh);
}

std::string readFile(const std::string &path)
{
	std::ifstream in(path);
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

int childState()
{
	siginfo_t info{};
	if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1)
		return errno == ECHILD ? 0 : -1;
	return info.si_pid ? 2 : 1;
}
