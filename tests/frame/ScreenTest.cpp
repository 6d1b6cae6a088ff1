// Screen, Colour and Image on the dummy video driver: plotting bounds and
// transparency, colour identity and channel cut, rectangle clipping, and
// bitmaps that load, overhang the screen, or cannot be loaded at all.
#include "SdlFixture.h"
#include "frame/Image.h"

#include <algorithm>

namespace {

class ScreenTest : public ScreenFixture {
protected:
	// A 24-bit bitmap file: red inside the top-left w x h, white beyond.
	std::string bitmapFile(const std::string &name, int width, int height,
	                       int w, int h)
	{
		SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24,
		                                      0xFF0000, 0xFF00, 0xFF, 0);
		SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
		SDL_Rect r = {0, 0, Uint16(w), Uint16(h)};
		SDL_FillRect(s, &r, SDL_MapRGB(s->format, 255, 0, 0));
		std::string path = scratch(name);
		EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
		SDL_FreeSurface(s);
		return path;
	}
};

TEST_F(ScreenTest, OpensA16BitSurfaceOfTheAskedSize)
{
	EXPECT_EQ(screen->width(), 320);
	EXPECT_EQ(screen->height(), 240);
	EXPECT_EQ(screen->surface()->w, 320);
	EXPECT_EQ(screen->surface()->h, 240);
	EXPECT_EQ(screen->format()->BitsPerPixel, 16);
	screen->lock(); // needs no locking here: both must be harmless
	screen->unlock();
	screen->refresh();
}

TEST_F(ScreenTest, PutPixelStaysInsideTheSurface)
{
	struct Case {
		int x, y;
		bool lands;
	} cases[] = {
	    {0, 0, true},        {319, 239, true},   {319, 0, true},
	    {0, 239, true},      {320, 0, false},    {-1, 0, false},
	    {0, 240, false},     {0, -1, false},     {320, 240, false},
	    {-100000, 5, false}, {5, 100000, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
		screen->fillRect(0, 0, 320, 240, black);
		screen->putPixel(c.x, c.y, white);
		EXPECT_EQ(count(*screen, Uint16(white.value())), c.lands ? 1 : 0);
		if (c.lands) {
			EXPECT_EQ(pixel(*screen, c.x, c.y), white.value());
		}
	}
}

TEST_F(ScreenTest, NoColourLeavesThePixelAlone)
{
	screen->putPixel(7, 9, white);
	screen->putPixel(7, 9, NO_COLOUR);
	screen->putPixel(8, 9, NO_COLOUR);
	EXPECT_EQ(pixel(*screen, 7, 9), white.value());
	EXPECT_EQ(pixel(*screen, 8, 9), black.value());
	EXPECT_EQ(count(*screen, Uint16(black.value())), 320 * 240 - 1);
}

TEST_F(ScreenTest, ColoursCompareByValue)
{
	EXPECT_EQ(NO_COLOUR.value(), 0xFFFFFFFFu);
	EXPECT_LE(white.value(), 0xFFFFu);
	const Colour copy = white;
	struct Case {
		const char *name;
		Colour a, b;
		bool same;
	} cases[] = {
	    {"default and none", Colour(), NO_COLOUR, true},
	    {"same channels", Colour(*screen, 1, 2, 3), Colour(*screen, 1, 2, 3),
	     true},
	    {"a copy", copy, white, true},
	    {"white and none", white, NO_COLOUR, false},
	    {"white and black", white, black, false},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.a == c.b, c.same);
		EXPECT_EQ(c.a != c.b, !c.same);
	}
}

TEST_F(ScreenTest, ChannelsKeepTheirLow8Bits)
{
	const Colour red(*screen, 255, 0, 0), green(*screen, 0, 255, 0),
	    blue(*screen, 0, 0, 255);
	EXPECT_TRUE(Colour(*screen, 256 + 255, 0, 0) == red);
	EXPECT_TRUE(Colour(*screen, 0, 512 + 255, 0) == green);
	EXPECT_TRUE(Colour(*screen, 0, 0, -1) == blue);
	EXPECT_TRUE(Colour(*screen, 256, 256, 256) == black);
}

TEST_F(ScreenTest, FillRectClipsToTheScreen)
{
	struct Case {
		int x, y, w, h;
		int visible;
	} cases[] = {
	    {0, 0, 320, 240, 320 * 240}, {310, 230, 50, 50, 10 * 10},
	    {-5, -5, 10, 10, 5 * 5},     {300, 0, 100, 1, 20},
	    {320, 0, 10, 10, 0},         {0, 240, 10, 10, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message()
		             << c.x << "," << c.y << " " << c.w << "x" << c.h);
		screen->fillRect(0, 0, 320, 240, black);
		screen->fillRect(c.x, c.y, c.w, c.h, white);
		EXPECT_EQ(count(*screen, Uint16(white.value())), c.visible);
	}
}

