// KeyLearner: the steps, what a press does at each, and the screen's lines.
#include "frame/KeyLearner.h"
#include "frame/Colour.h"
#include "frame/Font.h"
#include "frame/Screen.h"

#include <cstdlib>

namespace {
struct Step {
	int action;
	const char *name; // as the device labels it
	bool needed;      // the program cannot be played without it
};
} // namespace

// Select and Start are needed to quit (their chord); the stick, A and B to
// play at all.
static const Step STEPS[] = {
    {BTN_UP, "Up", true},         {BTN_DOWN, "Down", true},
    {BTN_LEFT, "Left", true},     {BTN_RIGHT, "Right", true},
    {BTN_A, "A", true},           {BTN_B, "B", true},
    {BTN_SELECT, "Select", true}, {BTN_START, "Start", true},
    {BTN_X, "X", false},          {BTN_Y, "Y", false},
    {BTN_L, "L", false},          {BTN_R, "R", false},
    {BTN_VOLUP, "Vol+", false},   {BTN_VOLDOWN, "Vol-", false},
    {ACTION_QUIT, "Menu", false},
};
enum { STEP_COUNT = sizeof STEPS / sizeof STEPS[0], STEP_A = 4, STEP_B = 5 };
enum { AXES = -2, PASSED = -1 };

KeyLearner::KeyLearner()
{
	given_.reserve(STEP_COUNT);
}

// The step that got this input, or -1.
int KeyLearner::usedBy(const Input &input) const
{
	for (size_t i = 0; i < given_.size(); i++)
		if (given_[i] == input)
			return int(i);
	return -1;
}

void KeyLearner::take(const Input &input)
{
	note_.clear();
	size_t step = given_.size();
	if (step == STEP_COUNT) { // the end: keep, or start again
		if (input == given_[STEP_A])
			done_ = true;
		else if (input == given_[STEP_B])
			given_.clear();
		return;
	}
	int used = usedBy(input);
	if (used == -1) {
		given_.push_back(input);
		return;
	}
	if (used == int(step) - 1) { // the last one again: back a step
		given_.pop_back();
		// Back over the stick's steps at once when the axes gave them.
		while (!given_.empty() && given_.back().code == AXES)
			given_.pop_back();
		return;
	}
	if (used == STEP_A && !STEPS[step].needed) {
		given_.push_back(Input{false, PASSED});
		return;
	}
	note_ = std::string("That is ") + STEPS[used].name + " already";
}

// The stick's four steps at once, from the axes or the hat.
void KeyLearner::takeStick()
{
	note_.clear();
	while (given_.size() < STEP_A)
		given_.push_back(Input{true, AXES});
}

bool KeyLearner::feed(const SDL_Event &event)
{
	if (done_)
		return false;
	switch (event.type) {
	case SDL_KEYDOWN: take(Input{false, event.key.keysym.sym}); return true;
	case SDL_JOYBUTTONDOWN:
		take(Input{true, event.jbutton.button});
		return true;
	case SDL_JOYAXISMOTION:
		if (event.jaxis.axis > 1 || abs(event.jaxis.value) < 16384)
			return false;
		break;
	case SDL_JOYHATMOTION:
		if (event.jhat.value == SDL_HAT_CENTERED)
			return false;
		break;
	default: return false;
	}
	if (given_.size() >= STEP_A)
		return false;
	takeStick();
	return true;
}

KeyMap KeyLearner::map() const
{
	KeyMap map;
	map.chord = true;
	for (size_t i = 0; i < given_.size(); i++) {
		const Input &in = given_[i];
		if (in.code < 0)
			continue;
		if (in.joystick)
			map.bindJoy(in.code, STEPS[i].action);
		else
			map.bindKey(in.code, STEPS[i].action);
	}
	return map;
}

std::string KeyLearner::describe(const Input &input) const
{
	if (input.code == AXES)
		return "joystick stick";
	if (input.code == PASSED)
		return "none";
	if (input.joystick)
		return "joystick button " + std::to_string(input.code);
	return "key " + keyName(input.code);
}

std::vector<std::string> KeyLearner::lines() const
{
	std::vector<std::string> out = {"LEARNING THE BUTTONS", ""};
	size_t step = given_.size();
	if (step < STEP_COUNT) {
		out.push_back(std::string("Press the button for ") + STEPS[step].name);
		out.push_back(step ? "The last one again: back" : "");
		out.push_back(STEPS[step].needed ? "" : "None such? Press A");
	} else {
		out.push_back("A: keep these buttons");
		out.push_back("B: start again");
		out.push_back("");
	}
	out.push_back(note_);
	for (size_t i = 0; i < step; i++) {
		std::string name = STEPS[i].name;
		name.resize(7, ' ');
		out.push_back(name + describe(given_[i]));
	}
	return out;
}

// White on black, a line every 10 pixels: the 15 steps and the 6 lines
// above them fit 240.
void KeyLearner::draw(Screen &screen, const Font &font) const
{
	Colour black(screen, 0, 0, 0), white(screen, 255, 255, 255);
	screen.fillRect(0, 0, screen.width(), screen.height(), black);
	int y = 8;
	for (const std::string &line : lines()) {
		font.drawString(screen, 8, y, white, NO_COLOUR, line);
		y += 10;
	}
}
