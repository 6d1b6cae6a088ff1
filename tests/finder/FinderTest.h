// Shared set-up of the word-finder tests. SDL runs on its dummy video driver
// (see main.cpp). Every test gets a fresh temporary current folder holding
// the two assets Gridwise::init loads: a "font" whose glyphs spell out their
// own character code, so text can be read back from the screen's pixels, and
// a plain blue "2wordmill.bmp". A stand-in `wordmill` shell script can be put
// beside them. Buttons go through a real Controls, pressed and released the
// way the frame loop does it.
#pragma once
#include "GridwiseView.h"
#include "OpenDescriptors.h"
#include "Within.h"
#include "frame/Colour.h"
#include "frame/Controls.h"
#include "frame/Screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FinderTest : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// A press and its release, as the frame loop reports them.
	void tap(int button);
	void tap(int button, int times);
	void moveCursorTo(int position);
	void typeLetters(const std::string &symbols);
	void setMode(int mode);
	void setWordLimit(int limit);

	// The stand-in engine: a /bin/sh script with this body, put in place
	// of the old one whatever still runs that.
	void writeEngine(const std::string &body);
	// Runs frames (update) until `done` holds; false if it never did within
	// `boundMs` (Within.h). Each frame first waits for output as the frame
	// loop does, for at most 10 ms.
	bool runFramesUntil(const std::function<bool()> &done,
	                    int boundMs = PATIENCE_MS);
	// Runs this many frames, each as above: what they do is under test.
	void runFrames(int frames);
	bool runUntilIdle()
	{
		return runFramesUntil([&] { return idle(); });
	}
	bool idle() const
	{
		return GridwiseView::readFd(g) == -1 && GridwiseView::childPid(g) == -1;
	}
	// A finished search of `lines` ("line 1" ...), for a list of lines + 2.
	void fillResults(int lines);

	// Draws the whole picture as the frame loop does, between lock and
	// unlock.
	void draw();

	// Screen access.
	uint16_t pixel(int x, int y) const;
	uint32_t rgb(int r, int g, int b) const;
	// Reads n character cells of the test font drawn in colour fg at (x, y);
	// a cell that holds no glyph in fg reads as '?'.
	std::string readCells(int x, int y, uint32_t fg, int n) const;
	// Reads cells from (x, y) on until one holds no glyph or the screen ends.
	std::string readText(int x, int y, uint32_t fg) const;
	int countPixels(int x, int y, int w, int h, uint32_t colour) const;

	std::string folder;
	std::string startFolder;
	std::unique_ptr<Screen> screen;
	std::unique_ptr<Controls> controls;
	Gridwise g;
};

// The clock of the frame (Controls, the reader's budget) while a TestClock
// lives: testNow, which moves on by testStep ms at every reading.
extern uint32_t testNow;
extern uint32_t testStep;
struct TestClock {
	uint32_t (*saved)() = frameTicks;
	TestClock();
	~TestClock() { frameTicks = saved; }
};

// The help for the key map in use, as a fresh Gridwise shows it.
std::vector<std::string> helpLines();
std::string readFile(const std::string &path);
// Children of this process, ended or not: 0 none, 1 some running, 2 one
// ended and waiting to be reaped (-1 when the question fails). None is
// reaped by asking.
int childState();
