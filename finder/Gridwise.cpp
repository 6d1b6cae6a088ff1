// Gridwise: the screen's state and the frame loop's questions. Whether a
// frame is due is the state compared whole with the one last drawn; while
// a search floods the list, the lines it adds wait for the display's next
// frame. The input is in Input.cpp, the engines in Runners.cpp, the picture
// in Drawing.cpp, the help text in Help.cpp, the settings in Settings.cpp.
#include "finder/Gridwise.h"

#include "finder/Drawing.h"

#include "frame/Controls.h"
#include "frame/Screen.h"

#include <algorithm>

const char *const FONT_FILE = "font";
const char *const BACKGROUND_FILE = "2wordmill.bmp";

uint32_t frameClock()
{
	return frameTicks();
}

void Gridwise::init(Screen &screen)
{
	background = std::make_unique<Image>(screen, BACKGROUND_FILE);
	font = std::make_unique<Font>(FONT_FILE);
	Settings &settings = state.settings;
	settings = loadSettings(SETTINGS_FILE);
	state.lists = wordLists(LIST_FOLDER);
	// A list that has gone since: the searches would only fail.
	settings.list = listNamed(state.lists, settings.list);
	if (settings.list.empty())
		settings.list = DEFAULT_LIST;
	showHelp();
	// Started where its files are not: the list says so above the help (in
	// the program's own letters when the font is missing).
	std::string missing = font->found() ? "" : " font";
	if (!background->found())
		missing += " 2wordmill.bmp";
	if (!missing.empty()) {
		std::vector<std::string> lines = {"Not found in this folder:", missing,
		                                  "start 2wordmill in its own",
		                                  "folder.", ""};
		lines.insert(lines.end(), state.helpLines->begin(),
		             state.helpLines->end());
		state.helpLines =
		    std::make_shared<const std::vector<std::string>>(lines);
	}
}

void Gridwise::keep()
{
	if (loadSettings(SETTINGS_FILE) != state.settings)
		keepSettings(state);
}

static_assert((int)SCALE_MOST == (int)MAX_SCALE && AUTO_SCALE == 0,
              "a settings file keeps every scale the frame knows");

void Gridwise::rescaled(int scale)
{
	// Full screen and back is no choice of scale, and a desktop larger than
	// the file can say is kept as the largest it can.
	state.settings.scale = std::min(std::max(scale, 1), (int)SCALE_MOST);
	keepSettings(state);
}

void Gridwise::update(Controls &controls)
{
	runners.step(state);
	input.repeat(state, controls);
}

void Gridwise::draw(Screen &screen)
{
	drawScreen(screen, *font, *background, state, runners.list());
	shown = state;
	shownAt = frameTicks();
}

// Whether the state differs from the one last drawn only in what a search
// has listed since.
bool Gridwise::onlyListed() const
{
	return state.sameButGrowth(shown);
}

// A search that floods the list would have a frame drawn on every turn of
// the loop, faster than any display shows them: the lines it lists wait
// for the display's next frame (FRAME_MS after the last), while whatever
// the player does, and the end of the list, are drawn at once.
bool Gridwise::changed()
{
	return state != shown &&
	       (uint32_t(frameTicks() - shownAt) >= FRAME_MS || !onlyListed());
}

// The ms until lines listed since the last frame are drawn; -1 when there
// are none.
int Gridwise::untilFrame() const
{
	if (state == shown || !onlyListed())
		return -1;
	uint32_t since = frameTicks() - shownAt;
	return since >= FRAME_MS ? 0 : int(FRAME_MS - since);
}

// Until the next repeat of a held L or R; else until input comes. While an
// engine runs, also until its next check, and until the frame that shows
// the lines listed since the last.
int Gridwise::waitTime(const Controls &controls)
{
	int wait = -1;
	for (int until : {controls.untilRepeat(BTN_L), controls.untilRepeat(BTN_R),
	                  runners.checkIn(), untilFrame()})
		if (until != -1 && (wait == -1 || until < wait))
			wait = until;
	return wait;
}
