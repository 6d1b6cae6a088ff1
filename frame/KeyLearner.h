// KeyLearner: the screen that learns a device's buttons, for a handheld no
// shipped map knows. It asks for each action in turn ("Press the button
// for A"), lists what it got, and lets a wrong press be undone: the button
// given last, pressed again, goes back a step. A button the device lacks
// (X, Y, L, R, the volume and the menu key) is passed over with A. At the
// end A keeps the buttons and B starts again. A stick that is the
// joystick's axes or hat, moved on a direction's step, gives the stick (the
// frame reads those itself). It reads presses alone; the frame feeds it
// SDL's events.
#pragma once
#include "frame/KeyMap.h"

#include <string>
#include <vector>

class Screen;
class Font;

class KeyLearner {
public:
	KeyLearner();
	// Takes one event; true when the picture changed.
	bool feed(const SDL_Event &event);
	bool done() const { return done_; }
	// The buttons given, as a map of a device's own (quits by the chord).
	KeyMap map() const;
	// The lines the screen shows.
	std::vector<std::string> lines() const;
	void draw(Screen &screen, const Font &font) const;

private:
	// One key or joystick button; code -1 for none (passed over), -2 for
	// the joystick's axes.
	struct Input {
		bool joystick = false;
		int code = -1;
		bool operator==(const Input &o) const
		{
			return joystick == o.joystick && code == o.code;
		}
	};
	void take(const Input &input);
	void takeStick();
	std::string describe(const Input &input) const;
	int usedBy(const Input &input) const;

	std::vector<Input> given_; // what each step got, up to the one asked
	std::string note_;         // why the last press was not taken
	bool done_ = false;        // the player kept the buttons
};
