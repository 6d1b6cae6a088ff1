// Colour: one pixel value in the screen's own format, or no colour at all.
// Plotting skips NO_COLOUR, which is what makes text backgrounds transparent.
// On the 16-bit screen a real colour fits in 16 bits, so all-ones (-1) can
// never be mistaken for one, white included.
#pragma once
#include <cstdint>

class Screen;

class Colour {
public:
	Colour() = default;
	// r, g and b are 8-bit channels; wider values keep their low 8 bits.
	Colour(const Screen &screen, int r, int g, int b);
	uint32_t value() const { return value_; }
	bool operator==(const Colour &o) const { return value_ == o.value_; }
	bool operator!=(const Colour &o) const { return !(*this == o); }

private:
	uint32_t value_ = 0xFFFFFFFFu;
};

extern const Colour NO_COLOUR;
