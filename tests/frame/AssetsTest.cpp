// The data files the build lays into the run folder: the font has a glyph
// for every printable code and no two alike (a copy-paste slip in the
// drawings shows up here) and holds the program's own letters, and the
// background loads through SDL at the screen's size and stays dark enough
// on the right for white labels.
#include "SdlFixture.h"
#include "frame/Glyphs.h"
#include "frame/Image.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace {

TEST(AssetsTest, FontHasADistinctGlyphForEveryPrintableCode)
{
	std::ifstream in(RUN_DIR "/font", std::ios::binary);
	ASSERT_TRUE(in.good());
	std::string bytes((std::istreambuf_iterator<char>(in)),
	                  std::istreambuf_iterator<char>());
	ASSERT_EQ(bytes.size(), 768u);
	EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0')) << "space is blank";
	std::set<std::string> seen;
	for (int c = 33; c <= 127; c++) {
		std::string glyph = bytes.substr((c - 32) * 8, 8);
		EXPECT_NE(glyph, std::string(8, '\0')) << "code " << c << " is blank";
		EXPECT_TRUE(seen.insert(glyph).second) << "code " << c << " repeats";
	}
}

// The letters the front end draws without a font file are the file's.
TEST(AssetsTest, TheProgramsOwnLettersAreTheFontFiles)
{
	std::ifstream in(RUN_DIR "/font", std::ios::binary);
	std::string bytes((std::istreambuf_iterator<char>(in)),
	                  std::istreambuf_iterator<char>());
	unsigned char own[GLYPH_TABLE_BYTES];
	ASSERT_TRUE(drawnGlyphs(own));
	EXPECT_EQ(bytes, std::string(reinterpret_cast<char *>(own), sizeof own));
}

// WCAG relative luminance of an 8-bit sRGB colour.
double luminance(Uint8 r, Uint8 g, Uint8 b)
{
	auto lin = [](Uint8 v) {
		double c = v / 255.0;
		return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
	};
	return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

class BitmapTest : public SdlTest {};

TEST_F(BitmapTest, BackgroundLoadsAndKeepsWhiteLabelsReadable)
{
	Screen screen(320, 240);
	::testing::internal::CaptureStderr();
	Image image(screen, RUN_DIR "/2wordmill.bmp");
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
	SDL_Surface *s = image.surface();
	ASSERT_EQ(s->w, 320);
	ASSERT_EQ(s->h, 240);
	double worst = 21;
	std::set<Uint16> colours;
	for (int y = 0; y < 240; y++) {
		for (int x = 0; x < 320; x++) {
			Uint16 p = static_cast<Uint16 *>(s->pixels)[y * s->pitch / 2 + x];
			colours.insert(p);
			if (x < 245)
				continue;
			Uint8 r, g, b;
			SDL_GetRGB(p, s->format, &r, &g, &b);
			worst = std::min(worst, 1.05 / (luminance(r, g, b) + 0.05));
		}
	}
	EXPECT_GE(worst, 7.0) << "white on the right-hand side lacks contrast";
	EXPECT_GT(colours.size(), 10u) << "a picture, not a flat fill";
}

} // namespace
