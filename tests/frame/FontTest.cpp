// Font: the glyph layout (row order, bit 7 leftmost, code 32 first and 127
// last), transparency of either colour, the right-edge cut and the clipping
// at the other edges, codes outside 32..127, and font files that are
// missing (the program's own letters stand in) or short.
#include "frame/Font.h"
#include "SdlFixture.h"
#include "frame/Glyphs.h"

#include <algorithm>

namespace {

class FontTest : public ScreenFixture {
protected:
	void SetUp() override
	{
		ScreenFixture::SetUp();
		red = Colour(*screen, 255, 0, 0);
	}

	// A font whose every glyph is a solid block.
	Font blockFont()
	{
		return Font(writeFile("block", std::vector<unsigned char>(768, 0xFF)));
	}

	// The 8x8 cell at (x, y) as rows of '#' (white), 'r' (red), '.' (black).
	std::vector<std::string> cell(int x, int y)
	{
		std::vector<std::string> rows;
		for (int r = 0; r < 8; r++) {
			std::string row;
			for (int k = 0; k < 8; k++) {
				Uint16 p = pixel(*screen, x + k, y + r);
				row += p == white.value() ? '#' : p == red.value() ? 'r' : '.';
			}
			rows.push_back(row);
		}
		return rows;
	}

	Colour red;
};

TEST_F(FontTest, GlyphLayout)
{
	std::vector<unsigned char> bytes(768, 0);
	for (int r = 0; r < 8; r++) {
		bytes[(65 - 32) * 8 + r] = 0x80 >> r; // 'A': a diagonal from top left
		bytes[127 * 8 - 256 + r] = 0x01;      // 127: the last 8 bytes
	}
	bytes[0] = 0xF0; // space: top row, left half
	Font font(writeFile("font", bytes));
	const std::vector<std::string> diagonal = {
	    "#rrrrrrr", "r#rrrrrr", "rr#rrrrr", "rrr#rrrr",
	    "rrrr#rrr", "rrrrr#rr", "rrrrrr#r", "rrrrrrr#"};
	font.drawChar(*screen, 0, 0, white, red, 'A');
	EXPECT_EQ(cell(0, 0), diagonal);
	font.drawChar(*screen, 16, 0, white, red, 127);
	EXPECT_EQ(cell(16, 0), std::vector<std::string>(8, "rrrrrrr#"));
	font.drawChar(*screen, 32, 0, white, red, ' ');
	std::vector<std::string> space(8, "rrrrrrrr");
	space[0] = "####rrrr";
	EXPECT_EQ(cell(32, 0), space);
}

TEST_F(FontTest, EitherColourMayBeTransparent)
{
	std::vector<unsigned char> bytes(768, 0);
	bytes[('B' - 32) * 8 + 3] = 0x81;
	Font font(writeFile("font", bytes));
	std::vector<std::string> unlit(8, "........"), lit(8, "rrrrrrrr");
	unlit[3] = "#......#";
	lit[3] = ".rrrrrr.";
	font.drawChar(*screen, 0, 0, white, NO_COLOUR, 'B');
	EXPECT_EQ(cell(0, 0), unlit);
	font.drawChar(*screen, 8, 0, NO_COLOUR, red, 'B');
	EXPECT_EQ(cell(8, 0), lit);
}

// Solid blocks on black: the white area must be exactly the kept cells,
// clipped to the screen.
TEST_F(FontTest, StringCutAndClip)
{
	struct Case {
		int x, y, length;
		int left, top, right, bottom; // white area, right/bottom exclusive
	} cases[] = {
	    {0, 0, 40, 0, 0, 320, 8}, // exactly to the edge: whole
	    {0, 0, 41, 0, 0, 320, 8}, // one too many: the first 40
	    {10, 0, 38, 10, 0, 314, 8},
	    {10, 0, 41, 10, 0, 314, 8},  // (320 - 10) / 8 = 38 kept
	    {312, 0, 1, 312, 0, 320, 8}, // ends at the edge: kept
	    {313, 0, 1, 0, 0, 0, 0},     // would cross it: none kept
	    {316, 0, 3, 0, 0, 0, 0},
	    {319, 0, 1, 0, 0, 0, 0},
	    {320, 0, 1, 0, 0, 0, 0},
	    {400, 0, 5, 0, 0, 0, 0},      // past the edge: nothing
	    {0, 236, 2, 0, 236, 16, 240}, // the top 4 rows
	    {0, -4, 2, 0, 0, 16, 4},      // the bottom 4 rows
	    {-4, 0, 3, 0, 0, 20, 8},      // the right half of the first cell
	    {100, 100, 0, 0, 0, 0, 0},
	};
	Font font = blockFont();
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message()
		             << c.length << " chars at " << c.x << "," << c.y);
		screen->fillRect(0, 0, 320, 240, black);
		std::string text(c.length, 'W');
		font.drawString(*screen, c.x, c.y, white, NO_COLOUR, text);
		EXPECT_EQ(text, std::string(c.length, 'W'));
		int area = (c.right - c.left) * (c.bottom - c.top);
		EXPECT_EQ(count(*screen, Uint16(white.value())), area);
		if (area > 0) {
			EXPECT_EQ(pixel(*screen, c.left, c.top), white.value());
			EXPECT_EQ(pixel(*screen, c.right - 1, c.bottom - 1), white.value());
		}
	}
}

