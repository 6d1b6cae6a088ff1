// Gridwise: the word-finder screen, the front end's one application. Its
// state is one value (ScreenState): the letter grid's cursor, the letters
// entered, the search mode, the player's settings (kept in the run folder,
// shown above the grid, where the cursor reaches them), the help text, the
// list of the latest search and the meaning of a word. Input turns buttons
// and keys into changes of it (Input.h), the runners write into it what
// the engines find (Runners.h), and drawing paints it (Drawing.h). The list
// always answers what the screen shows: a change of the mode or of a
// setting runs its search again. The frame loop is told when the picture
// changes, by comparing the state with the one last drawn, and what to
// wait for, so that nothing is done while nothing changes.
#pragma once
#include "finder/Input.h"
#include "finder/Layout.h"
#include "finder/Runners.h"
#include "finder/ScreenState.h"

#include "frame/AppInterface.h"
#include "frame/Font.h"
#include "frame/Image.h"

#include <cstdint>
#include <memory>
#include <string>

extern const char *const FONT_FILE;       // the font, in the run folder
extern const char *const BACKGROUND_FILE; // the screen's picture, there too
// A display shows a frame about this often (60 Hz, rounded up): while a
// search floods the list, its growth is drawn no more often than that.
enum { FRAME_MS = 17 };

// The frame's clock (frameTicks), which the engine runs count in.
uint32_t frameClock();

class Gridwise : public AppInterface {
public:
	Gridwise() = default;
	Gridwise(const Gridwise &) = delete;
	Gridwise &operator=(const Gridwise &) = delete;

	void init(Screen &screen) override;
	void draw(Screen &screen) override;
	void update(Controls &controls) override;
	void button(Controls &controls, int button) override
	{
		input.button(state, runners, controls, button);
	}
	void key(int sym, int character) override
	{
		input.key(state, runners, sym, character);
	}
	void keysChanged() override { showHelp(); }
	bool closeView() override { return ::closeView(state, runners); }
	int scale() override { return state.settings.scale; }
	void rescaled(int scale) override;
	bool changed() override;
	int waitDescriptor() override { return runners.waitDescriptor(); }
	int waitTime(const Controls &controls) override;

	void runSearch() { ::runSearch(state, runners); }
	// At the end of the run: the mode and the letters are kept with the
	// settings, for the next start (a file that holds them already is left
	// as it is).
	void keep();
	void showHelp() { ::showHelp(state); }
	// The window's position in the list ("1-18/4855"; ScreenState.h).
	std::string position() const { return ::position(state); }

	// The tests and the benches read the state through GridwiseView
	// (tests/finder/GridwiseView.h); the screen itself needs no getters.
	friend struct GridwiseView;

private:
	bool onlyListed() const;
	int untilFrame() const;

	std::unique_ptr<Font> font;        // what every text is drawn in
	std::unique_ptr<Image> background; // the screen's picture behind the text
	ScreenState state;                 // what the screen shows
	Runners runners{frameClock};       // the engines it asks
	Input input;                       // what the buttons and keys do
	ScreenState shown;                 // what the last draw painted
	uint32_t shownAt = 0;              // when it painted it (frameTicks)
};