TEST_F(ScreenTest, ImageBlitsAtItsPlace)
{
	Image image(*screen, bitmapFile("small.bmp", 20, 10, 20, 10));
	const Colour red(*screen, 255, 0, 0);
	image.blit(*screen, 100, 50);
	EXPECT_EQ(count(*screen, Uint16(red.value())), 20 * 10);
	EXPECT_EQ(pixel(*screen, 100, 50), red.value());
	EXPECT_EQ(pixel(*screen, 119, 59), red.value());
	EXPECT_EQ(pixel(*screen, 120, 59), black.value());
}

TEST_F(ScreenTest, ImageLargerThanTheScreenShowsItsTopLeft)
{
	Image image(*screen, bitmapFile("large.bmp", 400, 300, 320, 240));
	EXPECT_EQ(image.surface()->format->BitsPerPixel, 16);
	image.blit(*screen, 0, 0);
	EXPECT_EQ(count(*screen, Uint16(Colour(*screen, 255, 0, 0).value())),
	          320 * 240);
}

// Whatever went wrong, one line names the file and a black picture of the
// screen's size stands in, so the per-frame blit still covers the screen.
TEST_F(ScreenTest, UnloadableBitmapBecomesBlack)
{
	struct Case {
		const char *name;
		std::vector<unsigned char> bytes;
		bool exists;
	} cases[] = {
	    {"missing.bmp", {}, false},
	    {"empty.bmp", {}, true},
	    {"text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'}, true},
	    {"cut.bmp",
	     {'B', 'M', 0x36, 0, 4, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0},
	     true},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string path =
		    c.exists ? writeFile(c.name, c.bytes) : dir + "/" + c.name;
		::testing::internal::CaptureStderr();
		Image image(*screen, path);
		std::string err = ::testing::internal::GetCapturedStderr();
		EXPECT_NE(err.find(path), std::string::npos) << err;
		EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
		ASSERT_NE(image.surface(), nullptr);
		EXPECT_EQ(image.surface()->w, 320);
		EXPECT_EQ(image.surface()->h, 240);
		screen->fillRect(0, 0, 320, 240, white);
		image.blit(*screen, 0, 0);
		EXPECT_EQ(count(*screen, Uint16(black.value())), 320 * 240);
	}
}

// A display of another size (the dummy driver takes on the size of the last
// mode set, as a frame buffer shows its own): the picture is drawn at
// 320x240 as ever and shown centred, magnified as many whole times as the
// display holds it, the border black; at 320x240 it is drawn on the display
// itself.
TEST(ScaledScreenTest, ThePictureCentredOnADisplayOfAnotherSize)
{
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
	struct Case {
		int w, h, scale, left, top;
	} cases[] = {
	    {320, 240, 1, 0, 0},   {400, 240, 1, 40, 0},    {640, 480, 2, 0, 0},
	    {800, 480, 2, 80, 0},  {1024, 600, 2, 192, 60}, {960, 720, 3, 0, 0},
	    {320, 480, 1, 0, 120}, {642, 481, 2, 1, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
		ASSERT_NE(SDL_SetVideoMode(c.w, c.h, 16, 0), nullptr);
		Screen screen(320, 240);
		EXPECT_EQ(screen.width(), 320);
		EXPECT_EQ(screen.surface()->w, 320);
		EXPECT_EQ(screen.surface()->h, 240);
		SDL_Surface *d = screen.display();
		ASSERT_EQ(d->w, c.w);
		ASSERT_EQ(d->h, c.h);
		EXPECT_EQ(screen.surface() == d, c.w == 320 && c.h == 240);
		EXPECT_EQ(screen.scale(), c.scale);
		EXPECT_EQ(screen.left(), c.left);
		EXPECT_EQ(screen.top(), c.top);
		// A picture whose every pixel differs from its neighbours'.
		screen.lock();
		SDL_Surface *p = screen.surface();
		for (int y = 0; y < 240; y++)
			for (int x = 0; x < 320; x++)
				static_cast<Uint16 *>(p->pixels)[y * p->pitch / 2 + x] =
				    Uint16(1 + x + 320 * y);
		screen.unlock();
		screen.refresh();
		int wrong = 0;
		for (int y = 0; y < c.h; y++)
			for (int x = 0; x < c.w; x++) {
				int px = (x - c.left) / c.scale, py = (y - c.top) / c.scale;
				bool in = x >= c.left && y >= c.top && px < 320 && py < 240;
				Uint16 want = in ? Uint16(1 + px + 320 * py) : 0;
				wrong += static_cast<Uint16 *>(
				             d->pixels)[y * d->pitch / 2 + x] != want;
			}
		EXPECT_EQ(wrong, 0);
	}
	SDL_Quit();
}

// With no video mode there is nothing to draw on: say so and stop.
TEST(ScreenDeathTest, FailingVideoModeExitsWith1)
{
#ifndef TESTS_UNDER_EMULATOR // where the test cannot start itself again
	GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
	EXPECT_EXIT(
	    {
		    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
		    Screen screen(320, 240);
	    },
	    ::testing::ExitedWithCode(1), "^Unable to set video mode: .+\n$");
}

} // namespace
