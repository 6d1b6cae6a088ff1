// Shared set-up for the frame tests: SDL on its dummy video driver, a fresh
// SDL (and so an empty event queue) for every test, a scratch directory for
// fixture files, pixel reading on the 16-bit screen, and a black screen of
// the handheld's size to draw on.
#pragma once
#include "frame/Colour.h"
#include "frame/Screen.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class SdlTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		unsetenv("WORDMILL_KEYS"); // the tests choose their own key maps
		ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0)
		    << SDL_GetError();
		char tmpl[] = "/tmp/frame-test-XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		dir = tmpl;
	}

	void TearDown() override
	{
		SDL_Quit();
		for (const std::string &f : files)
			remove(f.c_str());
		rmdir(dir.c_str());
	}

	// Writes a fixture file into the scratch directory; returns its path.
	std::string writeFile(const std::string &name,
	                      const std::vector<unsigned char> &bytes)
	{
		std::string path = dir + "/" + name;
		FILE *f = fopen(path.c_str(), "wb");
		EXPECT_NE(f, nullptr);
		if (f) {
			if (!bytes.empty())
				fwrite(bytes.data(), 1, bytes.size(), f);
			fclose(f);
		}
		files.push_back(path);
		return path;
	}

	// A path in the scratch directory that the test promises to fill.
	std::string scratch(const std::string &name)
	{
		files.push_back(dir + "/" + name);
		return files.back();
	}

	static Uint16 pixel(const Screen &s, int x, int y)
	{
		const SDL_Surface *surf = s.surface();
		return static_cast<const Uint16 *>(
		    surf->pixels)[y * surf->pitch / 2 + x];
	}

	// Number of screen pixels equal to value.
	static int count(const Screen &s, Uint16 value)
	{
		int n = 0;
		for (int y = 0; y < s.height(); y++)
			for (int x = 0; x < s.width(); x++)
				n += pixel(s, x, y) == value;
		return n;
	}

	std::string dir;
	std::vector<std::string> files;
};

// A 320x240 screen filled with black, and its black and white.
class ScreenFixture : public SdlTest {
protected:
	void SetUp() override
	{
		SdlTest::SetUp();
		screen = std::make_unique<Screen>(320, 240);
		black = Colour(*screen, 0, 0, 0);
		white = Colour(*screen, 255, 255, 255);
		screen->fillRect(0, 0, 320, 240, black);
	}

	std::unique_ptr<Screen> screen;
	Colour black, white;
};