// Codes outside 32..127 paint nothing, not even the background, and still
// take their 8 pixels.
TEST_F(FontTest, CodesOutsideTheFontDrawNothing)
{
	Font font = blockFont();
	for (int c : {-1, 0, 31, 128, 255, 256, 1000})
		font.drawChar(*screen, 0, 0, white, red, c);
	EXPECT_EQ(count(*screen, Uint16(black.value())), 320 * 240);

	font.drawString(*screen, 0, 0, white, red, "\x1f!\x80\xff~\x7f");
	const char expect[] = {'.', '#', '.', '.', '#', '#'};
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(cell(8 * i, 0),
		          std::vector<std::string>(8, std::string(8, expect[i])))
		    << "cell " << i;
	EXPECT_EQ(count(*screen, Uint16(white.value())), 3 * 64);
}

// A file that cannot be opened leaves the program's own letters; the glyphs
// a short file does not supply are blank; one line names the file.
TEST_F(FontTest, MissingOrShortFile)
{
	unsigned char own[GLYPH_TABLE_BYTES];
	ASSERT_TRUE(drawnGlyphs(own));
	// The rows of the glyph of code c in `table`, as cell() reads them.
	auto rows = [](const unsigned char *table, int c) {
		std::vector<std::string> rows;
		for (int r = 0; r < 8; r++) {
			std::string row;
			for (int k = 0; k < 8; k++)
				row += table[(c - 32) * 8 + r] & 0x80 >> k ? '#' : 'r';
			rows.push_back(row);
		}
		return rows;
	};
	struct Case {
		const char *name;
		int size; // -1: no file
		int litRowsOfComma;
	} cases[] = {
	    {"none", -1, 0},   {"empty", 0, 0},
	    {"short", 100, 4}, // ',' (44) is glyph 12: bytes 96..103
	    {"full", 768, 8},  {"long", 800, 8},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string path =
		    c.size < 0
		        ? dir + "/" + c.name
		        : writeFile(c.name, std::vector<unsigned char>(c.size, 0xFF));
		::testing::internal::CaptureStderr();
		Font font(path);
		std::string err = ::testing::internal::GetCapturedStderr();
		EXPECT_EQ(font.found(), c.size >= 0);
		if (c.size < 768) {
			EXPECT_NE(err.find(path), std::string::npos) << err;
			EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
		} else {
			EXPECT_EQ(err, "");
		}
		font.drawChar(*screen, 0, 0, white, red, ',');
		font.drawChar(*screen, 0, 8, white, red, 127);
		if (c.size < 0) {
			EXPECT_EQ(cell(0, 0), rows(own, ','));
			EXPECT_EQ(cell(0, 8), rows(own, 127));
			continue;
		}
		std::vector<std::string> expect(8, "rrrrrrrr");
		for (int r = 0; r < c.litRowsOfComma; r++)
			expect[r] = "########";
		EXPECT_EQ(cell(0, 0), expect);
		EXPECT_EQ(cell(0, 8), std::vector<std::string>(
		                          8, c.size >= 768 ? "########" : "rrrrrrrr"));
	}
}

} // namespace
